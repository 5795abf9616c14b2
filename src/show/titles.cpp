#include "show/titles.h"

void ShowTitle(Engine&) {}
