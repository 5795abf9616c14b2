#include "settings/initialize_dj.h"

#include <utility>

#include "core/engine.h"
#include "core/failure.h"
#include "settings/presets.h"
#include "settings/settings_store.h"

namespace {

using Entries = std::initializer_list<std::pair<const char*, const char*>>;

// Writes `entries` into `section` only when the section lists nothing; each write stands alone.
void seedWhenEmpty(SettingsStore& store, const QString& section, Entries entries) {
    bool empty = false;
    attempt([&] { empty = store.ListSettings(section).isEmpty(); });
    if (!empty) return;
    for (const auto& [key, value] : entries)
        attempt([&] { store.WriteSetting(section, QLatin1String(key), QLatin1String(value)); });
}

}  // namespace

void InitializeDJ(Engine& dj) {
    auto& sv = dj.sv;
    attempt([&] {
        sv.intTwipsPerPixelX = dj.screen().twipsPerPixelX();
        sv.intTwipsPerPixelY = dj.screen().twipsPerPixelY();
    });

    sv.intZoomWidth = sv.intZoomTargetWidth = 1024;
    sv.intZoomLeft = sv.intZoomTargetLeft = 0;
    sv.intZoomTop = sv.intZoomTargetTop = 0;
    sv.blnZoomingWidth = sv.blnZoomingLeft = sv.blnZoomingTop = true;
    sv.blnPanelOpen = false;

    SettingsStore& store = dj.store;
    bool noProfiles = false;
    attempt([&] { noProfiles = store.ListSettings(QStringLiteral("DJProfiles")).isEmpty(); });
    if (noProfiles)
        for (const PresetProfile& preset : presetProfiles())
            attempt([&] {
                store.WriteSetting(QStringLiteral("DJProfiles"), preset.name, preset.description);
            });

    seedWhenEmpty(store, QStringLiteral("Settings"),
                  {{"SetExplicit", "1"},
                   {"SetExtended", "0"},
                   {"SetFade", "1"},
                   {"SetSongInfo", "1"},
                   {"SetTop", "1"},
                   {"SetTransitions", "1"}});
    seedWhenEmpty(store, QStringLiteral("Character Animations"),
                  {{"ZibBanner", "0"},
                   {"ZibDefault", "1"},
                   {"ZibDrinkSoda", "1"},
                   {"ZibEatChips", "1"},
                   {"ZibGrabRecord", "1"},
                   {"ZibPager", "1"},
                   {"ZibRemote", "1"},
                   {"ZibScratch", "1"},
                   {"ZibShoutOuts", "1"},
                   {"ZibTakeShot", "1"},
                   {"ZibWave", "1"}});
    seedWhenEmpty(store, QStringLiteral("Pager"), {{"DJ Grooza", "DJ Grooza"}});
}

void WriteStartDefaults(Engine& dj) {
    SettingsStore& store = dj.store;
    store.WriteSetting(QStringLiteral("Character Animations"), QStringLiteral("ZibDefault"),
                       QStringLiteral("1"));
    store.WriteSetting(QStringLiteral("Settings"), QStringLiteral("SetExtended"),
                       QStringLiteral("0"));
    store.WriteSetting(QStringLiteral("DJProfiles"), QStringLiteral("DJ Grooza Classic"),
                       classicPresetText());
}
