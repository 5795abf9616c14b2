#include "show/stage_setup.h"

void SetRandomBackground(Engine&) {}
