import QtQuick

// The side movie played when an audio track follows a video: the same timeline as the opening,
// but it starts with the screen lit and the curtains close over it in the first 18 frames.
SideMovie {
    opening: false
}
