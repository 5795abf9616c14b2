import QtQuick
import "../Theme.js" as Theme

// The dark rounded body every face is drawn on, with the magenta rim of the stage's strips.
Rectangle {
    radius: 12
    border.color: Theme.ink
    border.width: Theme.outline
    gradient: Gradient {
        GradientStop { position: 0; color: Theme.deepPurple }
        GradientStop { position: 1; color: Theme.night }
    }
    Rectangle {
        anchors.fill: parent; anchors.margins: Theme.outline
        radius: parent.radius - Theme.outline
        color: "transparent"; border.color: Theme.magenta; border.width: 1; opacity: 0.6
    }
}
