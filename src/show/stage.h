#pragma once

#include <QString>

class Engine;

/// Starts stage scene `intAnimation` (1 to 12); `strPagerText` matters only for scene 7.
void SetAnimation(Engine& dj, int intAnimation, const QString& strPagerText);
/// The party effect's two phases: slide in, then slide out (the show timer moves it).
void LaunchEffect(Engine& dj);
/// Removes the party effect at once.
void KillEffect(Engine& dj);
