import QtQuick
import "Theme.js" as Theme

// The screen-change side movie. The program reads its frame as a clock (12 frames a second,
// frame 18 ends the change, 21 starts the show loop, 100 ends it, 107-109 are the rest between
// two repeats), so every frame is computed from movie.frame alone.
Item {
    id: root
    width: 160
    height: 240

    property real frameRate: 12
    property int frameCount: 120
    property bool opening: true

    readonly property int frame: movie.frame
    // The phase names the tests and the contact sheet read.
    readonly property string phase: frame <= 18 ? (opening ? "opening" : "closing")
                                  : !opening && frame <= 109 ? "closed"
                                  : frame <= 20 ? "lighting"
                                  : frame <= 100 ? "showing"
                                  : frame <= 106 ? "dimming"
                                  : frame <= 109 ? "resting" : "closing"
    // How far the curtains are shut: 0 open, 1 shut.
    readonly property real shut: frame <= 18 ? (opening ? 1 - frame / 18 : frame / 18)
                               : frame <= 109 ? (opening ? 0 : 1)
                               : Math.min(1, (frame - 109) / 11)
    readonly property real glow: !opening ? 0
                               : frame <= 18 ? 0
                               : frame <= 20 ? (frame - 18) / 2
                               : frame <= 100 ? 0.75 + 0.25 * Math.sin(frame / 3)
                               : frame <= 106 ? 1 - (frame - 100) / 6 : 0

    Rectangle { anchors.fill: parent; color: Theme.night }
    Rectangle {
        objectName: "screen"
        x: 16; y: 40; width: parent.width - 32; height: 120; radius: 6
        color: Qt.rgba(0.14, 0.89, 1, root.glow)
        border.color: Theme.ink; border.width: Theme.outline
        Text {
            anchors.centerIn: parent
            text: "VIDEO"
            opacity: root.glow
            color: Theme.ink
            font.family: Theme.font; font.pixelSize: 22; font.bold: true
        }
    }
    Rectangle {
        objectName: "curtainLeft"
        x: 0; y: 24; height: 152
        width: root.width / 2 * root.shut
        color: Theme.magenta; border.color: Theme.ink; border.width: 2
    }
    Rectangle {
        objectName: "curtainRight"
        y: 24; height: 152
        width: root.width / 2 * root.shut
        x: root.width - width
        color: Theme.magenta; border.color: Theme.ink; border.width: 2
    }
    Text {
        objectName: "phase"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 196
        text: root.phase.toUpperCase() + " " + root.frame
        color: Theme.cream
        font.family: Theme.font; font.pixelSize: 12; font.bold: true
    }
}
