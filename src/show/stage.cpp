#include "show/stage.h"

void SetAnimation(Engine&, int, const QString&) {}

void LaunchEffect(Engine&) {}

void KillEffect(Engine&) {}
