import QtQuick

// The face shared by the two dialog movies: title, text, OK and Cancel. The name box of the
// question is a native box that the program lays over the free band at the bottom left.
Rectangle {
    id: face
    width: 379
    height: 139
    radius: 12
    color: "#1d2330"
    border.color: "#ff7a1a"
    border.width: 2

    property bool asksForName: false

    MouseArea {
        anchors.fill: parent
        onPressed: movie.command("swfDrag", "")
    }

    Text {
        x: 14; y: 8
        width: parent.width - 28
        text: movie.vars["txtTitle"] ?? ""
        color: "#ff9a4a"
        font.pixelSize: 16
        font.bold: true
        elide: Text.ElideRight
    }

    Text {
        x: 14; y: 32
        width: parent.width - 28
        height: face.asksForName ? 48 : 70
        text: movie.vars["txtMainText"] ?? ""
        color: "#e8e8e8"
        font.pixelSize: 11
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
    }

    component FaceButton: Rectangle {
        id: button
        property string label
        property string commandName
        width: 64; height: 24; radius: 6
        color: area.pressed ? "#ff7a1a" : "#39414f"
        Text { anchors.centerIn: parent; text: button.label; color: "white"; font.pixelSize: 12 }
        MouseArea { id: area; anchors.fill: parent; onClicked: movie.command(button.commandName, "") }
    }

    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        spacing: 8
        FaceButton { label: "OK"; commandName: "OK" }
        FaceButton { label: "Cancel"; commandName: "Cancel"; visible: face.asksForName }
    }
}
