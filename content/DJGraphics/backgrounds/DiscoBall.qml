import QtQuick
import "../Theme.js" as Theme
import "../stage"

// Club background: a mirror ball turning over the floor, scattering spots across the walls.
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

    // The stage's clock in its idle steps (ms): the ball turns once in 6 s.
    property real clock: 0
    readonly property real turn: (clock % 6000) / 6000

    // Wall and panels.
    Item {
        anchors.fill: parent
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: "#120a30" }
                GradientStop { position: 1; color: "#2c0f45" }
            }
        }
        Repeater {
            model: 8
            Box {
                required property int index
                x: index * 140 + 4; y: 60; width: 132; height: 540; radius: 6
                color: "#1a0f3c"; border.color: "#2a1a58"; border.width: 2
            }
        }
    }
    // Spots wandering with the ball.
    Repeater {
        model: 26
        Box {
            required property int index
            readonly property real a: 2 * Math.PI * (index / 26 + root.step / 24)
            x: 560 + Math.cos(a) * (260 + (index % 5) * 60) - width / 2
            y: 300 + Math.sin(a * 0.5 + index) * 200 - height / 2
            width: 10 + (index % 4) * 5; height: width; radius: width / 2
            color: [Theme.cream, Theme.cyan, Theme.magenta, Theme.amber][index % 4]
            opacity: (index + root.step) % 3 ? 0.5 : 1
        }
    }
    // The ball.
    Rectangle { x: 558; y: 0; width: 4; height: 72; color: "#8a86a8" }
    Box {
        id: ball
        x: 500; y: 66; width: 120; height: 120; radius: 60
        color: "#9c98c0"
        border.color: Theme.ink; border.width: 4
        clip: true
        Grid {
            x: -((root.turn * 120) % 15) - 8; y: -4
            columns: 10; spacing: 3
            Repeater {
                model: 90
                Rectangle {
                    required property int index
                    width: 12; height: 12
                    color: (index * 7) % 5 === 0 ? "#ffffff" : ((index * 3) % 4 === 0 ? "#d8d4f0" : "#7c78a0")
                }
            }
        }
        Box { x: 26; y: 22; width: 26; height: 18; radius: 9; color: "white"; opacity: 0.7 }
    }
    // Glow under the ball.
    Box {
        x: 440; y: 40; width: 240; height: 180; radius: 120
        color: Theme.violet; opacity: 0.12
    }
}
