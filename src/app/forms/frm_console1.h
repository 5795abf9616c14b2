#pragma once

#include <functional>
#include <memory>

#include "hosts/qt/form_window.h"
#include "hosts/qt/widget_controls.h"

class HostFactory;
class MovieHost;

/// The options console: its panel movie, the DJ preview, and the native controls of its four
/// tabs lying over the movie.
class FrmConsole1 : public FormWindow {
    Q_OBJECT
public:
    FrmConsole1(const ScreenMetrics& screen, HostFactory& hosts);
    ~FrmConsole1() override;

    std::unique_ptr<MovieHost> swfSplash;
    std::unique_ptr<MovieHost> swfDJPreview;
    std::unique_ptr<WidgetComboBox> cboSection;

    // DJ profiles
    std::unique_ptr<WidgetListBox> lstDJValues;
    std::unique_ptr<WidgetButton> cmdSelectDJ, cmdStoreDJ, cmdRemoveDJ, cmdDefaultDJ;
    // Pager messages
    std::unique_ptr<WidgetTextBox> txtPagerMessage;
    std::unique_ptr<WidgetButton> cmdAddPager, cmdRemovePager;
    std::unique_ptr<WidgetListBox> lstPagerValues;
    std::unique_ptr<WidgetCheckBox> chkPager;
    // Music locations
    std::unique_ptr<WidgetListBox> lstMusicLocations;
    std::unique_ptr<WidgetButton> cmdAddLocation, cmdRemoveMusic, cmdMakeList;
    std::unique_ptr<WidgetTextBox> txtTempo;
    // Options
    std::unique_ptr<WidgetCheckBox> chkFade, chkTransitions, chkExplicit, chkSongInfo, chkTop,
        chkExtended, chkWave, chkDrinkSoda, chkTakeShot, chkScratch, chkZoom, chkGrabRecord,
        chkEatChips, chkRemote, chkShoutOuts, chkBeatMix, chkBanner;
    std::unique_ptr<WidgetButton> cmdSave;
    // Opens the page of the rooms and the stage's screen; on every tab
    std::unique_ptr<WidgetButton> cmdRooms;

    /// The window's Activate event: it became the active window.
    std::function<void()> onActivate;

    /// The console first opens centred on the screen of `beside` (the primary one while that
    /// window is hidden).
    void centreOn(const QWidget* beside);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void nameControls();

    const QWidget* m_stage = nullptr;
    bool m_placed = false;
};
