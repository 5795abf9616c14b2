import QtQuick
import QtQuick.Shapes
import "../Theme.js" as Theme

// The booth in stage coordinates: speaker stack, video screen, the table with two decks, the
// mixer, a lava lamp, the snacks and the logo plate on the front. Props the camera may frame on
// their own say so with `subject`.
Item {
    id: booth
    width: 1024
    height: 543

    required property QtObject pose
    property real pulse: 0          // 1 on the beat, falling to 0
    property int step: 0            // whole beats gone by
    property real clock: 0          // ms, in the stage's steps
    property real level: -1         // the music's level, 0 to 1; below 0 when unknown
    property url logoSource: ""
    property bool videoOn: false
    property real spin: 0

    readonly property bool logoIsMovie: String(logoSource).toLowerCase().endsWith(".qml")

    // What never moves.
    Item {
        id: still
        width: 1080; height: 600

        // Speaker stack.
        Repeater {
            model: [300, 420]
            Box {
                required property int modelData
                x: 840; y: modelData; width: 190; height: 124; radius: 10
                color: "#1c1530"; border.color: Theme.ink; border.width: Theme.outline
                Box {
                    x: 8; y: 8; width: parent.width - 16; height: parent.height - 16; radius: 6
                    color: "transparent"; border.color: "#3b2f62"; border.width: 2
                }
            }
        }
        // Tweeter box on top of the stack.
        Box {
            objectName: "tweeter"
            readonly property bool subject: true
            x: 860; y: 238; width: 100; height: 58; radius: 10
            color: "#1c1530"; border.color: Theme.ink; border.width: Theme.outline
            Repeater {
                model: 2
                Box {
                    required property int index
                    x: 14 + index * 42; y: 12; width: 30; height: 30; radius: 15
                    color: "#2e2648"; border.color: Theme.cyan; border.width: 2
                }
            }
        }
        // Screen frame, hanging from the truss.
        Rectangle { x: 786; y: 0; width: 8; height: 70; color: Theme.ink }
        Rectangle { x: 916; y: 0; width: 8; height: 70; color: Theme.ink }
        Box {
            x: 720; y: 68; width: 270; height: 138; radius: 12
            color: "#141022"; border.color: Theme.ink; border.width: 6
        }

        // Table top, seen from above.
        Box {
            x: 40; y: 352; width: 700; height: 88; radius: 10
            fillGradient: LinearGradient {
                x2: 0; y2: 88
                GradientStop { position: 0; color: "#3a2d5e" }
                GradientStop { position: 1; color: "#241a40" }
            }
            border.color: Theme.ink; border.width: Theme.outline
        }
        // Front panel.
        Box {
            x: 30; y: 432; width: 720; height: 170; radius: 8
            fillGradient: LinearGradient {
                x2: 0; y2: 170
                GradientStop { position: 0; color: "#2c1a5c" }
                GradientStop { position: 1; color: "#120a2a" }
            }
            border.color: Theme.ink; border.width: Theme.outline
        }
        Box { x: 38; y: 440; width: 704; height: 4; radius: 2; color: Theme.magenta; opacity: 0.8 }
        // Logo plate.
        Box {
            objectName: "logoPlate"
            readonly property bool subject: true
            x: 230; y: 452; width: 180; height: 84; radius: 16
            color: "#1a1030"; border.color: Theme.ink; border.width: Theme.outline
            Box {
                anchors.fill: parent; anchors.margins: 6; radius: 11
                color: "transparent"; border.color: Theme.cyan; border.width: 2; opacity: 0.6
            }
        }
        // Deck plinths and the mixer.
        Repeater {
            model: [136, 352]
            Box {
                required property int modelData
                x: modelData; y: 362; width: 132; height: 68; radius: 8
                color: "#4a4468"; border.color: Theme.ink; border.width: Theme.outline
            }
        }
        Box {
            objectName: "mixer"
            readonly property bool subject: true
            x: 274; y: 360; width: 72; height: 72; radius: 6
            color: "#2a2540"; border.color: Theme.ink; border.width: Theme.outline
            Repeater {
                model: 3
                Box {
                    required property int index
                    x: 10 + index * 20; y: 10; width: 12; height: 12; radius: 6
                    color: [Theme.cyan, Theme.amber, Theme.magenta][index]
                    border.color: Theme.ink; border.width: 2
                }
            }
            Box { x: 14; y: 52; width: 44; height: 6; radius: 3; color: "#14101f" }
        }
    }

    // Screen content: a spectrum on the beat, a video starting when the DJ points.
    Item {
        objectName: "videoScreen"
        readonly property bool subject: true
        x: 732; y: 80; width: 246; height: 114
        clip: true
        // Each band's share of the level, moved on by a beat at a time. Without a measured
        // level the beat alone drives the bars.
        readonly property var bands: [0.95, 0.8, 0.62, 0.84, 0.56, 0.72, 0.5, 0.66, 0.44, 0.34]
        readonly property real drive: booth.level < 0 ? 0.55 + 0.45 * booth.pulse
                                                      : booth.level * (0.8 + 0.2 * booth.pulse)
        Repeater {
            model: 10
            // Square bars: a plain rectangle changes height without a path drawn anew.
            Rectangle {
                required property int index
                readonly property real level: parent.bands[(index + booth.step) % 10] * parent.drive
                x: 9 + index * 23.5; width: 16
                height: 8 + 92 * level
                y: 106 - height
                color: index % 3 === 0 ? Theme.magenta : (index % 3 === 1 ? Theme.cyan : Theme.violet)
                opacity: booth.videoOn ? 0.15 : 0.85
            }
        }
        Rectangle {
            anchors.fill: parent
            visible: booth.videoOn
            opacity: 0.7 + booth.pulse * 0.3
            gradient: Gradient {
                GradientStop { position: 0; color: "#3a1670" }
                GradientStop { position: 1; color: "#0d4a70" }
            }
        }
        Text {
            visible: booth.videoOn
            anchors.centerIn: parent
            text: "\u25B6 VIDEO"
            color: Theme.cream
            font.family: Theme.font; font.pixelSize: 40; font.bold: true
            style: Text.Outline; styleColor: Theme.magenta
        }
    }

    // Woofers breathing with the beat.
    Repeater {
        model: [362, 482]
        Box {
            required property int modelData
            required property int index
            objectName: "woofer" + index
            readonly property bool subject: true
            x: 888 - width / 2 + 48; y: modelData - height / 2
            width: 86; height: width; radius: width / 2
            scale: 1 + booth.pulse * 0.09
            color: "#2e2648"; border.color: Theme.ink; border.width: Theme.outline
            Box {
                anchors.centerIn: parent
                width: parent.width * 0.42; height: width; radius: width / 2
                color: "#120c20"; border.color: Theme.cyan; border.width: 2
            }
        }
    }

    // Platters: a marker dot goes round, or back and forth while scratching.
    Repeater {
        model: [202, 418]
        Item {
            id: deck
            objectName: "deck" + index
            readonly property bool subject: true
            required property int modelData
            required property int index
            readonly property real angle: (booth.spin * (index ? 1.1 : 1) + (index ? 0 : booth.pose.scratch)) * Math.PI / 180
            x: modelData; y: 394
            Box {
                x: -56; y: -28; width: 112; height: 56; radius: 28
                color: "#151221"; border.color: Theme.ink; border.width: Theme.outline
                Box {
                    anchors.centerIn: parent; width: 78; height: 38; radius: 19
                    color: "transparent"; border.color: "#3a3456"; border.width: 2
                }
                Box {
                    anchors.centerIn: parent; width: 32; height: 16; radius: 8
                    color: deck.index ? Theme.cyan : (booth.pose.newLabel > 0.5 ? Theme.amber : Theme.magenta)
                }
            }
            Box {
                x: 40 * Math.cos(deck.angle) - 4; y: 19 * Math.sin(deck.angle) - 4
                width: 8; height: 8; radius: 4; color: Theme.cream
            }
            // Tone arm.
            Box {
                x: 44; y: -30; width: 6; height: 44; radius: 3
                rotation: 20; transformOrigin: Item.Top
                color: "#c9c6d8"; border.color: Theme.ink; border.width: 2
            }
        }
    }

    // Mixer level lights.
    Repeater {
        model: 2
        Column {
            required property int index
            x: 292 + index * 28; y: 384
            spacing: 2
            Repeater {
                model: 4
                Box {
                    required property int index
                    width: 10; height: 4; radius: 1
                    color: index === 0 ? Theme.magenta : (index === 1 ? Theme.amber : Theme.lime)
                    opacity: booth.pulse * 4 > (3 - index) ? 1 : 0.2
                }
            }
        }
    }
    Box {
        x: 290 + 16 + booth.pose.fader * 14; y: 406; width: 10; height: 14; radius: 2
        color: Theme.cream; border.color: Theme.ink; border.width: 2
    }

    // Snacks on the table, gone while in the DJ's hand.
    Box {
        objectName: "can"
        readonly property bool subject: true
        visible: booth.pose.can === 0
        x: 470; y: 352; width: 30; height: 50; radius: 6
        color: Theme.cyan; border.color: Theme.ink; border.width: Theme.outline
        Rectangle { x: 0; y: 16; width: 30; height: 12; color: Theme.magenta; opacity: 0.9 }
    }
    Box {
        objectName: "glass"
        readonly property bool subject: true
        visible: booth.pose.glass === 0
        x: 512; y: 374; width: 24; height: 28; radius: 4
        color: "#66e9f6ff"; border.color: Theme.ink; border.width: 3.5
        Box { x: 3; y: 9; width: 18; height: 15; radius: 3; color: Theme.amber }
    }
    // A lava lamp, its wax rising and falling slowly.
    Item {
        objectName: "lavaLamp"
        readonly property bool subject: true
        x: 552; y: 250; width: 40; height: 102
        readonly property real flow: 0.5 - 0.5 * Math.cos(2 * Math.PI * (booth.clock % 10400) / 10400)
        Blob {
            fill: "#3a2d5e"
            path: "M 8 0 L 32 0 L 36 14 L 4 14 Z M 6 86 L 34 86 L 40 102 L 0 102 Z"
        }
        Box {
            x: 4; y: 12; width: 32; height: 76; radius: 14
            color: "#5a1a6a"; border.color: Theme.ink; border.width: 3
            clip: true
            Box {
                x: 7; y: 48 - parent.parent.flow * 34; width: 16; height: 18; radius: 8
                color: Theme.amber
            }
            Box {
                x: 14; y: 14 + parent.parent.flow * 30; width: 11; height: 12; radius: 6
                color: Theme.magenta
            }
        }
    }
    Item {
        objectName: "chips"
        readonly property bool subject: true
        x: 606; y: 344
        Blob {
            fill: Theme.amber
            path: "M 4 64 L 0 8 Q 30 0 64 8 L 60 64 Z"
        }
        Text {
            x: 8; y: 26; text: "CHIPS"; color: Theme.ink
            font.family: Theme.font; font.pixelSize: 13; font.bold: true
        }
        Blob {
            fill: "#ffd54a"; strokeWidth: 2.5
            path: "M 10 6 Q 20 -8 30 4 M 28 4 Q 40 -10 52 6"
        }
    }

    // The DJ's logo on the front plate.
    Item {
        objectName: "logo"
        x: 244; y: 460; width: 152; height: 68
        Image {
            anchors.fill: parent
            visible: !booth.logoIsMovie
            source: booth.logoIsMovie ? "" : booth.logoSource
            fillMode: Image.PreserveAspectFit
            asynchronous: false
            smooth: true
        }
        Loader {
            anchors.fill: parent
            source: booth.logoIsMovie ? booth.logoSource : ""
        }
    }
}
