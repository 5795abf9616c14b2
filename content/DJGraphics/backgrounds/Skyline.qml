import QtQuick
import "../Theme.js" as Theme
import "../stage"

// Rooftop party: the city at night behind the booth, windows coming and going, searchlights.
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

    // Sky, moon and towers never move.
    Item {
        anchors.fill: parent
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: "#070a26" }
                GradientStop { position: 0.7; color: "#2a1658" }
                GradientStop { position: 1; color: "#7a2a6a" }
            }
        }
        Repeater {
            model: 40
            Box {
                required property int index
                x: (index * 263) % 1120; y: (index * 97) % 260
                width: 2 + index % 3; height: width; radius: width / 2
                color: Theme.cream; opacity: 0.5 + (index % 4) * 0.12
            }
        }
        Box {
            x: 470; y: 50; width: 90; height: 90; radius: 45
            color: "#fff1c8"
            Box { x: 20; y: 20; width: 18; height: 18; radius: 9; color: "#f0dcaa" }
            Box { x: 52; y: 50; width: 12; height: 12; radius: 6; color: "#f0dcaa" }
        }
        Repeater {
            model: [[0, 300, 90], [86, 230, 70], [150, 340, 110], [262, 260, 80], [338, 190, 64],
                    [400, 290, 96], [492, 210, 84], [572, 320, 70], [640, 170, 100], [736, 260, 76],
                    [808, 220, 90], [894, 300, 72], [962, 200, 88], [1046, 280, 80]]
            Rectangle {
                required property var modelData
                x: modelData[0]; y: modelData[1]; width: modelData[2]; height: 603 - modelData[1]
                color: "#150c30"; border.color: Theme.ink; border.width: 3
            }
        }
    }
    // Searchlights.
    Repeater {
        model: [{ x: 240, a: 165 }, { x: 900, a: 196 }]
        Rectangle {
            required property var modelData
            x: modelData.x; y: 603; width: 60; height: 700
            transformOrigin: Item.Top
            gradient: Gradient {
                GradientStop { position: 0; color: "#40fff4fb" }
                GradientStop { position: 1; color: "transparent" }
            }
            rotation: modelData.a
            opacity: root.step % 4 === 0 ? 1 : 0.55
        }
    }
    // Lit windows.
    Repeater {
        model: 60
        Rectangle {
            required property int index
            readonly property var towers: [[0, 300, 90], [150, 340, 110], [400, 290, 96], [640, 170, 100], [808, 220, 90], [962, 200, 88]]
            readonly property var tower: towers[index % 6]
            x: tower[0] + 12 + (index * 13) % (tower[2] - 30)
            y: tower[1] + 20 + Math.floor(index / 6) * 26
            width: 10; height: 12
            color: index % 3 ? Theme.amber : Theme.cyan
            opacity: 0.85
            visible: (index * 7 + Math.floor(root.step / 2)) % 5 !== 0
        }
    }
    Rectangle {
        x: 688; y: 120; width: 6; height: 50; color: "#150c30"
        Box {
            x: -3; y: -8; width: 12; height: 12; radius: 6; color: "#ff3030"
            opacity: root.step % 2 ? 0.1 : 1
        }
    }
}
