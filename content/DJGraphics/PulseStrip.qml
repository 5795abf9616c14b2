import QtQuick
import "Theme.js" as Theme
import "faces"

// The pulse strip: a beating heart line. Closed, a click on it asks to open; open, it also
// offers to minimize the controller or quit.
Item {
    id: root
    width: 320
    height: open ? 96 : 32

    property bool open: false
    property real frameRate: 12
    property int frameCount: 24

    Panel { anchors.fill: parent }

    // The pulse line, drawn from the frame so that it beats with the timeline.
    Row {
        x: 12; y: 8; spacing: 2
        Repeater {
            model: 24
            Rectangle {
                required property int index
                width: 8; radius: 2
                height: 4 + 12 * Math.abs(Math.sin((index + movie.frame) / 3))
                y: (16 - height) / 2
                color: index % 3 === 0 ? Theme.magenta : Theme.cyan
            }
        }
    }
    MouseArea {
        objectName: "swfBannerControls"
        x: 0; y: 0; width: parent.width; height: 32
        visible: !root.open
        onClicked: movie.command("swfBannerControls", "")
    }
    Text {
        visible: root.open
        x: 14; y: 34
        text: "DJ GROOZA"
        color: Theme.magenta
        font.family: Theme.font; font.pixelSize: 16; font.bold: true
        style: Text.Outline; styleColor: Theme.ink
    }
    Row {
        visible: root.open
        x: 14; y: 62; spacing: 8
        FaceButton { command: "Minimize"; label: "HIDE SHOW"; width: 96; height: 22 }
        FaceButton { command: "Close"; label: "QUIT"; width: 64; height: 22; accent: "#ff3b3b" }
    }
}
