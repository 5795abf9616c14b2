/*
 * Runs the options console: fills it on first load, answers its movie's commands and switches its
 * four tabs. LoadConsole sets the boxes through the flag table, then settles the banner and pager
 * boxes by what the store lists. After that, swfConsole_FSCommand turns commands into a drag, a
 * tempo step, a tab change or FinishSettings. Loading steps run in separate attempts, so a failure
 * in one does not keep the later ones from running.
 */
#include "console/console_window.h"

#include <QList>
#include <cmath>

#include "console/console_flags.h"
#include "console/dj_profiles.h"
#include "console/finish_settings.h"
#include "console/music_tab.h"
#include "console/pager_messages.h"
#include "core/engine.h"
#include "core/failure.h"
#include "core/logging.h"
#include "core/settings_keys.h"
#include "core/shape/create_polygon.h"
#include "core/shape/outlines.h"
#include "library/music_locations.h"
#include "settings/settings_store.h"

namespace {

// The controls that make up one tab, used both to show and to hide it. Entries may be null, which
// setVisibleAll checks, and an unknown number gives an empty list.
QList<Control*> tabControls(Engine& dj, int intTab) {
    Controls& c = dj.controls;
    switch (intTab) {
        case 1:
            return {c.lstDJValues, c.cmdSelectDJ,  c.cmdStoreDJ,
                    c.cmdRemoveDJ, c.cmdDefaultDJ, dj.movies.swfDJPreview};
        case 2:
            return {c.txtPagerMessage, c.cmdAddPager, c.lstPagerValues, c.cmdRemovePager,
                    c.chkPager};
        case 3:
            return {c.lstMusicLocations, c.cmdAddLocation, c.cmdRemoveMusic, c.cmdMakeList,
                    c.txtTempo};
        case 4:
            return {c.chkFade,     c.chkTransitions, c.chkExplicit,  c.chkSongInfo,
                    c.chkTop,      c.chkExtended,    c.chkWave,      c.chkDrinkSoda,
                    c.chkTakeShot, c.chkScratch,     c.chkZoom,      c.chkGrabRecord,
                    c.chkEatChips, c.chkRemote,      c.chkShoutOuts, c.chkBeatMix};
        default:
            return {};
    }
}

void setVisibleAll(Engine& dj, int intTab, bool visible) {
    // The attempt sits inside the loop, so a missing control is reported as a failure and the rest
    // of the tab still changes.
    for (Control* control : tabControls(dj, intTab))
        attempt(lcConsole, [&] {
            if (!control) throw Failure(kObjectMissing);
            control->setVisible(visible);
        });
}

/// Sets `box` from the store: "1" checks it, anything else leaves it unchecked. A failing read
/// leaves the box as it was.
void checkFromStore(Engine& dj, CheckBox* box, const QString& section, const QString& key) {
    attempt(lcConsole, [&] {
        const QString value = dj.store.ReadSetting(section, key);
        if (!box) throw Failure(kObjectMissing);
        box->setValue(value == QLatin1String("1"));
    });
}

/// The tempo offset in hundredths, from its text (which only this file writes).
int tempoHundredths(const QString& offset) {
    // Rounded, not cut: 0.29 * 100.0 is slightly below 29 in floating point and a plain cast would
    // give 28. Text that is no number counts as 0.
    return static_cast<int>(std::lround(offset.toDouble() * 100.0));
}

// Steps in whole hundredths, so repeated clicks gather no rounding error: "0.09" becomes 9, one
// step up makes 10, and the stored text is "0.1".
void stepTempo(Engine& dj, int hundredths) {
    dj.sv.strTempoOffset = tempoOffsetText(tempoHundredths(dj.sv.strTempoOffset) + hundredths);
    // The text box shows zero as "0.00", while the stored offset stays "0".
    const QString shown =
        dj.sv.strTempoOffset == QLatin1String("0") ? QStringLiteral("0.00") : dj.sv.strTempoOffset;
    dj.controls.txtTempo->setText(shown);
}

}  // namespace

QString tempoOffsetText(int hundredths) {
    if (hundredths == 0) return QStringLiteral("0");
    // Built from the absolute value because -2 / 100 is 0 in integers and would lose the sign; the
    // minus is put back at the end. So -2 gives "0.02" and then "-0.02", and 125 gives "1.25".
    QString text = QString::number(std::abs(hundredths) / 100) + u'.' +
                   QStringLiteral("%1").arg(std::abs(hundredths) % 100, 2, 10, QChar(u'0'));
    while (text.endsWith(u'0')) text.chop(1);
    // Trimming zeros stops at the point, so zeros of the whole part survive: 1000 goes from
    // "10.00" to "10." and here to "10".
    if (text.endsWith(u'.')) text.chop(1);
    return hundredths < 0 ? u'-' + text : text;
}

void LoadConsole(Engine& dj) {
    if (dj.sv.blnConsoleLoaded) return;
    // Set before the work, so a call arriving during the load returns at once, and a step that
    // failed is not tried again by a later call.
    dj.sv.blnConsoleLoaded = true;
    Controls& c = dj.controls;
    LoadConsoleSettings(dj);
    attempt(lcConsole, [&] { offerDesktopMusicFolder(dj); });
    attempt(lcConsole, [&] {
        if (dj.store.ListSettings(kBannerSection).isEmpty()) {
            // With no banners listed, the stored flag is turned off too, so that it agrees with
            // the disabled box.
            dj.store.WriteSetting(kCharacterAnimationsSection, kZibBannerKey, QStringLiteral("0"));
            c.chkBanner->setValue(false);
            c.chkBanner->setEnabled(false);
        } else {
            checkFromStore(dj, c.chkBanner, kCharacterAnimationsSection, kZibBannerKey);
            c.chkBanner->setEnabled(true);
        }
    });
    attempt(lcConsole, [&] {
        // The messages are listed afresh here, after LoadConsoleSettings has set the pager box by
        // the list held until then; this block has the last word on that box.
        dj.sv.arrPagerMessages = dj.store.ListSettings(kPagerSection);
        if (dj.sv.arrPagerMessages.isEmpty()) {
            dj.store.WriteSetting(kCharacterAnimationsSection, kZibPagerKey, QStringLiteral("0"));
            c.chkPager->setValue(false);
            c.chkPager->setEnabled(false);
        } else {
            checkFromStore(dj, c.chkPager, kCharacterAnimationsSection, kZibPagerKey);
            c.chkPager->setEnabled(true);
        }
    });
    attempt(lcConsole,
            [&] { CreatePolygon(dj, *dj.windows.frmConsole1, consoleOutline(), 0, 0, false); });
}

void LoadConsoleSettings(Engine& dj) {
    Controls& c = dj.controls;
    for (const ConsoleFlag& flag : consoleFlags()) {
        // The member pointer from the row picks this engine's own box.
        CheckBox* box = c.*flag.box;
        switch (flag.load) {
            case FlagLoad::Always:
                checkFromStore(dj, box, *flag.section, *flag.key);
                break;
            case FlagLoad::WithPagerMessages:
                attempt(lcConsole, [&] {
                    if (dj.sv.arrPagerMessages.isEmpty()) {
                        box->setEnabled(false);
                    } else {
                        box->setEnabled(true);
                        checkFromStore(dj, box, *flag.section, *flag.key);
                    }
                });
                break;
            case FlagLoad::OnUnlessOff:
                attempt(lcConsole, [&] {
                    if (!box) throw Failure(kObjectMissing);
                    // The reverse of checkFromStore: here only "0" clears the box, and other text
                    // ticks it.
                    box->setValue(dj.store.ReadSetting(*flag.section, *flag.key) !=
                                  QLatin1String("0"));
                });
                break;
            // Nothing to do here: LoadConsole sets this box itself, after this function returns.
            case FlagLoad::ByBannerCheck:
                break;
        }
    }
    attempt(lcConsole, [&] { SetMusicFolders(dj); });
    attempt(lcConsole, [&] { LoadPagerList(dj); });
    attempt(lcConsole, [&] { LoadDJList(dj); });
}

void frmConsole1_Activate(Engine& dj) {
    attempt(lcConsole, [&] {
        dj.movies.swfConsole->SetVariable(QStringLiteral("strTitle"), QStringLiteral("Settings"));
    });
    // Declared outside the attempts, so a failed read still lets the preview be set up, with empty
    // logo paths.
    QString logoPaths;
    attempt(lcConsole, [&] {
        logoPaths =
            dj.store.ReadSetting(kPacksSection, dj.sv.strLogoPack + QLatin1String("[Logo]"));
    });
    attempt(lcConsole, [&] {
        MovieHost& preview = *dj.movies.swfDJPreview;
        QString bgFolder = dj.sv.strBackgroundFolder;
        // Doubles each backslash before the path goes to the movie: `a\b` becomes `a\\b`.
        bgFolder.replace(u'\\', QLatin1String("\\\\"));
        preview.SetVariable(QStringLiteral("_level0.bgFolder"), bgFolder);
        preview.SetVariable(QStringLiteral("_level0.logoPaths"), logoPaths);
        preview.SetVariable(QStringLiteral("_level0.xmlString"), dj.sv.strCurrentDJ);
        preview.SetVariable(QStringLiteral("_level0.sceneIndex"), QStringLiteral("4"));
        preview.SetZoomRect(0, 975, 9000, 7350);
        preview.setBGColor(QStringLiteral("CCCCCC"));
    });
}

// Commands are matched by their whole text, and an unknown one does nothing. The tab names do not
// describe the contents: hairTab opens the DJ list, skinTab the pager, clothesTab the music
// locations and bgTab the options.
void swfConsole_FSCommand(Engine& dj, const QString& command) {
    if (command == QLatin1String("swfDrag")) {
        dj.windows.frmConsole1->startDrag();
    } else if (command == QLatin1String("swfTempoMore")) {
        stepTempo(dj, 1);
    } else if (command == QLatin1String("swfTempoLess")) {
        stepTempo(dj, -1);
    } else if (command == QLatin1String("swfClose")) {
        FinishSettings(dj);
    } else if (command == QLatin1String("_level0.hairTab")) {
        ChooseTab(dj, 1);
    } else if (command == QLatin1String("_level0.skinTab")) {
        ChooseTab(dj, 2);
    } else if (command == QLatin1String("_level0.clothesTab")) {
        ChooseTab(dj, 3);
        // Marks the folders as changed as soon as the tab is opened, whether or not anything is
        // edited; FinishSettings then rewrites them. ChooseTab does not set this flag, so other
        // callers opening tab 3 leave it alone.
        dj.sv.blnFoldersChanged = true;
    } else if (command == QLatin1String("_level0.bgTab")) {
        ChooseTab(dj, 4);
    }
}

void ChooseTab(Engine& dj, int intTab) {
    // Row `intTab - 1` names the three other tabs; their order within a row has no meaning.
    static const int kHidden[4][3] = {{2, 3, 4}, {1, 3, 4}, {2, 1, 4}, {2, 3, 1}};
    // Must come before the table is indexed: 0 would read row -1 and 5 would read row 4, both
    // outside it.
    if (intTab < 1 || intTab > 4) return;
    for (int other : kHidden[intTab - 1]) EraseControls(dj, other);
    ShowControls(dj, intTab);
}

void ShowControls(Engine& dj, int intTab) { setVisibleAll(dj, intTab, true); }

void EraseControls(Engine& dj, int intTab) { setVisibleAll(dj, intTab, false); }
