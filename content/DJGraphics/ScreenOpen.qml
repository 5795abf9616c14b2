import QtQuick

// The side movie the show timer reads as a clock, played when a music video comes on. Its
// timeline: 1-18 the curtains part, 19-20 the screen lights up, 21-100 the screen shows (the
// program jumps back to 20 to repeat it), 101-106 it dims, 107-109 it rests dark (the timer
// re-arms the repeat there), 110-120 the curtains close.
SideMovie {
    opening: true
}
