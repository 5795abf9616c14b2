import QtQuick
import "../Theme.js" as Theme
import "../stage"

// Club background: two laser fans jumping across a dark room on the beat.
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

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#05040f" }
            GradientStop { position: 1; color: "#101a3a" }
        }
    }

    Repeater {
        model: [
            { x: 300, c: "#7dff3c", spread: 9 },
            { x: 820, c: "#ff2e9a", spread: 8 }
        ]
        Item {
            id: fan
            required property var modelData
            x: modelData.x; y: 40
            required property int index
            readonly property real sweep: [-1, -0.4, 0.3, 1, 0.4, -0.3][(root.step + index * 3) % 6]
            Repeater {
                model: 9
                Rectangle {
                    required property int index
                    x: -1.5; width: 3; height: 760
                    transformOrigin: Item.Top
                    rotation: (index - 4) * fan.modelData.spread + fan.sweep * 22
                    color: fan.modelData.c
                    opacity: 0.75
                }
            }
            Box {
                x: -14; y: -14; width: 28; height: 28; radius: 14
                color: fan.modelData.c; border.color: Theme.ink; border.width: 3
            }
        }
    }

    // A sheet of laser light on the haze, breathing.
    Rectangle {
        y: 330; width: parent.width; height: 6
        color: "#7dff3c"
        opacity: root.step % 2 ? 0.2 : 0.6
    }
    Rectangle {
        y: parent.height - 170; width: parent.width; height: 170
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: "#442a7dff" }
        }
    }
}
