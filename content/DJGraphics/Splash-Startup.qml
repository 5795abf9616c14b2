import QtQuick

// The start-up splash: the title and a short "loading" animation; after about two seconds it
// asks the program to start the show.
Rectangle {
    id: root
    width: 1024
    height: 768
    color: "#111418"

    property real frameRate: 12
    property int frameCount: 24

    Text {
        id: title
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -40
        text: "DJ Grooza"
        color: "#f2f2f2"
        font.pixelSize: 96
        font.bold: true
    }

    Row {
        anchors.top: title.bottom
        anchors.topMargin: 40
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 18

        Repeater {
            model: 5
            Rectangle {
                required property int index
                width: 16
                height: 16
                radius: 8
                color: "#ff7a1a"
                opacity: 0.25

                SequentialAnimation on opacity {
                    loops: Animation.Infinite
                    PauseAnimation { duration: index * 120 }
                    NumberAnimation { to: 1; duration: 300 }
                    NumberAnimation { to: 0.25; duration: 300 }
                    PauseAnimation { duration: (4 - index) * 120 }
                }
            }
        }
    }

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 60
        text: "loading"
        color: "#8a9099"
        font.pixelSize: 24
    }

    Timer {
        interval: 2000
        running: true
        onTriggered: movie.command("swfStart", "")
    }
}
