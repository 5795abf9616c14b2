#pragma once

/// The controller window's size, in twips. Docked and slid in, its right edge meets the right
/// edge of the main screen.
inline constexpr int kControllerWidth = 10830;
inline constexpr int kControllerHeight = 3345;
/// The docked controller's top, in pixels above the bottom edge of the screen while the stage
/// is shown.
inline constexpr double kDockedControllerPixels = 225;
