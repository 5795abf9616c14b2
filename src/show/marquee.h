#pragma once

class Engine;

/// The marquee window's left edge: 3500 twips left of the show's right edge, so that it moves
/// with the show onto an extended desktop.
int marqueeLeft(const Engine& dj);

/// The marquee window's top edge: it stands on the docked controller's top, so that neither
/// covers the other.
int marqueeTop(const Engine& dj);

/// Puts the marquee at the show's bottom right (on the stage's screen).
void PlaceMarquee(Engine& dj);

/// Places the marquee at the show's bottom right, loads its movie and shows it while the stage
/// is shown.
void ShowMarquee(Engine& dj);
