import QtQuick
import "Theme.js" as Theme

// The strip under the stage: the song that just started, its artist and its folder. The program
// sets the three texts and then calls Play, which runs the entrance again.
Item {
    id: root
    width: 1024
    height: 64

    property real frameRate: 12
    property int frameCount: 24

    readonly property string songTitle: movie.vars["sSongTitle"] ?? ""
    readonly property string songArtist: movie.vars["sSongArtist"] ?? ""
    readonly property string songFolder: movie.vars["sSongFolder"] ?? ""

    // The timeline runs once and stops on its last frame; the program's Play starts it again,
    // which is the cue for the entrance.
    Connections {
        target: movie
        function onPlayingChanged() { if (movie.playing) entrance.restart() }
        function onFrameChanged() { if (movie.frame >= root.frameCount) movie.stop() }
    }
    Component.onCompleted: entrance.restart()

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.night }
            GradientStop { position: 0.5; color: Theme.deepPurple }
            GradientStop { position: 1; color: Theme.night }
        }
    }
    Rectangle { width: parent.width; height: 3; color: Theme.magenta }

    Item {
        id: card
        x: 0; width: parent.width; height: parent.height
        Rectangle {
            id: badge
            x: 18; y: 14; width: folderText.width + 24; height: 36; radius: 18
            color: Theme.magenta; border.color: Theme.ink; border.width: 3
            visible: root.songFolder !== ""
            Text {
                id: folderText
                objectName: "folder"
                anchors.centerIn: parent
                text: root.songFolder.toUpperCase()
                textFormat: Text.PlainText
                color: Theme.cream
                font.family: Theme.font; font.pixelSize: 16; font.bold: true
            }
        }
        Text {
            id: titleText
            objectName: "title"
            x: badge.visible ? badge.x + badge.width + 18 : 24; y: 8
            width: Math.min(implicitWidth, root.width - x - 260)
            text: root.songTitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.cream
            font.family: Theme.font; font.pixelSize: 30; font.bold: true
            style: Text.Outline; styleColor: Theme.ink
        }
        Text {
            objectName: "artist"
            x: titleText.x + titleText.width + 16; y: 18
            width: Math.max(0, root.width - x - 24)
            text: root.songArtist
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.cyan
            font.family: Theme.font; font.pixelSize: 20; font.bold: true
        }
    }

    SequentialAnimation {
        id: entrance
        ParallelAnimation {
            NumberAnimation { target: card; property: "x"; from: -root.width; to: 24; duration: 450; easing.type: Easing.OutCubic }
            NumberAnimation { target: card; property: "opacity"; from: 0; to: 1; duration: 300 }
        }
        NumberAnimation { target: card; property: "x"; to: 0; duration: 250; easing.type: Easing.OutBack }
    }
}
