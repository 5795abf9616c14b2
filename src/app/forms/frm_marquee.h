#pragma once

#include <memory>

#include "hosts/qt/form_window.h"

class HostFactory;
class MovieHost;

/// The small marquee window at the stage's lower right.
class FrmMarquee : public FormWindow {
    Q_OBJECT
public:
    FrmMarquee(const ScreenMetrics& screen, HostFactory& hosts);
    ~FrmMarquee() override;
    std::unique_ptr<MovieHost> swfMarquee;
};

/// A window that the running show never displays (sounds, photos, zoom menu).
class FrmHidden : public FormWindow {
    Q_OBJECT
public:
    FrmHidden(const ScreenMetrics& screen, const QString& name);
};
