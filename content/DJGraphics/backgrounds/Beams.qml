import QtQuick
import QtQuick.Shapes
import "../Theme.js" as Theme

// Club background: moving heads on a truss sweep coloured beams through the haze.
Item {
    id: root
    width: 1120
    height: 603
    clip: true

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
            { x: 140, c: "#ff2e9a", a: 28, d: 2600 },
            { x: 330, c: "#24e2ff", a: -22, d: 3100 },
            { x: 560, c: "#ffb21f", a: 18, d: 2300 },
            { x: 790, c: "#24e2ff", a: -30, d: 2900 },
            { x: 980, c: "#ff2e9a", a: 24, d: 3400 }
        ]
        Item {
            id: head
            required property var modelData
            x: modelData.x; y: 26
            Shape {
                id: beam
                rotation: 0
                opacity: 0.42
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
                SequentialAnimation on rotation {
                    loops: Animation.Infinite
                    NumberAnimation { from: -head.modelData.a; to: head.modelData.a; duration: head.modelData.d; easing.type: Easing.InOutSine }
                    NumberAnimation { from: head.modelData.a; to: -head.modelData.a; duration: head.modelData.d; easing.type: Easing.InOutSine }
                }
            }
            Rectangle {
                x: -16; y: -12; width: 32; height: 26; radius: 8
                color: "#2a2540"; border.color: Theme.ink; border.width: 3
                Rectangle { x: 8; y: 14; width: 16; height: 8; radius: 4; color: head.modelData.c }
            }
        }
    }

    // Truss.
    Rectangle {
        x: 0; y: 0; width: parent.width; height: 18
        color: "#2e2a44"; border.color: Theme.ink; border.width: 3
        Row {
            x: 6; y: 3; spacing: 14
            Repeater { model: 50; Rectangle { width: 8; height: 12; rotation: 45; color: "#4a4468" } }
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
