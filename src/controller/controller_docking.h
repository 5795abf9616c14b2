#pragma once

class Engine;

/// Shows or hides the stage with the marquee and the video windows; a shown stage takes the
/// controller back into its dock, where the show timer slides it in.
void toggleStage(Engine& dj);
/// Slides the docked controller in or out, unless it is still sliding or floats.
void hideController(Engine& dj);
/// Starts the user's drag of the controller off its dock.
void dragController(Engine& dj);
/// Minimizes the controller, or, while the stage is shown on the primary screen, docks it
/// again so that it slides out.
void minimizeController(Engine& dj);
/// Shows the video window of the current player when that player shows a video.
void setCurrentVideoVisible(Engine& dj, bool visible);
