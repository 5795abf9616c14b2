import QtQuick
import "Theme.js" as Theme

// The start-up splash: the club lights come up, the name drops in with a bounce, a beat pulses
// under it, and after about three seconds it asks the program to start the show. A click or a
// key starts it at once.
Rectangle {
    id: root
    width: 1024
    height: 768
    color: Theme.night
    focus: true

    property bool started: false

    function startNow() {
        if (started) return
        started = true
        intro.stop()
        movie.command("StartNow", "")
    }

    Component.onCompleted: forceActiveFocus()
    Keys.onPressed: event => { root.startNow(); event.accepted = true }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.night }
            GradientStop { position: 0.7; color: Theme.deepPurple }
            GradientStop { position: 1; color: Theme.navy }
        }
    }
    // Spotlights sweeping over the crowd.
    Repeater {
        model: [{ x: 220, color: Theme.magenta, from: -18, to: 18 },
                { x: 804, color: Theme.cyan, from: 18, to: -18 }]
        Rectangle {
            id: spot
            required property var modelData
            x: modelData.x - width / 2; y: -40
            width: 120; height: 900
            transformOrigin: Item.Top
            opacity: 0.18
            gradient: Gradient {
                GradientStop { position: 0; color: spot.modelData.color }
                GradientStop { position: 1; color: "transparent" }
            }
            SequentialAnimation on rotation {
                loops: Animation.Infinite
                NumberAnimation { from: spot.modelData.from; to: spot.modelData.to; duration: 1400; easing.type: Easing.InOutSine }
                NumberAnimation { from: spot.modelData.to; to: spot.modelData.from; duration: 1400; easing.type: Easing.InOutSine }
            }
        }
    }

    Text {
        id: title
        objectName: "title"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 250
        text: "DJ GROOZA"
        color: Theme.magenta
        font.family: Theme.font; font.pixelSize: 120; font.bold: true; font.letterSpacing: 6
        style: Text.Outline; styleColor: Theme.ink
        scale: 0
    }
    Text {
        id: tagline
        anchors.horizontalCenter: parent.horizontalCenter
        y: title.y + title.height + 6
        text: "the party is about to start"
        color: Theme.cyan
        font.family: Theme.font; font.pixelSize: 28; font.bold: true
        opacity: 0
    }
    // The beat: five bars that bounce in turn.
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 560; spacing: 16
        Repeater {
            model: 5
            Rectangle {
                required property int index
                property real level: 1
                width: 22; height: 60 * level; radius: 6
                y: 60 - height
                color: [Theme.magenta, Theme.amber, Theme.lime, Theme.cyan, Theme.violet][index]
                border.color: Theme.ink; border.width: 3
                SequentialAnimation on level {
                    loops: Animation.Infinite
                    PauseAnimation { duration: index * 90 }
                    NumberAnimation { to: 0.33; duration: 220; easing.type: Easing.OutQuad }
                    NumberAnimation { to: 1; duration: 220; easing.type: Easing.InQuad }
                    PauseAnimation { duration: (4 - index) * 90 }
                }
            }
        }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom; anchors.bottomMargin: 48
        text: "click or press a key to start now"
        color: Theme.cream; opacity: 0.6
        font.family: Theme.font; font.pixelSize: 18
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.startNow()
    }

    SequentialAnimation {
        id: intro
        running: true
        NumberAnimation { target: title; property: "scale"; from: 0; to: 1; duration: 700; easing.type: Easing.OutBack }
        NumberAnimation { target: tagline; property: "opacity"; to: 1; duration: 400 }
        PauseAnimation { duration: 1900 }
        ScriptAction {
            script: {
                root.started = true
                movie.command("swfStart", "")
            }
        }
    }
}
