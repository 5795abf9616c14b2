/*
 * Ties the console's check boxes to their store keys and load rules in a single table.
 * LoadConsoleSettings walks it to read the boxes back, and FinishSettings walks it once per
 * section to write them. A box's row therefore settles both directions, and its load rule affects
 * reading alone.
 */
#include "console/console_flags.h"

#include "core/settings_keys.h"

namespace {

// Rows hold a pointer to the member of Controls, not to a box, so the table needs no engine;
// `dj.controls.*flag.box` finds the actual box at the time of use.
const ConsoleFlag kFlags[] = {
    {&Controls::chkWave, &kCharacterAnimationsSection, &kZibWaveKey, FlagLoad::Always},
    {&Controls::chkDrinkSoda, &kCharacterAnimationsSection, &kZibDrinkSodaKey, FlagLoad::Always},
    {&Controls::chkTakeShot, &kCharacterAnimationsSection, &kZibTakeShotKey, FlagLoad::Always},
    {&Controls::chkEatChips, &kCharacterAnimationsSection, &kZibEatChipsKey, FlagLoad::Always},
    {&Controls::chkRemote, &kCharacterAnimationsSection, &kZibRemoteKey, FlagLoad::Always},
    {&Controls::chkGrabRecord, &kCharacterAnimationsSection, &kZibGrabRecordKey, FlagLoad::Always},
    {&Controls::chkScratch, &kCharacterAnimationsSection, &kZibScratchKey, FlagLoad::Always},
    {&Controls::chkShoutOuts, &kCharacterAnimationsSection, &kZibShoutOutsKey, FlagLoad::Always},
    {&Controls::chkZoom, &kCharacterAnimationsSection, &kZibZoomKey, FlagLoad::Always},
    {&Controls::chkBanner, &kCharacterAnimationsSection, &kZibBannerKey, FlagLoad::ByBannerCheck},
    {&Controls::chkPager, &kCharacterAnimationsSection, &kZibPagerKey, FlagLoad::WithPagerMessages},
    {&Controls::chkFade, &kSettingsSection, &kSetFadeKey, FlagLoad::Always},
    {&Controls::chkTransitions, &kSettingsSection, &kSetTransitionsKey, FlagLoad::Always},
    {&Controls::chkSongInfo, &kSettingsSection, &kSetSongInfoKey, FlagLoad::Always},
    {&Controls::chkTop, &kSettingsSection, &kSetTopKey, FlagLoad::Always},
    {&Controls::chkExplicit, &kSettingsSection, &kSetExplicitKey, FlagLoad::Always},
    {&Controls::chkExtended, &kSettingsSection, &kSetExtendedKey, FlagLoad::Always},
    {&Controls::chkBeatMix, &kSettingsSection, &kBeatMixKey, FlagLoad::OnUnlessOff},
};

}  // namespace

// The span refers to the static array, so it stays valid for the whole run.
std::span<const ConsoleFlag> consoleFlags() { return kFlags; }
