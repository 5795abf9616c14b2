import QtQuick
import "Theme.js" as Theme

// The frame around a music video. The program places the picture at (37, 25, 213 x 201) of this
// movie's stage, so the middle is left unpainted for it.
Item {
    id: root
    width: 289
    height: 265

    property real frameRate: 12
    property int frameCount: 24

    readonly property rect hole: Qt.rect(37, 25, 213, 201)

    // Four bands around the picture: nothing is painted where the video shows.
    Repeater {
        model: [Qt.rect(0, 0, root.width, root.hole.y),
                Qt.rect(0, root.hole.y + root.hole.height, root.width, root.height - root.hole.y - root.hole.height),
                Qt.rect(0, root.hole.y, root.hole.x, root.hole.height),
                Qt.rect(root.hole.x + root.hole.width, root.hole.y, root.width - root.hole.x - root.hole.width, root.hole.height)]
        Rectangle {
            required property rect modelData
            x: modelData.x; y: modelData.y; width: modelData.width; height: modelData.height
            color: Theme.panel
        }
    }
    Rectangle {
        objectName: "frame"
        x: root.hole.x - 5; y: root.hole.y - 5
        width: root.hole.width + 10; height: root.hole.height + 10; radius: 8
        color: "transparent"; border.color: Theme.magenta; border.width: 5
    }
    // Chasing lights along the bottom band, stepped by the timeline.
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.hole.y + root.hole.height + 14; spacing: 10
        Repeater {
            model: 12
            Rectangle {
                required property int index
                width: 10; height: 10; radius: 5
                color: (index + movie.frame) % 4 === 0 ? Theme.amber : Theme.deepPurple
                border.color: Theme.ink; border.width: 2
            }
        }
    }
    Text {
        x: root.hole.x; y: 5
        text: "ON SCREEN"
        color: Theme.cyan
        font.family: Theme.font; font.pixelSize: 12; font.bold: true
    }
}
