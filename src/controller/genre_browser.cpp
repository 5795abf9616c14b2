/*
 * Sets up the controller window and fills the pick list from the choice in the genre box. The
 * search entry only swaps the visible fields, while a genre or a CD drive is first turned into a
 * folder whose songs are then listed. A genre chosen without any music location in use leads to a
 * message and the options console, except during start-up.
 */
#include "controller/genre_browser.h"

#include <QFileInfo>

#include "controller/controller_log.h"
#include "controller/options_console.h"
#include "core/engine.h"
#include "core/failure.h"
#include "core/platform.h"
#include "core/shape/create_polygon.h"
#include "library/genre_listing.h"
#include "library/genres.h"

namespace {

void showSearchFields(Controls& c, bool search) {
    c.txtSearchMusic->setVisible(search);
    c.cboAge->setVisible(search);
    c.chkAllFolders->setVisible(search);
}

// The drive's name must match exactly. A root such as "/media/cd" comes back as "/media/cd/"; an
// unknown drive or an empty root gives an empty text, which the caller treats as nothing to list.
QString cdDriveFolder(const Engine& dj, const QString& name) {
    for (const CdDriveRow& drive : dj.sv.arrCDDrives) {
        if (drive.name != name) continue;
        QString folder = drive.rootPath;
        if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
        return folder;
    }
    return QString();
}

/// The folder of a genre; with no music location in use there is no genre table to look in.
QString genreFolder(Engine& dj, const QString& name) {
    if (dj.sv.varGenreFolders.empty())
        throw Failure(kTypeMismatch, QStringLiteral("no music location is in use"));
    return ConvertToPath(dj, name);
}

void showNoMusicLocations(Engine& dj) {
    dj.platform.messageBox->ask(
        QStringLiteral("You must have at least 1 music location set.  Please choose the 'Music' "
                       "tab on the Options screen"),
        QStringLiteral("No Music Locations"), MessageBoxService::kOkOnly,
        MessageBoxService::kCritical);
    showOptionsConsole(dj);
}

}  // namespace

void frmController_Load(Engine& dj) {
    auto& sv = dj.sv;
    sv.strBaseRate = QStringLiteral("1");
    sv.strTempoOffset = QStringLiteral("0");
    sv.strTempoRatio = QStringLiteral("1");
    ShapeController(dj);
    Window& window = *dj.windows.frmController;
    window.Move(550, sv.intControllerStartTop, window.Width(), window.Height());
    ComboBox& age = *dj.controls.cboAge;
    // Emptied first so that loading the window again does not double the entries.
    age.Clear();
    for (const char* entry : {"Any Date", "Within 1 Week", "Within 2 Weeks", "Within 1 Month",
                              "Within 6 Months", "Within 1 Year"})
        age.AddItem(QLatin1String(entry));
    age.setListIndex(0);
}

void cboGenres_Click(Engine& dj) {
    Controls& c = dj.controls;
    const QString text = c.cboGenres->Text();
    if (text == QLatin1String(kSearchEntry)) {
        c.lstPickList->setVisible(false);
        c.lstSounds->setVisible(false);
        c.lstWords->setVisible(false);
        showSearchFields(c, true);
        return;
    }
    QString folder;
    if (text.startsWith(QLatin1String("CD Drive"))) {
        folder = cdDriveFolder(dj, text);
    } else {
        c.lstPickList->setVisible(true);
        showSearchFields(c, false);
        const bool found =
            attempt([&] { folder = genreFolder(dj, text); },
                    [&](const Failure& failure) { logPassedOver(lcController(), failure); });
        // While start-up has not counted the locations yet, the empty table is no news.
        if (!found && dj.sv.intFolderCount != 0) {
            // Returning here leaves the old rows in the pick list. With a folder count of 0 the
            // code goes on with an empty folder, and the list is emptied.
            showNoMusicLocations(dj);
            return;
        }
    }
    ListBox& pick = *c.lstPickList;
    // Cleared before the folder is tested, so a missing folder shows an empty list and not the
    // previous genre's songs.
    pick.Clear();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
    for (const QString& row : listGenreSongs(dj, folder)) pick.AddItem(row);
}

bool txtSearchMusic_Click(Engine& dj) {
    TextBox& search = *dj.controls.txtSearchMusic;
    // Only the exact hint is cleared; text the user has typed survives a click.
    if (search.Text() != QLatin1String(kSearchHint)) return false;
    search.setText(QString());
    return true;
}
