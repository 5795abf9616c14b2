#pragma once

#include <memory>

#include "hosts/qt/form_window.h"
#include "hosts/qt/widget_controls.h"

class HostFactory;
class MovieHost;

/// The options console: its panel movie, the DJ preview and the lists of its tabs.
class FrmConsole1 : public FormWindow {
    Q_OBJECT
public:
    FrmConsole1(const ScreenMetrics& screen, HostFactory& hosts);
    ~FrmConsole1() override;

    std::unique_ptr<MovieHost> swfSplash;
    std::unique_ptr<MovieHost> swfDJPreview;
    std::unique_ptr<WidgetListBox> lstMusicLocations;
    std::unique_ptr<WidgetListBox> lstDJValues;
    std::unique_ptr<WidgetListBox> lstPagerValues;
    std::unique_ptr<WidgetComboBox> cboSection;
    std::unique_ptr<WidgetTextBox> txtTempo;
    std::unique_ptr<WidgetTextBox> txtPagerMessage;
};
