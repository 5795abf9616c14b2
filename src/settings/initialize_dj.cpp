/*
 * Brings the shared state and the settings store to a usable start. Screen scale and camera values
 * are set first, then each group of defaults is written to its section only if that section is
 * empty, so later changes by the user survive. The second function writes its three entries
 * whatever the store holds. It has to run after the first: its entries would make those sections
 * look filled and stop their seeding.
 */
#include "settings/initialize_dj.h"

#include <utility>

#include "core/engine.h"
#include "core/failure.h"
#include "core/logging.h"
#include "core/settings_keys.h"
#include "settings/presets.h"
#include "settings/settings_store.h"

namespace {

using Entries = std::initializer_list<std::pair<QString, QString>>;

// Writes `entries` into `section` only when the section lists nothing, all or none: a section
// is seeded once, so one cut short (by a crash or a failed write) would stay half-filled for
// good, while an empty one is seeded again at the next start.
void seedWhenEmpty(SettingsStore& store, const QString& section, Entries entries) {
    // Stays false when the listing fails, so a section that could not be read counts as filled and
    // is left alone.
    bool empty = false;
    attempt(lcSettings, [&] { empty = store.ListSettings(section).isEmpty(); });
    if (!empty) return;
    attempt(lcSettings, [&] {
        SettingsStore::Batch batch(store);
        for (const auto& entry : entries) store.WriteSetting(section, entry.first, entry.second);
        // Committing here lets a failed commit throw inside attempt; left to the destructor, it
        // would only be logged.
        batch.commit();
    });
}

}  // namespace

void InitializeDJ(Engine& dj) {
    auto& sv = dj.sv;
    attempt(lcSettings, [&] {
        sv.intTwipsPerPixelX = dj.screen().twipsPerPixelX();
        sv.intTwipsPerPixelY = dj.screen().twipsPerPixelY();
    });

    // Current and target values are set equal, so no distance is left to move.
    sv.intZoomWidth = sv.intZoomTargetWidth = 1024;
    sv.intZoomLeft = sv.intZoomTargetLeft = 0;
    sv.intZoomTop = sv.intZoomTargetTop = 0;
    sv.blnZoomingWidth = sv.blnZoomingLeft = sv.blnZoomingTop = true;
    sv.blnPanelOpen = false;

    SettingsStore& store = dj.store;
    bool noProfiles = false;
    attempt(lcSettings, [&] { noProfiles = store.ListSettings(kDJProfilesSection).isEmpty(); });
    // The store lists entries by first insertion, so the profiles appear in the order of
    // presetProfiles().
    if (noProfiles)
        for (const PresetProfile& preset : presetProfiles())
            attempt(lcSettings, [&] {
                store.WriteSetting(kDJProfilesSection, preset.name, preset.description);
            });

    const QString on = QStringLiteral("1");
    const QString off = QStringLiteral("0");
    seedWhenEmpty(store, kSettingsSection,
                  {{kSetExplicitKey, on},
                   {kSetExtendedKey, off},
                   {kSetFadeKey, on},
                   {kSetSongInfoKey, on},
                   {kSetTopKey, on},
                   {kSetTransitionsKey, on}});
    seedWhenEmpty(store, kCharacterAnimationsSection,
                  {{kZibBannerKey, off},
                   {kZibDefaultKey, on},
                   {kZibDrinkSodaKey, on},
                   {kZibEatChipsKey, on},
                   {kZibGrabRecordKey, on},
                   {kZibPagerKey, on},
                   {kZibRemoteKey, on},
                   {kZibScratchKey, on},
                   {kZibShoutOutsKey, on},
                   {kZibTakeShotKey, on},
                   {kZibWaveKey, on}});
    const QString firstMessage = QStringLiteral("DJ Grooza");
    seedWhenEmpty(store, kPagerSection, {{firstMessage, firstMessage}});
}

// Nothing here is wrapped in attempt: a failed write throws to the caller and the ones after it
// are not made.
void WriteStartDefaults(Engine& dj) {
    SettingsStore& store = dj.store;
    store.WriteSetting(kCharacterAnimationsSection, kZibDefaultKey, QStringLiteral("1"));
    store.WriteSetting(kSettingsSection, kSetExtendedKey, QStringLiteral("0"));
    // An existing entry keeps its place in the listing; one that was removed comes back as a new
    // row, at the end.
    store.WriteSetting(kDJProfilesSection, QStringLiteral("DJ Grooza Classic"),
                       classicPresetText());
}
