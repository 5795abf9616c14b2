#pragma once

#include <QString>
#include <span>

#include "core/engine.h"

/// When the console's first load reads a box back from the store.
enum class FlagLoad {
    /// With the other settings, whatever the store holds.
    Always,
    /// Only while there are pager messages to show; disabled otherwise.
    WithPagerMessages,
    /// By the banner check of the first load, which also decides whether the box is enabled.
    ByBannerCheck,
    /// Ticked unless the store holds "0": stores from before the option have no value for it.
    OnUnlessOff,
};

/// A check box of the console and the store key that keeps it ("1" checked, "0" not).
struct ConsoleFlag {
    CheckBox* Controls::*box;
    const QString* section;
    const QString* key;
    FlagLoad load;
};

/// Every check box of the console, in the order closing the console writes them; loading reads
/// the same rows, so a box cannot be saved without being read back.
std::span<const ConsoleFlag> consoleFlags();
