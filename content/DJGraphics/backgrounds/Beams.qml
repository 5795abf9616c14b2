import QtQuick
import QtQuick.Shapes
import "../Theme.js" as Theme
import "../stage"

// Club background: moving heads under the truss throw coloured beams through the haze, a new angle on
// every beat.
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
            GradientStop { position: 0; color: "#0b0620" }
            GradientStop { position: 0.6; color: "#24104a" }
            GradientStop { position: 1; color: "#3a1458" }
        }
    }

    Repeater {
        model: [
            { x: 140, c: "#ff2e9a", a: 28 },
            { x: 330, c: "#24e2ff", a: -22 },
            { x: 560, c: "#ffb21f", a: 18 },
            { x: 790, c: "#24e2ff", a: -30 },
            { x: 980, c: "#ff2e9a", a: 24 }
        ]
        Item {
            id: head
            required property var modelData
            required property int index
            x: modelData.x; y: 50
            Shape {
                id: beam
                opacity: (root.step + head.index) % 4 === 0 ? 0.6 : 0.38
                ShapePath {
                    strokeColor: "transparent"
                    fillRule: ShapePath.WindingFill
                    fillGradient: LinearGradient {
                        x1: 0; y1: 0; x2: 0; y2: 470
                        GradientStop { position: 0; color: head.modelData.c }
                        GradientStop { position: 1; color: "transparent" }
                    }
                    startX: -8; startY: 0
                    PathLine { x: -64; y: 470 }
                    PathLine { x: 64; y: 470 }
                    PathLine { x: 8; y: 0 }
                }
                rotation: head.modelData.a * [-1, -0.35, 0.35, 1, 0.35, -0.35][(root.step + head.index) % 6]
            }
            Box {
                x: -16; y: -12; width: 32; height: 26; radius: 8
                color: "#2a2540"; border.color: Theme.ink; border.width: 3
                Box { x: 8; y: 14; width: 16; height: 8; radius: 4; color: head.modelData.c }
            }
        }
    }

    // Haze on the floor.
    Rectangle {
        y: parent.height - 160; width: parent.width; height: 160
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: "#55ff2e9a" }
        }
    }
}
