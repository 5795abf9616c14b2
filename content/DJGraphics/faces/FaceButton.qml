import QtQuick
import "../Theme.js" as Theme

// A rounded button of the program's faces. It sends its command on a click, on Space or Enter
// while it has the keyboard, and on a screen reader's press; its tip shows in the face's tip
// line while the pointer rests on it.
FaceControl {
    id: button
    property string label
    property string command
    property string arguments
    property string tip
    property color accent: Theme.magenta
    property int textSize: 10
    signal hovered(string tip, bool inside)

    objectName: command
    width: 56; height: 18; radius: height / 2
    color: area.pressed ? accent : (area.containsMouse ? Theme.panelLight : Theme.panel)
    border.color: area.containsMouse ? accent : Theme.ink
    border.width: 2
    onActivated: movie.command(button.command, button.arguments)

    // A screen reader says the tip, or the label when there is none.
    Accessible.role: Accessible.Button
    Accessible.name: tip !== "" ? tip : label

    Text {
        anchors.centerIn: parent
        text: button.label
        color: Theme.cream
        font.family: Theme.font; font.pixelSize: button.textSize; font.bold: true
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onContainsMouseChanged: button.hovered(button.tip, containsMouse)
        onClicked: button.activated()
    }
}
