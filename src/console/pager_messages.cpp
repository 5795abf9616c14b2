#include "console/pager_messages.h"

#include <QTextBoundaryFinder>

#include "core/engine.h"
#include "core/failure.h"
#include "core/logging.h"
#include "core/settings_keys.h"
#include "settings/settings_store.h"
#include "show/titles.h"

namespace {

// Where the text's `count`-th character ends, counting as a reader does: an emoji, a flag or a
// letter with its accents is one character. -1 when the text has no more than `count`.
qsizetype endOfCharacter(const QString& text, int count) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < count; ++i) {
        end = finder.toNextBoundary();
        if (end < 0 || end == text.size()) return -1;
    }
    return end;
}

}  // namespace

void LoadPagerList(Engine& dj) {
    ListBox& list = *dj.controls.lstPagerValues;
    list.Clear();
    for (const SettingRow& row : dj.store.ListSettings(kPagerSection)) list.AddItem(row.first);
}

void txtPagerMessage_Change(Engine& dj) {
    TextBox& box = *dj.controls.txtPagerMessage;
    const QString text = box.Text();
    dj.controls.cmdAddPager->setEnabled(!text.isEmpty());
    const qsizetype cut = endOfCharacter(text, kMaxPagerMessage);
    if (cut < 0) return;
    // Setting the cut text raises the change again, which then finds it short enough.
    box.setText(text.left(cut));
    dj.platform.messageBox->ask(QStringLiteral("Pager messages cannot exceed 25 charcters"),
                                QStringLiteral("DJ Grooza"), MessageBoxService::kOkOnly,
                                MessageBoxService::kExclamation);
}

void cmdAddPager_Click(Engine& dj) {
    TextBox& box = *dj.controls.txtPagerMessage;
    const QString text = box.Text();
    if (!text.isEmpty()) {
        dj.controls.lstPagerValues->AddItem(text);
        attempt(lcConsole, [&] { dj.store.WriteSetting(kPagerSection, text, text); });
    }
    box.setText(QString());
    txtPagerMessage_Change(dj);
}

void cmdRemovePager_Click(Engine& dj) {
    ListBox& list = *dj.controls.lstPagerValues;
    if (list.ListCount() == 0) return;
    attempt(lcConsole, [&] {
        int i = 0;
        while (i < list.ListCount()) {
            if (!list.Selected(i)) {
                ++i;
                continue;
            }
            dj.store.RemoveSetting(kPagerSection, list.List(i));
            list.RemoveItem(i);
        }
    });
    for (int i = 0; i < list.ListCount(); ++i) list.setSelected(i, false);
}

void lstPagerValues_DblClick(Engine& dj) {
    ListBox& list = *dj.controls.lstPagerValues;
    const int index = list.ListIndex();
    if (index < 0) return;
    Pager(dj, list.List(index));
}
