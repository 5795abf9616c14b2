#pragma once

/// Whether the machine has a GPU driver: without one, OpenGL is a software rasterizer, and
/// drawing is cheaper without it.
bool machineHasGpu();
