import QtQuick
import "../Theme.js" as Theme
import "../stage"

// Shown only when the list holds no scene but this one: slow colour washes over the dark.
Item {
    id: root
    width: 1120
    height: 603
    clip: true

    // The music as the stage hands it over: beats gone by, and 1 on the beat falling to 0. The
    // lights move on whole beats only, so that a wide area is painted again once a beat rather
    // than in every frame.
    property real beats: 0
    property real pulse: 0
    readonly property int step: Math.floor(beats)

    Rectangle { anchors.fill: parent; color: Theme.night }
    Repeater {
        model: 3
        Box {
            required property int index
            width: 700; height: 700; radius: 350
            color: [Theme.magenta, Theme.cyan, Theme.violet][index]
            opacity: 0.22
            readonly property real a: index * 2.1 + Math.floor(root.step / 8) * (0.7 + index * 0.2)
            x: 210 + Math.cos(a) * 260
            y: -50 + Math.sin(a) * 160
        }
    }
}
