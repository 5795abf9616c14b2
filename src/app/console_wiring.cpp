/*
 * Ties the console form to the engine in one pass. It first hands the engine pointers to the
 * form's buttons and check boxes, then routes the form's activation, movie commands, clicks and
 * typing to free functions that take the engine. The form must be fully built before, and the
 * engine must outlive the form's events, since each handler holds a reference to it.
 */
#include "app/console_wiring.h"

#include "app/forms/frm_console1.h"
#include "console/console_window.h"
#include "console/dj_profiles.h"
#include "console/finish_settings.h"
#include "console/music_tab.h"
#include "console/pager_messages.h"
#include "core/engine.h"
#include "core/movie_host.h"

void wireConsole(Engine& dj, FrmConsole1& form) {
    // These are plain pointers; the form's unique_ptrs keep ownership, so they are valid just as
    // long as the form.
    Controls& c = dj.controls;
    c.cmdSelectDJ = form.cmdSelectDJ.get();
    c.cmdStoreDJ = form.cmdStoreDJ.get();
    c.cmdRemoveDJ = form.cmdRemoveDJ.get();
    c.cmdDefaultDJ = form.cmdDefaultDJ.get();
    c.cmdAddPager = form.cmdAddPager.get();
    c.cmdRemovePager = form.cmdRemovePager.get();
    c.chkPager = form.chkPager.get();
    c.cmdAddLocation = form.cmdAddLocation.get();
    c.cmdRemoveMusic = form.cmdRemoveMusic.get();
    c.cmdMakeList = form.cmdMakeList.get();
    c.chkFade = form.chkFade.get();
    c.chkBeatMix = form.chkBeatMix.get();
    c.chkTransitions = form.chkTransitions.get();
    c.chkExplicit = form.chkExplicit.get();
    c.chkSongInfo = form.chkSongInfo.get();
    c.chkTop = form.chkTop.get();
    c.chkExtended = form.chkExtended.get();
    c.chkWave = form.chkWave.get();
    c.chkDrinkSoda = form.chkDrinkSoda.get();
    c.chkTakeShot = form.chkTakeShot.get();
    c.chkScratch = form.chkScratch.get();
    c.chkZoom = form.chkZoom.get();
    c.chkGrabRecord = form.chkGrabRecord.get();
    c.chkEatChips = form.chkEatChips.get();
    c.chkRemote = form.chkRemote.get();
    c.chkShoutOuts = form.chkShoutOuts.get();
    c.chkBanner = form.chkBanner.get();
    c.cmdSave = form.cmdSave.get();

    // A second call would replace this callback but add to the connections below, making each
    // click run its handler twice.
    form.onActivate = [&dj] { frmConsole1_Activate(dj); };
    QObject::connect(
        form.swfSplash.get(), &MovieHost::FSCommand,
        [&dj](const QString& command, const QString&) { swfConsole_FSCommand(dj, command); });

    // The handler is captured by value because the parameter is gone once onClick returns, while
    // the engine is captured by reference and must not be copied.
    auto onClick = [&dj](WidgetButton& button, void (*handler)(Engine&)) {
        QObject::connect(button.widget(), &QPushButton::clicked, [&dj, handler] { handler(dj); });
    };
    onClick(*form.cmdSelectDJ, cmdSelectDJ_Click);
    onClick(*form.cmdStoreDJ, cmdStoreDJ_Click);
    onClick(*form.cmdRemoveDJ, cmdRemoveDJ_Click);
    onClick(*form.cmdDefaultDJ, cmdDefaultDJ_Click);
    onClick(*form.cmdAddPager, cmdAddPager_Click);
    onClick(*form.cmdRemovePager, cmdRemovePager_Click);
    onClick(*form.cmdAddLocation, cmdAddLocation_Click);
    onClick(*form.cmdRemoveMusic, cmdRemoveMusic_Click);
    onClick(*form.cmdMakeList, cmdMakeList_Click);
    onClick(*form.cmdSave, cmdSave_Click);

    // A double click also delivers the click of its first press, so lstDJValues_Click runs before
    // lstDJValues_DblClick.
    QListWidget* profiles = form.lstDJValues->widget();
    QObject::connect(profiles, &QListWidget::itemClicked, [&dj] { lstDJValues_Click(dj); });
    QObject::connect(profiles, &QListWidget::itemDoubleClicked,
                     [&dj] { lstDJValues_DblClick(dj); });
    QObject::connect(form.lstPagerValues->widget(), &QListWidget::itemDoubleClicked,
                     [&dj] { lstPagerValues_DblClick(dj); });
    // textChanged also fires when the program sets the text, so clearing the box in code runs the
    // handler too.
    QObject::connect(form.txtPagerMessage->widget(), &QLineEdit::textChanged,
                     [&dj] { txtPagerMessage_Change(dj); });
}
