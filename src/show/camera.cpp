#include "show/camera.h"

void SetNewFlashCoordinates(Engine&, int, int, int) {}
