import QtQuick
import "Theme.js" as Theme

// The DJ's name plate beside the stage. The window around it is cut to a rounded rectangle from
// (12, 1) to (139, 44): everything worth seeing stays inside that.
Item {
    id: root
    width: 160
    height: 70

    property real frameRate: 12
    property int frameCount: 1

    property real shine: 0
    SequentialAnimation on shine {
        loops: Animation.Infinite
        NumberAnimation { from: -0.3; to: 1.3; duration: 1400; easing.type: Easing.InOutQuad }
        PauseAnimation { duration: 2600 }
    }
    property real pulse: 0
    NumberAnimation on pulse { from: 1; to: 0; duration: 500; loops: Animation.Infinite }

    Rectangle {
        id: plate
        x: 12; y: 1; width: 127; height: 43; radius: 10
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.deepPurple }
            GradientStop { position: 1; color: Theme.night }
        }
        border.color: Theme.magenta; border.width: 2
        clip: true

        Text {
            x: 8; y: 1
            text: "DJ"
            color: Theme.amber
            font.family: Theme.font; font.pixelSize: 14; font.bold: true
            style: Text.Outline; styleColor: Theme.ink
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 9
            text: "GROOZA"
            color: Theme.cream
            font.family: Theme.font; font.pixelSize: 24; font.bold: true
            style: Text.Outline; styleColor: Theme.magenta
        }
        // Level lights on the beat.
        Row {
            x: 92; y: 4; spacing: 2
            Repeater {
                model: 4
                Rectangle {
                    required property int index
                    width: 4; height: 5; radius: 1
                    color: index < 2 ? Theme.lime : (index < 3 ? Theme.amber : Theme.magenta)
                    opacity: root.pulse * 4 > index ? 1 : 0.25
                }
            }
        }
        Rectangle {
            x: plate.width * root.shine - 20; y: -10; width: 16; height: 70
            rotation: 20
            color: "white"; opacity: 0.35
        }
        Rectangle { x: 6; y: 37; width: plate.width - 12; height: 2; radius: 1; color: Theme.cyan; opacity: 0.7 }
    }
}
