import QtQuick
import "../Theme.js" as Theme

// A rounded button of the program's faces. It sends its command on a click; its tip shows in the
// face's tip line while the pointer rests on it.
Rectangle {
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

    // A screen reader says the tip, or the label when there is none, and can press it.
    Accessible.role: Accessible.Button
    Accessible.name: tip !== "" ? tip : label
    Accessible.onPressAction: movie.command(button.command, button.arguments)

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
        onClicked: movie.command(button.command, button.arguments)
    }
}
