import QtQuick
import "../Theme.js" as Theme
import "../stage"

// Foam party: bubbles rising through teal light under a ceiling of slow ripples.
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
    // The stage's clock in its idle steps (ms), which carries the bubbles up.
    property real clock: 0

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#0d5a78" }
            GradientStop { position: 0.5; color: "#123a6a" }
            GradientStop { position: 1; color: "#1a1448" }
        }
    }
    // Light falling through the water.
    Repeater {
        model: 4
        Rectangle {
            required property int index
            x: 120 + index * 270; y: -40; width: 90; height: 700
            rotation: 12
            gradient: Gradient {
                GradientStop { position: 0; color: "#5524e2ff" }
                GradientStop { position: 1; color: "transparent" }
            }
            opacity: (root.step + index) % 4 === 0 ? 1 : 0.45
        }
    }
    Repeater {
        model: 30
        Box {
            id: bubble
            required property int index
            readonly property int size: 14 + (index * 37) % 46
            x: (index * 149) % 1100
            width: size; height: size; radius: size / 2
            color: "transparent"
            border.color: index % 5 === 0 ? Theme.magenta : "#c8f6ff"; border.width: 3
            opacity: 0.75
            Box { x: bubble.size * 0.22; y: bubble.size * 0.2; width: bubble.size * 0.22; height: width; radius: width / 2; color: "white"; opacity: 0.8 }
            readonly property real start: 640 + (index * 53) % 300
            readonly property real rise: 5000 + (index * 331) % 4000
            y: start - (start + 80) * (root.clock % rise) / rise
        }
    }
}
