#pragma once

#include <functional>
#include <memory>

#include "hosts/qt/form_window.h"
#include "hosts/qt/widget_controls.h"

class HostFactory;
class MovieHost;

/// The controller panel: its movie and the native lists and boxes that lie over it.
class FrmController : public FormWindow {
    Q_OBJECT
public:
    FrmController(const ScreenMetrics& screen, HostFactory& hosts);
    ~FrmController() override;

    std::unique_ptr<MovieHost> swfController;
    std::unique_ptr<WidgetListBox> lstPickList;
    std::unique_ptr<WidgetListBox> lstPlayList;
    std::unique_ptr<WidgetListBox> lstWords;
    std::unique_ptr<WidgetListBox> lstSounds;
    std::unique_ptr<WidgetComboBox> cboGenres;
    std::unique_ptr<WidgetComboBox> cboAge;
    std::unique_ptr<WidgetTextBox> txtSearchMusic;
    std::unique_ptr<WidgetCheckBox> chkAllFolders;

    /// The window's Unload event (closed by the system's close command).
    std::function<void()> onUnload;
    /// A click into the search box, and the pick list losing the focus.
    std::function<void()> onSearchClick;
    std::function<void()> onPickListLostFocus;

    /// The search box in the typing colour, with the focus.
    void focusSearchBox();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
