import QtQuick
import "Theme.js" as Theme
import "faces"

// The controller face. The program lays native boxes over three places that the face keeps
// free: the queue box (left), the genre chooser and the pick list (right). The queue drawn here
// shows whenever the native queue box is hidden.
Item {
    id: root
    width: 720
    height: 221
    focus: true

    readonly property string state_: movie.vars["stateVar"] ?? ""
    readonly property bool isPlaying: state_ === "Playing"
    readonly property var upcoming: (movie.vars["upcomingMusicVar"] ?? "").split("\r").filter(s => s !== "")
    readonly property real knob: clampPercent(movie.vars["scrubber_mc.scrubButton_mc._x"] ?? "0")
    readonly property real bar: clampPercent(Number(movie.vars["scrubber_mc.scrubberBar_mc._x"] ?? "-97") + 97)
    // Follows the program's slider value wherever it was set (here, the desktop's media
    // controls, a script); a drag moves it at once.
    property int volume: Math.round(clampPercent(movie.vars["volumeVar"] ?? "100"))
    property string tipText

    function clampPercent(v) {
        const n = Number(v)
        return isNaN(n) ? 0 : Math.max(0, Math.min(100, n))
    }
    function setVolume(v) {
        const value = Math.max(0, Math.min(100, Math.round(v)))
        volume = value
        movie.command("swfVolume", String(value))
    }
    Connections {
        target: movie
        function onVariableChanged(name, value) {
            if (name === "volumeVar") root.volume = Math.round(root.clampPercent(value))
        }
    }
    // The pointer may enter a button before the one it left reports leaving.
    function hint(tip, inside) {
        if (inside) tipText = tip
        else if (tipText === tip) tipText = ""
    }
    function playPause() { movie.command(isPlaying ? "swfPause" : "swfPlay", "") }

    Component.onCompleted: forceActiveFocus()
    Keys.onPressed: event => {
        switch (event.key) {
        case Qt.Key_Space: playPause(); break
        case Qt.Key_Left: movie.command("swfRewind", ""); break
        case Qt.Key_Right:
        case Qt.Key_N: movie.command("swfSkip", ""); break
        case Qt.Key_Up: setVolume(volume + 5); break
        case Qt.Key_Down: setVolume(volume - 5); break
        default: return
        }
        event.accepted = true
    }

    Panel { anchors.fill: parent }

    // Title bar: pressing it drags the controller off its dock.
    MouseArea {
        objectName: "swfDrag"
        x: 0; y: 0; width: 600; height: 16
        onPressed: movie.command("swfDrag", "")
    }
    Text {
        x: 14; y: 1
        text: "DJ GROOZA"
        color: Theme.magenta
        font.family: Theme.font; font.pixelSize: 12; font.bold: true; font.letterSpacing: 2
        style: Text.Outline; styleColor: Theme.ink
    }
    // Lit while the coming transition will bring the next song in on the beat.
    Rectangle {
        id: beatMix
        objectName: "beatMix"
        x: 632 - width; y: 2; width: beatMixText.implicitWidth + 12; height: 13; radius: 6
        visible: (movie.vars["beatMixVar"] ?? "") === "1"
        color: Theme.lime; border.color: Theme.ink; border.width: 1
        Text {
            id: beatMixText
            anchors.centerIn: parent
            text: "NEXT ON THE BEAT"
            color: Theme.ink
            font.family: Theme.font; font.pixelSize: 8; font.bold: true
        }
    }
    Row {
        x: 640; y: 2; spacing: 4
        FaceButton { command: "swfHide"; label: "▾"; width: 22; height: 13; tip: "Slide the controller in or out"; onHovered: (t, inside) => root.hint(t, inside) }
        FaceButton { command: "swfMinimize"; label: "–"; width: 22; height: 13; tip: "Minimize"; onHovered: (t, inside) => root.hint(t, inside) }
        FaceButton { command: "swfClose"; label: "✕"; width: 22; height: 13; accent: "#ff3b3b"; tip: "Quit DJ Grooza"; onHovered: (t, inside) => root.hint(t, inside) }
    }

    // Queue: header and buttons above the queue box, the queue itself under it.
    Text {
        x: 22; y: 21
        text: "UP NEXT · " + root.upcoming.length
        color: Theme.cyan
        font.family: Theme.font; font.pixelSize: 10; font.bold: true
    }
    Row {
        x: 292; y: 20; spacing: 3
        FaceButton { command: "swfPlaySongNext"; label: "⤒"; width: 26; tip: "Play the selected song next"; onHovered: (t, inside) => root.hint(t, inside) }
        FaceButton { command: "swfMoveUp"; label: "▲"; width: 26; tip: "Move the selected song up"; onHovered: (t, inside) => root.hint(t, inside) }
        FaceButton { command: "swfMoveDown"; label: "▼"; width: 26; tip: "Move the selected song down"; onHovered: (t, inside) => root.hint(t, inside) }
        FaceButton { command: "swfRemoveSong"; label: "✕"; width: 26; tip: "Remove the selected songs"; onHovered: (t, inside) => root.hint(t, inside) }
        FaceButton { command: "SongList"; label: "☰"; width: 26; tip: "Show the queue"; onHovered: (t, inside) => root.hint(t, inside) }
        FaceButton { command: "swfPlaylist"; label: "SAVE"; width: 38; tip: "Save the queue as a mix"; onHovered: (t, inside) => root.hint(t, inside) }
    }
    Rectangle {
        x: 20; y: 40; width: 130; height: 120; radius: 4
        color: Theme.night; border.color: Theme.panelLight
        clip: true
        Column {
            x: 6; y: 3; width: parent.width - 12
            Repeater {
                model: root.upcoming
                Text {
                    required property int index
                    required property string modelData
                    objectName: "queue" + index
                    width: parent.width
                    text: (index + 1) + ". " + modelData
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: index === 0 ? Theme.amber : Theme.cream
                    font.family: Theme.font; font.pixelSize: 10
                }
            }
        }
    }

    // Now playing, left of the window's playlist and pick list.
    Rectangle {
        x: 156; y: 18; width: 128; height: 142; radius: 8
        color: Theme.panel; border.color: Theme.ink; border.width: 2
        Column {
            x: 6; y: 4; width: parent.width - 12; spacing: 1
            Row {
                spacing: 4
                Rectangle {
                    width: stateText.implicitWidth + 10; height: 14; radius: 7
                    color: root.isPlaying ? Theme.lime : (root.state_ === "Paused" ? Theme.amber : Theme.panelLight)
                    Text {
                        id: stateText
                        objectName: "state"
                        anchors.centerIn: parent
                        text: root.state_ === "" ? "READY" : root.state_.toUpperCase()
                        color: Theme.ink
                        font.family: Theme.font; font.pixelSize: 8; font.bold: true
                    }
                }
                Text {
                    objectName: "time"
                    text: movie.vars["timeVar"] ?? "00:00"
                    textFormat: Text.PlainText
                    color: Theme.cream
                    font.family: Theme.font; font.pixelSize: 14; font.bold: true
                }
            }
            Text {
                objectName: "song"
                width: parent.width; elide: Text.ElideRight
                text: movie.vars["songVar"] ?? ""
                textFormat: Text.PlainText
                color: Theme.cream
                font.family: Theme.font; font.pixelSize: 12; font.bold: true
            }
            Text {
                objectName: "artist"
                width: parent.width; elide: Text.ElideRight
                text: movie.vars["artistVar"] ?? ""
                textFormat: Text.PlainText
                color: Theme.cyan
                font.family: Theme.font; font.pixelSize: 10; font.bold: true
            }
            Text {
                objectName: "genre"
                width: parent.width; elide: Text.ElideRight
                text: movie.vars["genreVar"] ?? ""
                textFormat: Text.PlainText
                color: Theme.magenta
                font.family: Theme.font; font.pixelSize: 9; font.bold: true
            }
            Text {
                objectName: "lyrics"
                width: parent.width; elide: Text.ElideRight
                text: movie.vars["lyricsVar"] ?? ""
                textFormat: Text.PlainText
                color: Theme.amber
                font.family: Theme.font; font.pixelSize: 8
            }
            Text {
                objectName: "noMusic"
                width: parent.width; wrapMode: Text.WordWrap
                visible: (movie.vars["frontEndPause"] ?? "") !== "0" && (movie.vars["songVar"] ?? "") === ""
                text: "Add your music folders under OPTIONS to start the party."
                color: Theme.cream; opacity: 0.7
                font.family: Theme.font; font.pixelSize: 8
            }
        }
        Grid {
            x: 6; y: 100; columns: 2; spacing: 3
            FaceButton { command: "swfBegin"; label: "START ["; width: 56; height: 16; textSize: 8; tip: "Start this song here from now on"; onHovered: (t, inside) => root.hint(t, inside) }
            FaceButton { command: "swfEnd"; label: "] END"; width: 56; height: 16; textSize: 8; tip: "End this song here from now on"; onHovered: (t, inside) => root.hint(t, inside) }
            FaceButton { command: "swfClear"; label: "CLEAR"; width: 56; height: 16; textSize: 8; tip: "Forget this song's marks and volume"; onHovered: (t, inside) => root.hint(t, inside) }
            FaceButton { command: "swfExplicit"; label: "EXPLICIT"; width: 56; height: 16; textSize: 8; tip: "Mark this song's lyrics explicit or clean"; onHovered: (t, inside) => root.hint(t, inside) }
        }
    }

    // Pick-list buttons in the narrow column right of the pick list.
    Column {
        x: 702; y: 40; spacing: 4
        FaceButton { command: "swfRequest"; label: "+"; width: 16; height: 16; tip: "Queue the picked song"; onHovered: (t, inside) => root.hint(t, inside) }
        FaceButton { command: "swfSearch"; label: "S"; width: 16; height: 16; tip: "Search the music"; onHovered: (t, inside) => root.hint(t, inside) }
        FaceButton { command: "swfRemovePlaylist"; label: "−"; width: 16; height: 16; tip: "Delete the picked mix"; onHovered: (t, inside) => root.hint(t, inside) }
    }

    // Position scrubber: the program moves it unless the user holds it.
    Item {
        id: scrubber
        objectName: "scrubber"
        x: 20; y: 166; width: 262; height: 18
        property bool held: area.pressed
        property real heldPercent: 0
        readonly property real shownKnob: held ? heldPercent : root.knob
        readonly property real shownBar: held ? heldPercent : root.bar
        function percentAt(px) { return Math.max(0, Math.min(100, px / width * 100)) }

        Rectangle {
            y: 6; width: parent.width; height: 6; radius: 3
            color: Theme.night; border.color: Theme.ink
            Rectangle {
                objectName: "scrubberBar"
                width: parent.width * scrubber.shownBar / 100; height: parent.height; radius: 3
                color: Theme.magenta
            }
        }
        Rectangle {
            objectName: "scrubberKnob"
            x: scrubber.width * scrubber.shownKnob / 100 - width / 2; y: 1
            width: 16; height: 16; radius: 8
            color: Theme.cream; border.color: Theme.ink; border.width: 2
        }
        MouseArea {
            id: area
            anchors.fill: parent
            anchors.margins: -2
            onPressed: mouse => {
                scrubber.heldPercent = scrubber.percentAt(mouse.x - 2)
                movie.command("swfScrubberMove", "")
            }
            onPositionChanged: mouse => scrubber.heldPercent = scrubber.percentAt(mouse.x - 2)
            onReleased: movie.command("swfScrubberPos", String(Math.round(scrubber.heldPercent)))
        }
    }
    Text {
        x: 570; y: 167
        text: movie.vars["timeVar"] ?? "00:00"
        textFormat: Text.PlainText
        color: Theme.cream
        font.family: Theme.font; font.pixelSize: 12; font.bold: true
    }

    // Transport.
    Row {
        x: 20; y: 190; spacing: 6
        FaceButton { command: "swfRewind"; label: "◀◀"; textSize: 9; width: 28; height: 26; tip: "Back to the start of the song (Left)"; onHovered: (t, inside) => root.hint(t, inside) }
        FaceButton {
            objectName: "playPause"
            command: root.isPlaying ? "swfPause" : "swfPlay"
            label: root.isPlaying ? "❚❚" : "▶"
            width: 34; height: 26; textSize: 12; accent: Theme.lime
            tip: "Play or pause (Space)"
            onHovered: (t, inside) => root.hint(t, inside)
        }
        FaceButton { command: "swfStop"; label: "■"; width: 28; height: 26; textSize: 12; tip: "Stop (Space plays again)"; onHovered: (t, inside) => root.hint(t, inside) }
        FaceButton { command: "swfSkip"; label: "▶▶"; textSize: 9; width: 28; height: 26; tip: "Next song (N or Right)"; onHovered: (t, inside) => root.hint(t, inside) }
    }

    // Volume: the slider, its steps, and the stored volume of the song.
    Row {
        x: 168; y: 194; spacing: 4
        FaceButton { command: "swfVolume"; arguments: "undefined"; objectName: "mute"; label: "MUTE"; width: 36; textSize: 8; tip: "Mute or unmute"; onHovered: (t, inside) => root.hint(t, inside) }
        FaceButton { command: "VolumeDown2"; label: "−"; width: 18; tip: "Quieter for now"; onHovered: (t, inside) => root.hint(t, inside) }
        Item {
            id: slider
            objectName: "volumeSlider"
            width: 100; height: 18
            Rectangle {
                y: 6; width: parent.width; height: 6; radius: 3
                color: Theme.night; border.color: Theme.ink
                Rectangle { width: parent.width * root.volume / 100; height: parent.height; radius: 3; color: Theme.cyan }
            }
            Rectangle {
                x: slider.width * root.volume / 100 - width / 2; y: 2
                width: 14; height: 14; radius: 7
                color: Theme.cream; border.color: Theme.ink; border.width: 2
            }
            MouseArea {
                anchors.fill: parent
                onPressed: mouse => root.setVolume(mouse.x / slider.width * 100)
                onPositionChanged: mouse => {
                    const value = Math.max(0, Math.min(100, Math.round(mouse.x / slider.width * 100)))
                    if (value !== root.volume) root.setVolume(value)
                }
            }
        }
        FaceButton { command: "VolumeUp2"; label: "+"; width: 18; tip: "Louder for now (Up/Down move the slider)"; onHovered: (t, inside) => root.hint(t, inside) }
        Text { text: "SONG"; color: Theme.cyan; font.family: Theme.font; font.pixelSize: 8; font.bold: true; y: 4 }
        FaceButton { command: "swfVolumeDown"; label: "−"; width: 18; tip: "This song quieter, remembered"; onHovered: (t, inside) => root.hint(t, inside) }
        FaceButton { command: "swfVolumeUp"; label: "+"; width: 18; tip: "This song louder, remembered"; onHovered: (t, inside) => root.hint(t, inside) }
    }

    // Panel buttons.
    Row {
        x: 438; y: 194; spacing: 5
        FaceButton { command: "swfFX"; label: "FX"; width: 46; accent: Theme.amber; tip: "Sound board"; onHovered: (t, inside) => root.hint(t, inside) }
        FaceButton { command: "swfOptions"; label: "OPTIONS"; width: 64; accent: Theme.amber; tip: "Options console"; onHovered: (t, inside) => root.hint(t, inside) }
        FaceButton { command: "swfConsole"; label: "STAGE"; width: 54; accent: Theme.amber; tip: "Show or hide the stage"; onHovered: (t, inside) => root.hint(t, inside) }
        FaceButton { command: "swfBuilder"; label: "BUILD DJ"; width: 66; accent: Theme.amber; tip: "Dress up the DJ"; onHovered: (t, inside) => root.hint(t, inside) }
    }

    // The tip of whatever the pointer rests on, in the title bar.
    Text {
        objectName: "tip"
        x: 130; y: 2; width: beatMix.visible ? beatMix.x - 136 : 500
        elide: Text.ElideRight
        text: root.tipText
        textFormat: Text.PlainText
        color: Theme.cream; opacity: 0.85
        font.family: Theme.font; font.pixelSize: 9; font.italic: true
    }
}
