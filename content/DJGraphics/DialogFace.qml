import QtQuick
import "Theme.js" as Theme
import "faces"

// The face shared by the two dialog movies: title, text, OK and Cancel. The question's name box
// is a native box the program lays over the band at the bottom left (13, 86, 254 x 21), so the
// buttons keep to the right of it.
Item {
    id: face
    width: 379
    height: 139

    property bool asksForName: false

    Panel { anchors.fill: parent }

    MouseArea {
        objectName: "drag"
        anchors.fill: parent
        onPressed: movie.command("swfDrag", "")
    }

    Text {
        objectName: "title"
        x: 16; y: 9
        width: parent.width - 32
        text: movie.vars["txtTitle"] ?? ""
        textFormat: Text.PlainText
        color: Theme.magenta
        font.family: Theme.font; font.pixelSize: 16; font.bold: true
        style: Text.Outline; styleColor: Theme.ink
        elide: Text.ElideRight
    }
    Rectangle { x: 16; y: 31; width: parent.width - 32; height: 2; color: Theme.magenta; opacity: 0.5 }

    Text {
        objectName: "text"
        x: 16; y: 38
        width: parent.width - 32
        height: face.asksForName ? 44 : 60
        text: movie.vars["txtMainText"] ?? ""
        textFormat: Text.PlainText
        color: Theme.cream
        font.family: Theme.font; font.pixelSize: 11
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
    }

    Rectangle {
        objectName: "nameBand"
        visible: face.asksForName
        x: 11; y: 84; width: 258; height: 25; radius: 4
        color: Theme.night; border.color: Theme.cyan; border.width: 1
    }

    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        spacing: 6
        FaceButton { objectName: "OK"; command: "OK"; label: "OK"; width: 44; height: 22; accent: Theme.lime }
        FaceButton { objectName: "Cancel"; command: "Cancel"; label: "Cancel"; width: 50; height: 22; visible: face.asksForName }
    }
}
