import QtQuick
import "../Theme.js" as Theme

// The booth's wall and ceiling in stage coordinates: a truss of lamps that change on the beat, the
// DJ's neon sign, the tempo display and the on-air light. Each sits where a close shot of the
// camera finds it whole, so that no shot frames an empty wall.
Item {
    id: rig
    width: 1024
    height: 543

    property real bpm: 0            // as heard: the song's tempo times the player's rate
    property bool playing: false
    property int step: 0            // whole beats gone by
    property real pulse: 0          // 1 on the beat, falling to 0

    readonly property var lampColors: [Theme.magenta, Theme.cyan, Theme.amber, Theme.lime]

    // Truss.
    Rectangle {
        x: -48; y: 0; width: 1120; height: 16
        color: "#2e2a44"; border.color: Theme.ink; border.width: 3
    }
    Repeater {
        model: [40, 300, 560, 820]
        Item {
            required property int modelData
            required property int index
            readonly property bool subject: true
            objectName: "lamp" + index
            x: modelData; y: 14; width: 44; height: 44
            // One lamp of the four is lit on each beat, and all of them on the first of a bar.
            readonly property bool lit: rig.playing && ((rig.step % 4) === index || rig.step % 16 === 0)
            Box {
                x: 14; y: 0; width: 16; height: 10
                color: "#4a4468"; border.color: Theme.ink; border.width: 3
            }
            Box {
                y: 8; width: 44; height: 36; radius: 10
                color: "#2a2540"; border.color: Theme.ink; border.width: Theme.outline
                Box {
                    x: 8; y: 20; width: 28; height: 10; radius: 5
                    color: parent.parent.lit ? rig.lampColors[index] : "#3b3456"
                }
            }
        }
    }

    // The DJ's neon sign.
    Item {
        objectName: "sign"
        readonly property bool subject: true
        x: 50; y: 84; width: 140; height: 84
        Box {
            anchors.fill: parent; radius: 18
            color: "#1a1030"; border.color: Theme.ink; border.width: Theme.outline
        }
        Box {
            anchors.fill: parent; anchors.margins: 7; radius: 12
            color: "transparent"; border.color: Theme.magenta; border.width: 3
            opacity: rig.playing && rig.step % 2 ? 0.55 : 1
        }
        Text {
            anchors.centerIn: parent
            text: "DJ \u266B"
            color: Qt.lighter(Theme.cyan, 1.4)
            font.family: Theme.font; font.pixelSize: 38; font.bold: true
            style: Text.Outline; styleColor: Theme.cyan
        }
    }

    // The tempo as heard, with a light on every beat.
    Item {
        objectName: "tempoDisplay"
        readonly property bool subject: true
        x: 362; y: 84; width: 100; height: 70
        Box {
            anchors.fill: parent; radius: 10
            color: "#0b0818"; border.color: Theme.ink; border.width: Theme.outline
        }
        Text {
            objectName: "tempoText"
            x: 10; y: 10; width: 80; height: 30
            horizontalAlignment: Text.AlignHCenter
            text: rig.bpm > 0 ? String(Math.round(rig.bpm)) : "--"
            color: Theme.lime
            font.family: Theme.font; font.pixelSize: 28; font.bold: true
        }
        Text {
            x: 12; y: 44
            text: "BPM"
            color: Theme.lime; opacity: 0.7
            font.family: Theme.font; font.pixelSize: 14; font.bold: true
        }
        Box {
            x: 70; y: 46; width: 16; height: 16; radius: 8
            color: rig.playing && rig.pulse > 0.5 ? Theme.magenta : "#3b3456"
        }
    }

    // A neon record on the wall, its ring lit on every other beat.
    Item {
        objectName: "neonRecord"
        readonly property bool subject: true
        x: 556; y: 170; width: 64; height: 64
        Box {
            anchors.fill: parent; radius: 32
            color: "#120c20"; border.color: Theme.violet; border.width: 4
            opacity: rig.playing && rig.step % 2 ? 0.7 : 1
        }
        Box {
            x: 12; y: 12; width: 40; height: 40; radius: 20
            color: "transparent"; border.color: "#3a3456"; border.width: 2
        }
        Box {
            x: 23; y: 23; width: 18; height: 18; radius: 9
            color: Theme.magenta
        }
    }

    // On air while the music plays.
    Item {
        objectName: "onAir"
        readonly property bool subject: true
        x: 582; y: 96; width: 110; height: 46
        Box {
            anchors.fill: parent; radius: 10
            color: rig.playing ? "#ff3046" : "#3a2230"
            border.color: Theme.ink; border.width: Theme.outline
        }
        Text {
            anchors.centerIn: parent
            text: "ON AIR"
            color: rig.playing ? Theme.cream : "#7a5a6a"
            font.family: Theme.font; font.pixelSize: 20; font.bold: true
        }
    }
}
