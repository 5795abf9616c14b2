#pragma once

#include <QString>

#include "core/scene.h"

class Engine;

/// Starts stage scene `intAnimation`; `strPagerText` matters only for the pager. A number
/// outside the scenes does nothing.
void SetAnimation(Engine& dj, Scene intAnimation, const QString& strPagerText);
/// The stage movie's commands: scene reports, backgrounds, the DJ builder panel.
void swfNewGrooza_FSCommand(Engine& dj, const QString& command, const QString& args);
/// The stage took the focus: the marquee and the controller come to the front.
void swfNewGrooza_GotFocus(Engine& dj);
/// The party effect's two phases: slide in, then slide out (the show timer moves it).
void LaunchEffect(Engine& dj);
/// Removes the party effect at once.
void KillEffect(Engine& dj);
/// While a video window that nothing cuts covers the whole screen, the stage's movies are not
/// drawn; they are again from the first tick that leaves any of the stage in sight.
void CoverStage(Engine& dj);
/// The pulse strip's commands: open the banner controls, close the program, minimize.
void swfPulse_FSCommand(Engine& dj, const QString& command);
