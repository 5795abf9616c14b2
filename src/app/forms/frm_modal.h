#pragma once

#include <memory>

#include "hosts/qt/form_window.h"
#include "hosts/qt/widget_controls.h"

class HostFactory;
class MovieHost;

/// The styled message dialog: its face movie and the name box over it.
class FrmModal : public FormWindow {
    Q_OBJECT
public:
    FrmModal(const ScreenMetrics& screen, HostFactory& hosts);
    ~FrmModal() override;

    std::unique_ptr<MovieHost> swfModal;
    std::unique_ptr<WidgetTextBox> txtSaveText;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusName();

    bool m_centred = false;
};
