#pragma once

#include <QString>

// Window outlines as coordinate strings in design pixels (15 twips per pixel).

/// The controller: 720 × 221 with rounded corners and small notches on both sides.
QString controllerOutline();
/// The options console: 401 × 434 with rounded corners.
QString consoleOutline();
/// The marquee: a rounded rectangle 16..143 × 26..69.
QString marqueeOutline();
/// A framed video window: 275 × 236 with rounded corners.
QString framedPlayerOutline();
/// The rectangle of a whole screen of `width` × `height` pixels.
QString fullScreenOutline(double width, double height);
/// Cut-out `number` (1 to 5) on the 1024 × 768 design screen.
QString cutoutOutline(int number);
