import QtQuick
import "../Theme.js" as Theme
import "../stage"

// Main room: stage washes behind a crowd of silhouettes jumping with their hands up.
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
            GradientStop { position: 0; color: "#1a0838" }
            GradientStop { position: 1; color: "#5a1850" }
        }
    }
    // Coloured washes that swap on the bar.
    Repeater {
        model: 4
        Box {
            required property int index
            x: index * 290 - 40; y: -40; width: 320; height: 480; radius: 160
            color: [Theme.magenta, Theme.cyan, Theme.violet, Theme.amber][index]
            opacity: root.step % 4 === index ? 0.35 : 0.06
        }
    }
    // Two rows of dancers.
    Repeater {
        model: 24
        Item {
            id: dancer
            required property int index
            readonly property bool back: index < 12
            readonly property real hop: [1, 0.4, 0][(root.step + index) % 3]
            x: (index % 12) * 96 + (back ? 20 : 60) - 10
            y: (back ? 300 : 360) - hop * (back ? 10 : 16)
            scale: back ? 0.8 : 1
            Box {
                x: 0; y: 0; width: 44; height: 48; radius: 22
                color: dancer.back ? "#170a2c" : "#0c0618"
            }
            Box {
                x: -14; y: 40; width: 72; height: 260; radius: 30
                color: dancer.back ? "#170a2c" : "#0c0618"
            }
            Box {
                visible: dancer.index % 3 !== 1
                x: -18; y: -40; width: 14; height: 100; radius: 7
                rotation: -20 + dancer.hop * 10
                color: dancer.back ? "#170a2c" : "#0c0618"
            }
            Box {
                visible: dancer.index % 2 === 0
                x: 48; y: -40; width: 14; height: 100; radius: 7
                rotation: 20 - dancer.hop * 10
                color: dancer.back ? "#170a2c" : "#0c0618"
            }
        }
    }
}
