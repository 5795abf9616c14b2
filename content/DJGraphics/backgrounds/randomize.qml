import QtQuick
import "../Theme.js" as Theme

// Shown only when the list holds no scene but this one: slow colour washes over the dark.
Item {
    id: root
    width: 1120
    height: 603
    clip: true

    Rectangle { anchors.fill: parent; color: Theme.night }
    Repeater {
        model: 3
        Rectangle {
            required property int index
            width: 700; height: 700; radius: 350
            color: [Theme.magenta, Theme.cyan, Theme.violet][index]
            opacity: 0.22
            property real a: index * 2.1
            NumberAnimation on a { from: index * 2.1; to: index * 2.1 + 2 * Math.PI; duration: 9000 + index * 1700; loops: Animation.Infinite }
            x: 210 + Math.cos(a) * 260
            y: -50 + Math.sin(a) * 160
        }
    }
}
