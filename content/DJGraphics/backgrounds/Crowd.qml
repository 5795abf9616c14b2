import QtQuick
import "../Theme.js" as Theme

// Main room: stage washes behind a crowd of silhouettes jumping with their hands up.
Item {
    id: root
    width: 1120
    height: 603
    clip: true

    property real beat: 0
    NumberAnimation on beat { from: 0; to: 1; duration: 500; loops: Animation.Infinite }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#1a0838" }
            GradientStop { position: 1; color: "#5a1850" }
        }
    }
    // Coloured washes that swap on the bar.
    Repeater {
        model: 4
        Rectangle {
            required property int index
            x: index * 290 - 40; y: -40; width: 320; height: 480; radius: 160
            color: [Theme.magenta, Theme.cyan, Theme.violet, Theme.amber][index]
            SequentialAnimation on opacity {
                loops: Animation.Infinite
                PauseAnimation { duration: index * 500 }
                NumberAnimation { from: 0.05; to: 0.35; duration: 400 }
                NumberAnimation { from: 0.35; to: 0.05; duration: 1200 }
                PauseAnimation { duration: (3 - index) * 500 }
            }
        }
    }
    // Two rows of dancers.
    Repeater {
        model: 24
        Item {
            id: dancer
            required property int index
            readonly property bool back: index < 12
            readonly property real phase: (index * 0.37) % 1
            readonly property real hop: Math.abs(Math.sin(Math.PI * (root.beat + phase)))
            x: (index % 12) * 96 + (back ? 20 : 60) - 10
            y: (back ? 300 : 360) - hop * (back ? 10 : 16)
            scale: back ? 0.8 : 1
            Rectangle {
                x: 0; y: 0; width: 44; height: 48; radius: 22
                color: dancer.back ? "#170a2c" : "#0c0618"
            }
            Rectangle {
                x: -14; y: 40; width: 72; height: 260; radius: 30
                color: dancer.back ? "#170a2c" : "#0c0618"
            }
            Rectangle {
                visible: dancer.index % 3 !== 1
                x: -18; y: -40; width: 14; height: 100; radius: 7
                rotation: -20 + dancer.hop * 10
                color: dancer.back ? "#170a2c" : "#0c0618"
            }
            Rectangle {
                visible: dancer.index % 2 === 0
                x: 48; y: -40; width: 14; height: 100; radius: 7
                rotation: 20 - dancer.hop * 10
                color: dancer.back ? "#170a2c" : "#0c0618"
            }
        }
    }
}
