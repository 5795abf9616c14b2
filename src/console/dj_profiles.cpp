/*
 * Handles the console's list of stored DJs. The list holds names only; a DJ's description is read
 * from the store when a click needs it, then sent to the preview or the stage movie. strCurrentDJ
 * remembers the description last put on stage, which the console's activation also sends to the
 * preview. Selection and current entry are separate: removal follows the selected rows, while
 * loading and setting the default use the current one.
 */
#include "console/dj_profiles.h"

#include "core/engine.h"
#include "core/failure.h"
#include "core/logging.h"
#include "core/settings_keys.h"
#include "settings/settings_store.h"
#include "show/stage.h"

namespace {

/// The stored description of the list's current entry; empty text for a name not stored.
QString currentDescription(Engine& dj) {
    ListBox& list = *dj.controls.lstDJValues;
    return dj.store.ReadSetting(kDJProfilesSection, list.List(list.ListIndex()));
}

// The current DJ is recorded last, so a failure in either earlier step leaves the previous
// description in place.
void putOnStage(Engine& dj, const QString& description) {
    dj.movies.swfNewGrooza->SetVariable(QStringLiteral("_level0.xmlString"), description);
    SetAnimation(dj, Scene::Wave, QString());
    dj.sv.strCurrentDJ = description;
}

}  // namespace

void LoadDJList(Engine& dj) {
    ListBox& list = *dj.controls.lstDJValues;
    list.Clear();
    // Only the name, the first half of the row, goes into the list.
    for (const SettingRow& row : dj.store.ListSettings(kDJProfilesSection)) list.AddItem(row.first);
}

void lstDJValues_Click(Engine& dj) {
    attempt(lcConsole, [&] {
        const QString description = currentDescription(dj);
        dj.movies.swfDJPreview->SetVariable(QStringLiteral("_level0.xmlString"), description);
        dj.movies.swfDJPreview->SetVariable(QStringLiteral("_level0.sceneIndex"),
                                            QStringLiteral("4"));
    });
}

void lstDJValues_DblClick(Engine& dj) {
    attempt(lcConsole, [&] { putOnStage(dj, currentDescription(dj)); });
}

// Unlike the double click, each step has its own attempt: the animation and the recorded DJ follow
// even if the movie call fails, and a failed read passes on an empty description.
void cmdSelectDJ_Click(Engine& dj) {
    QString description;
    attempt(lcConsole, [&] { description = currentDescription(dj); });
    attempt(lcConsole, [&] {
        dj.movies.swfNewGrooza->SetVariable(QStringLiteral("_level0.xmlString"), description);
    });
    attempt(lcConsole, [&] { SetAnimation(dj, Scene::Wave, QString()); });
    dj.sv.strCurrentDJ = description;
}

void cmdStoreDJ_Click(Engine& dj) {
    dj.procedures.AskForName(
        QStringLiteral("Save DJ"),
        QStringLiteral("If you would like to store this DJ, type a name and click OK."));
}

void cmdRemoveDJ_Click(Engine& dj) {
    ListBox& list = *dj.controls.lstDJValues;
    if (list.ListCount() < 2) return;
    int lastRemoved = -1;
    const bool walked = attempt(lcConsole, [&] {
        int i = 0;
        // The index moves on only past unselected rows, since a removal pulls the next row into
        // place. With A, B, C, D and B and C selected, both are removed at index 1, and D is then
        // passed over.
        while (i < list.ListCount()) {
            if (!list.Selected(i)) {
                ++i;
                continue;
            }
            // The store goes first: if it fails, the name is still in the list.
            dj.store.RemoveSetting(kDJProfilesSection, list.List(i));
            list.RemoveItem(i);
            lastRemoved = i;
        }
    });
    if (walked && lastRemoved < 0) return;
    // A walk stopped by a name stored no more leaves the rest of the list, unselected.
    for (int i = 0; i < list.ListCount(); ++i) list.setSelected(i, false);
    // The row before the last removal becomes current; after a removal at index 0 there is none,
    // and nothing is selected.
    if (walked && lastRemoved > 0) {
        list.setListIndex(lastRemoved - 1);
        list.setSelected(lastRemoved - 1, true);
    }
}

void cmdDefaultDJ_Click(Engine& dj) {
    ListBox& list = *dj.controls.lstDJValues;
    bool anySelected = false;
    // Selection only decides whether to go on; the name written below is that of the current
    // entry.
    for (int i = 0; i < list.ListCount(); ++i) anySelected = anySelected || list.Selected(i);
    if (!anySelected) {
        // The start-up reads a profile name here; a description would put the built-in DJ on
        // stage instead of the one meant.
        dj.platform.messageBox->ask(
            QStringLiteral("Please choose a DJ from the list first, then click Set As Default."),
            QStringLiteral("DJ Grooza"), MessageBoxService::kOkOnly,
            MessageBoxService::kInformation);
        return;
    }
    attempt(lcConsole, [&] {
        dj.store.WriteSetting(kSettingsSection, kDefaultDJKey, list.List(list.ListIndex()));
    });
}
