import QtQuick
import "../Theme.js" as Theme
import "../stage"

// Back-room bar: a brick wall lit by flickering neon signs.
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

    // Bricks.
    Item {
        anchors.fill: parent
        Rectangle { anchors.fill: parent; color: "#2a1330" }
        Repeater {
            model: 22
            Row {
                required property int index
                x: index % 2 ? -30 : 0; y: index * 28
                spacing: 4
                Repeater {
                    model: 20
                    Rectangle { width: 56; height: 24; color: (index * 7) % 3 ? "#3a1a3e" : "#42203f" }
                }
            }
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: "#aa06020f" }
                GradientStop { position: 0.5; color: "#3306020f" }
                GradientStop { position: 1; color: "#aa06020f" }
            }
        }
    }

    component Sign: Item {
        id: sign
        property string label
        property color tint
        property int size: 60
        // Signs flicker on different beats.
        property int flickerBeat: 3
        readonly property real glow: (root.step + sign.flickerBeat) % 7 === 0 ? 0.3 : 1
        Box {
            x: -sign.size * 0.3; y: -sign.size * 0.15
            width: label.width + sign.size * 0.6; height: label.height + sign.size * 0.3
            radius: height / 2
            color: sign.tint; opacity: 0.14 * sign.glow
        }
        Text {
            id: label
            text: sign.label; color: Qt.lighter(sign.tint, 1.5); opacity: 0.4 + 0.6 * sign.glow
            font.family: Theme.font; font.pixelSize: sign.size; font.bold: true
            style: Text.Outline; styleColor: sign.tint
        }
    }

    Sign { x: 440; y: 40; label: "DANCE"; tint: Theme.magenta; size: 84; flickerBeat: 0 }
    Sign { x: 70; y: 60; label: "OPEN"; tint: Theme.cyan; size: 44; flickerBeat: 2 }
    Sign { x: 860; y: 280; label: "LATE"; tint: Theme.amber; size: 40; flickerBeat: 5 }
    Item {
        x: 90; y: 160
        readonly property real glow: root.step % 2 ? 0.6 : 1
        Blob {
            opacity: parent.glow
            stroke: "#ff6fb8"; strokeWidth: 8; fill: "transparent"
            path: "M 60 110 L 10 56 Q -6 30 14 12 Q 40 -6 60 24 Q 80 -6 106 12 Q 126 30 110 56 Z"
        }
        Blob {
            opacity: parent.glow * 0.4
            stroke: Theme.magenta; strokeWidth: 18; fill: "transparent"
            path: "M 60 110 L 10 56 Q -6 30 14 12 Q 40 -6 60 24 Q 80 -6 106 12 Q 126 30 110 56 Z"
        }
    }
    // A running arrow of bulbs.
    Row {
        x: 760; y: 200; spacing: 10
        Repeater {
            model: 10
            Box {
                required property int index
                width: 14; height: 14; radius: 7
                color: Theme.amber
                opacity: root.step % 10 === index ? 1 : 0.25
            }
        }
    }
}
