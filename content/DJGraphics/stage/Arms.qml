import QtQuick
import QtQuick.Shapes
import "../Theme.js" as Theme
import "Paths.js" as Paths

// The DJ's arms and what his hands hold, drawn in front of the booth; placed and moved exactly
// like Dj.qml.
Item {
    id: arms
    width: 300
    height: 300

    required property var look
    required property QtObject pose
    property string recordText: ""
    property string pagerText: ""
    property string word: ""

    readonly property color skin: Theme.rgb(look.skinColor)
    readonly property color sleeve: Theme.rgb(look.sleeveColor)
    // How far down the arm the sleeve reaches: 2 whole arm, 1 upper arm, 0 bare.
    readonly property int sleeveLength: [1, 2, 0, 2, 1, 2][look.clothesStyle] ?? 1

    transform: [
        Scale { origin.x: 150; origin.y: 300; yScale: arms.pose.squash; xScale: 2 - arms.pose.squash },
        Rotation { origin.x: 150; origin.y: 330; angle: arms.pose.lean },
        Translate { x: arms.pose.bodyX; y: arms.pose.bodyY }
    ]

    component Arm: Item {
        id: arm
        property real upper: 0
        property real lower: 0
        property real wrist: 0
        property bool pointing: false
        property bool open: false
        property string side
        default property alias held: holder.data
        y: 200 - arms.pose.shoulders * 1.2
        rotation: upper

        Box {
            x: -15; y: -14; width: 30; height: 76; radius: 15
            color: arms.sleeveLength > 0 ? arms.sleeve : arms.skin
            border.color: Theme.ink; border.width: Theme.outline
        }
        Item {
            y: 58
            rotation: arm.lower
            Box {
                x: -13; y: -10; width: 26; height: 70; radius: 13
                color: arms.sleeveLength > 1 ? arms.sleeve : arms.skin
                border.color: Theme.ink; border.width: Theme.outline
            }
            Box {
                visible: arms.sleeveLength > 1
                x: -14; y: 46; width: 28; height: 10; radius: 4
                color: Theme.shade(arms.look.sleeveColor, 0.7)
                border.color: Theme.ink; border.width: 3
            }
            Item {
                objectName: arm.side + "Hand"
                y: 62
                rotation: arm.wrist
                Box {
                    visible: arm.pointing
                    x: -5; y: 4; width: 10; height: 32; radius: 5
                    color: arms.skin; border.color: Theme.ink; border.width: 3
                }
                Repeater {
                    model: arm.open ? [-16, -6, 4] : []
                    Box {
                        required property int modelData
                        x: modelData; y: 6; width: 10; height: 24; radius: 5
                        rotation: modelData * 1.5
                        color: arms.skin; border.color: Theme.ink; border.width: 3
                    }
                }
                Box {
                    x: -17; y: -14; width: 34; height: 32; radius: 16
                    color: arms.skin; border.color: Theme.ink; border.width: Theme.outline
                }
                // Held things stay upright whatever the arm does.
                Item {
                    id: holder
                    rotation: -(arm.upper + arm.lower + arm.wrist)
                }
            }
        }
    }

    Arm {
        id: left
        side: "left"
        x: 88
        upper: arms.pose.lA1
        lower: arms.pose.lA2
        wrist: arms.pose.lW

        // Microphone.
        Item {
            objectName: "mic"
            visible: arms.pose.mic > 0
            scale: arms.pose.mic
            rotation: 40
            Box {
                x: -7; y: -10; width: 14; height: 30; radius: 5
                color: "#2b2b3a"; border.color: Theme.ink; border.width: 3
            }
            Box {
                x: -14; y: -34; width: 28; height: 28; radius: 14
                color: "#c9c6d8"; border.color: Theme.ink; border.width: 3.5
                Box { x: 5; y: 5; width: 8; height: 8; radius: 4; color: "white" }
            }
            Rectangle { x: -9; y: 6; width: 18; height: 5; color: Theme.cyan }
        }
        // The next record's sleeve.
        Item {
            objectName: "recordSleeve"
            visible: arms.pose.sleeve > 0
            scale: arms.pose.sleeve
            Box {
                x: -74; y: -128; width: 128; height: 128; radius: 6
                fillGradient: LinearGradient {
                    x2: 0; y2: 128
                    GradientStop { position: 0; color: Theme.violet }
                    GradientStop { position: 1; color: Theme.magenta }
                }
                border.color: Theme.ink; border.width: Theme.outline
                Box {
                    x: 64; y: 8; width: 56; height: 56; radius: 28
                    color: "#17122a"; border.color: Theme.ink; border.width: 2
                    Box { anchors.centerIn: parent; width: 18; height: 18; radius: 9; color: Theme.amber }
                }
                Text {
                    objectName: "recordText"
                    x: 8; y: 56; width: 112; height: 66
                    text: arms.recordText.replace(/\r\n?/g, "\n")
                    textFormat: Text.PlainText
                    color: Theme.cream
                    font.family: Theme.font; font.pixelSize: 13; font.bold: true
                    wrapMode: Text.Wrap; elide: Text.ElideRight
                    maximumLineCount: 4
                    fontSizeMode: Text.Fit; minimumPixelSize: 8
                    verticalAlignment: Text.AlignBottom
                    style: Text.Outline; styleColor: Theme.ink
                }
            }
        }
        // Pager.
        Item {
            objectName: "pager"
            visible: arms.pose.pager > 0
            scale: arms.pose.pager
            x: arms.pose.buzz
            Box {
                x: -128; y: -74; width: 172; height: 86; radius: 14
                color: "#2d2a40"; border.color: Theme.ink; border.width: Theme.outline
                Box {
                    x: 10; y: 10; width: 152; height: 52; radius: 5
                    color: "#a9f06a"; border.color: Theme.ink; border.width: 3
                    clip: true
                    Text {
                        objectName: "pagerText"
                        x: 6; y: 3; width: 140; height: 46
                        text: arms.pagerText
                        textFormat: Text.PlainText
                        color: "#14310a"
                        font.family: Theme.font; font.pixelSize: 13; font.bold: true
                        wrapMode: Text.WrapAtWordBoundaryOrAnywhere; elide: Text.ElideRight
                        maximumLineCount: 3
                    }
                }
                Box { x: 16; y: 68; width: 22; height: 10; radius: 5; color: Theme.cyan }
                Box { x: 46; y: 68; width: 22; height: 10; radius: 5; color: Theme.magenta }
            }
        }
    }

    Arm {
        id: right
        side: "right"
        x: 212
        upper: arms.pose.rA1
        lower: arms.pose.rA2
        wrist: arms.pose.rW
        pointing: arms.pose.point > 0.5
        open: arms.pose.openHand > 0.5

        // Soda can.
        Item {
            visible: arms.pose.can > 0
            Box {
                x: -16; y: -40; width: 32; height: 54; radius: 6
                rotation: arms.pose.canTilt
                color: Theme.cyan; border.color: Theme.ink; border.width: Theme.outline
                Rectangle { x: 0; y: 18; width: 32; height: 12; color: Theme.magenta; opacity: 0.9 }
                Box { x: 4; y: -4; width: 24; height: 8; radius: 3; color: "#c9c6d8"; border.color: Theme.ink; border.width: 2 }
            }
        }
        // Shot glass.
        Item {
            visible: arms.pose.glass > 0
            Box {
                x: -13; y: -34; width: 26; height: 30; radius: 4
                rotation: arms.pose.canTilt
                color: "#66e9f6ff"; border.color: Theme.ink; border.width: 3.5
                Box {
                    x: 3; y: 10; width: 20; height: 16 * (1 - arms.pose.drunk); radius: 3
                    color: Theme.amber
                }
            }
        }
        // A chip.
        Box {
            visible: arms.pose.chip > 0
            x: -10; y: -30; width: 22; height: 16; radius: 8
            rotation: 20
            color: "#ffd54a"; border.color: Theme.ink; border.width: 3
        }
    }

    // A comic burst above the head for the scenes that say something.
    Item {
        objectName: "word"
        visible: arms.pose.word > 0.05 && arms.word !== ""
        x: 300; y: 58
        scale: arms.pose.word
        Blob {
            x: -88; y: -50
            fill: Theme.amber
            path: Paths.star(88, 50, 88, 66, 15, 0.58)
        }
        Text {
            x: -62; y: -20; width: 124; height: 40
            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.Fit; minimumPixelSize: 12
            text: arms.word
            textFormat: Text.PlainText
            color: Theme.ink
            font.family: Theme.font; font.pixelSize: 24; font.bold: true
        }
    }
}
