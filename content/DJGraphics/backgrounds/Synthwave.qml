import QtQuick
import "../Theme.js" as Theme

// Retro night drive: a striped sun over purple mountains and a grid rolling towards the booth.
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

    readonly property real roll: beats - step

    Item {
        anchors.fill: parent
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: "#0a0628" }
                GradientStop { position: 0.45; color: "#4a1266" }
                GradientStop { position: 0.62; color: "#c2306e" }
            }
        }
        // The sun, cut by bands.
        Rectangle {
            x: 420; y: 70; width: 280; height: 280; radius: 140
            gradient: Gradient {
                GradientStop { position: 0; color: "#ffe35a" }
                GradientStop { position: 1; color: "#ff2e9a" }
            }
        }
        Repeater {
            model: 6
            Rectangle {
                required property int index
                x: 400; y: 230 + index * 20; width: 320; height: 4 + index * 2
                color: "#7a1a70"
            }
        }
        // Mountains.
        Repeater {
            model: [[-80, 250, 300], [140, 200, 260], [760, 230, 300], [960, 190, 260]]
            Rectangle {
                required property var modelData
                x: modelData[0]; y: 340 - modelData[1] / 2; width: modelData[2]; height: modelData[2]
                rotation: 45
                color: "#2a0c4a"; border.color: Theme.cyan; border.width: 2
            }
        }
        Rectangle { x: 0; y: 340; width: parent.width; height: 263; color: "#12062a" }
        // Grid rays.
        Repeater {
            model: 21
            Rectangle {
                required property int index
                x: 560; y: 340; width: 3; height: 420
                transformOrigin: Item.Top
                rotation: (index - 10) * 8.2
                color: Theme.magenta; opacity: 0.8
            }
        }
    }
    // Grid lines rolling forward.
    Repeater {
        model: 8
        Rectangle {
            required property int index
            readonly property real depth: (index + root.roll) / 8
            y: 340 + 263 * depth * depth
            width: root.width; height: 2 + depth * 3
            color: Theme.magenta
            opacity: 0.3 + depth * 0.7
        }
    }
    Rectangle { y: 336; width: parent.width; height: 6; color: Theme.cyan; opacity: 0.8 }
}
