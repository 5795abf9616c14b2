import QtQuick
import "../Theme.js" as Theme

// Club background: two laser fans scanning over a dark room.
Item {
    id: root
    width: 1120
    height: 603
    clip: true

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#05040f" }
            GradientStop { position: 1; color: "#101a3a" }
        }
    }

    Repeater {
        model: [
            { x: 300, c: "#7dff3c", spread: 9, d: 1900 },
            { x: 820, c: "#ff2e9a", spread: 8, d: 2300 }
        ]
        Item {
            id: fan
            required property var modelData
            x: modelData.x; y: 40
            property real sweep: 0
            SequentialAnimation on sweep {
                loops: Animation.Infinite
                NumberAnimation { from: -1; to: 1; duration: fan.modelData.d; easing.type: Easing.InOutSine }
                NumberAnimation { from: 1; to: -1; duration: fan.modelData.d; easing.type: Easing.InOutSine }
            }
            Repeater {
                model: 9
                Rectangle {
                    required property int index
                    x: -1.5; width: 3; height: 760
                    transformOrigin: Item.Top
                    rotation: (index - 4) * fan.modelData.spread + fan.sweep * 22
                    color: fan.modelData.c
                    opacity: 0.75
                }
            }
            Rectangle {
                x: -14; y: -14; width: 28; height: 28; radius: 14
                color: fan.modelData.c; border.color: Theme.ink; border.width: 3
            }
        }
    }

    // A sheet of laser light on the haze, breathing.
    Rectangle {
        y: 330; width: parent.width; height: 6
        color: "#7dff3c"
        SequentialAnimation on opacity {
            loops: Animation.Infinite
            NumberAnimation { from: 0.15; to: 0.6; duration: 700 }
            NumberAnimation { from: 0.6; to: 0.15; duration: 900 }
        }
    }
    Rectangle {
        y: parent.height - 170; width: parent.width; height: 170
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: "#442a7dff" }
        }
    }
}
