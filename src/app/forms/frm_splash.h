#pragma once

#include <memory>

#include "hosts/qt/form_window.h"

class HostFactory;
class MovieHost;

/// The start form: the full-screen splash movie.
class FrmSplash : public FormWindow {
    Q_OBJECT
public:
    FrmSplash(const ScreenMetrics& screen, HostFactory& hosts);
    ~FrmSplash() override;
    std::unique_ptr<MovieHost> swfSplash;
};
