#pragma once

#include <QPoint>

#include "core/platform.h"

/// The screens when the stage may have one of its own (a projector or a TV beside the laptop).
/// The engine's screen is then the stage's: the stage windows are laid out to its size and placed
/// from its corner. The controller, the console and the dialogs stay on the main screen.
class StageScreenMetrics : public ScreenMetrics {
public:
    /// The screen of the controller, the console and the dialogs.
    virtual const ScreenMetrics& mainScreen() const = 0;
    /// The stage screen's top-left corner on the desktop, in pixels.
    virtual QPoint origin() const = 0;
    /// The stage is on the main screen, with the controller.
    virtual bool onMainScreen() const { return origin().isNull(); }
};

/// The screen of the controller, the console and the dialogs: the main one when the stage has a
/// screen of its own, otherwise the only one.
inline const ScreenMetrics& mainScreenOf(const ScreenMetrics& screen) {
    const auto* stage = dynamic_cast<const StageScreenMetrics*>(&screen);
    return stage ? stage->mainScreen() : screen;
}

/// The stage shows on the screen of the controller, so that the two must share it.
inline bool stageOnMainScreen(const ScreenMetrics& screen) {
    const auto* stage = dynamic_cast<const StageScreenMetrics*>(&screen);
    return !stage || stage->onMainScreen();
}
