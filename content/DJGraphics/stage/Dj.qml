import QtQuick
import "../Theme.js" as Theme
import "Paths.js" as Paths

// The DJ behind the booth: torso, clothes, neck and head. The arms live in Arms.qml, in front
// of the booth. `look` holds the record's thirteen values, `pose` the animated posture.
Item {
    id: dj
    width: 300
    height: 300

    required property var look
    required property QtObject pose
    // Lags behind the head so that hair and cable swing after a move: a loose spring, moved
    // on the stage's steps (`clock`, ms) like everything else the DJ does.
    property real clock: 0
    property real sway: 0
    property real swaySpeed: 0
    property real swayAt: 0
    onClockChanged: {
        var left = Math.min(clock - swayAt, 200)
        swayAt = clock
        if (left <= 0) return
        var x = sway, v = swaySpeed
        for (; left > 0; left -= 10) {
            var dt = Math.min(left, 10) / 1000
            v += (160 * (pose.headTilt - x) - 3.5 * v) * dt
            x += v * dt
        }
        if (Math.abs(pose.headTilt - x) < 0.1 && Math.abs(v) < 0.5) {
            x = pose.headTilt
            v = 0
        }
        swaySpeed = v
        sway = x
    }

    readonly property color skin: Theme.rgb(look.skinColor)
    readonly property color hair: Theme.rgb(look.hairColor)
    readonly property color shirt: Theme.rgb(look.shirtColor)
    readonly property color sleeve: Theme.rgb(look.sleeveColor)
    readonly property color beard: Theme.rgb(look.beardColor)
    readonly property color skinShade: Theme.shade(look.skinColor, 0.8)
    readonly property int clothes: look.clothesStyle
    readonly property int hairStyle: look.hairStyle

    transform: [
        Scale { origin.x: 150; origin.y: 300; yScale: dj.pose.squash; xScale: 2 - dj.pose.squash },
        Rotation { origin.x: 150; origin.y: 330; angle: dj.pose.lean },
        Translate { x: dj.pose.bodyX; y: dj.pose.bodyY }
    ]

    // Hood behind the neck.
    Blob {
        visible: dj.clothes === 1
        fill: Theme.shade(dj.look.shirtColor, 0.72)
        path: "M 96 200 Q 98 160 150 158 Q 202 160 204 200 Z"
    }
    Box {
        x: 128; y: 160; width: 44; height: 44; radius: 10
        color: dj.skinShade
        border.color: Theme.ink; border.width: Theme.outline
    }

    Item {
        id: torso
        y: -dj.pose.shoulders * 0.5
        Blob {
            fill: dj.shirt
            path: "M 68 216 Q 72 190 112 184 L 188 184 Q 228 190 232 216 L 244 336 L 56 336 Z"
        }
        // Tank top: bare shoulders and trimmed holes.
        Blob {
            visible: dj.clothes === 2
            fill: dj.skin
            path: "M 68 216 Q 72 190 112 184 L 116 184 Q 104 214 102 262 L 70 246 Z"
        }
        Blob {
            visible: dj.clothes === 2
            fill: dj.skin
            path: "M 232 216 Q 228 190 188 184 L 184 184 Q 196 214 198 262 L 230 246 Z"
        }
        Blob {
            visible: dj.clothes === 2
            stroke: dj.sleeve; strokeWidth: 7
            path: "M 116 186 Q 104 214 102 262 M 184 186 Q 196 214 198 262 M 116 186 Q 150 232 184 186"
        }
        // Open jacket over the shirt.
        Blob {
            visible: dj.clothes === 3
            fill: dj.sleeve
            path: "M 68 216 Q 72 190 112 184 L 128 184 L 142 248 L 132 336 L 56 336 Z"
        }
        Blob {
            visible: dj.clothes === 3
            fill: dj.sleeve
            path: "M 232 216 Q 228 190 188 184 L 172 184 L 158 248 L 168 336 L 244 336 Z"
        }
        Blob {
            visible: dj.clothes === 3
            fill: Theme.shade(dj.look.sleeveColor, 0.75)
            path: "M 128 184 L 120 214 L 136 222 L 142 248 Z M 172 184 L 180 214 L 164 222 L 158 248 Z"
        }
        // Baseball tee: raglan sleeves in the sleeve colour.
        Blob {
            visible: dj.clothes === 4
            fill: dj.sleeve
            path: "M 68 216 Q 72 190 112 184 L 122 184 L 98 246 L 70 246 Z M 232 216 Q 228 190 188 184 L 178 184 L 202 246 L 230 246 Z"
        }
        // Track jacket: stand collar, zip and side stripes.
        Blob {
            visible: dj.clothes === 5
            stroke: Theme.cream; strokeWidth: 5
            path: "M 84 236 L 76 336 M 216 236 L 224 336"
        }
        Blob {
            visible: dj.clothes === 5
            stroke: Theme.shade(dj.look.shirtColor, 0.55); strokeWidth: 3
            path: "M 150 204 L 150 336"
        }
        Blob {
            visible: dj.clothes === 5
            fill: Theme.shade(dj.look.shirtColor, 0.8)
            path: "M 116 180 L 118 200 Q 150 212 182 200 L 184 180 Q 150 192 116 180 Z"
        }
        // Crew collar of the tees.
        Blob {
            visible: dj.clothes === 0 || dj.clothes === 4
            stroke: Theme.shade(dj.look.shirtColor, 0.65); strokeWidth: 7
            path: "M 120 186 Q 150 214 180 186"
        }
        // Hoodie pocket and strings.
        Blob {
            visible: dj.clothes === 1
            fill: Theme.shade(dj.look.shirtColor, 0.85)
            path: "M 98 300 L 112 270 L 188 270 L 202 300 Z"
        }
        Blob {
            visible: dj.clothes === 1
            stroke: Theme.cream; strokeWidth: 3
            path: "M 136 196 Q 130 220 134 240 M 164 196 Q 170 220 166 240"
        }
        Text {
            objectName: "jerseyNumber"
            x: dj.clothes === 3 ? 150 - width / 2 : (dj.clothes === 1 ? 204 - width : 150 - width / 2)
            y: dj.clothes === 1 ? 208 : 212
            text: String(dj.look.jerseyNumber)
            font.family: Theme.font
            font.pixelSize: dj.clothes === 2 ? 44 : (dj.clothes === 3 || dj.clothes === 1 ? 24 : 36)
            font.bold: true
            color: Theme.textOn(dj.look.shirtColor)
            style: Text.Outline
            styleColor: Theme.ink
        }
    }

    // Headphone cable: from the left cup down over the chest, swinging behind the head.
    Blob {
        readonly property real ex: 88 + 70 * Math.sin(dj.pose.headTilt * Math.PI / 180)
        readonly property real ey: 150 + dj.pose.headNod
        stroke: Theme.ink; strokeWidth: 4
        path: "M " + ex + " " + ey + " Q " + (72 - dj.sway * 2.5) + " " + (240 + Math.abs(dj.sway))
              + " 118 330"
    }

    Item {
        id: head
        objectName: "head"
        x: 85; y: 45 + dj.pose.headNod - dj.pose.shoulders * 0.3
        width: 130; height: 140
        transformOrigin: Item.Bottom
        rotation: dj.pose.headTilt

        // Eyes to chin: what a close shot must hold to show his face.
        Item {
            objectName: "face"
            readonly property bool subject: true
            x: 10; y: 62; width: 110; height: 78
        }

        // Hair behind the face: the long style and the afro.
        Item {
            id: backHair
            x: 65; y: 20
            rotation: (dj.sway - dj.pose.headTilt) * 0.8
            Blob {
                x: -65; y: -20
                visible: dj.hairStyle === 3
                fill: dj.hair
                path: "M -12 160 Q -18 40 18 8 Q 65 -22 112 8 Q 148 40 142 160 Q 120 170 110 150 L 20 150 Q 8 170 -12 160 Z"
            }
            Blob {
                x: -65; y: -20
                visible: dj.hairStyle === 5
                fill: dj.hair
                path: Paths.cloud(65, 44, 86, 76, 14, 0.12)
            }
        }

        // Ears.
        Box {
            x: -12; y: 60; width: 26; height: 34; radius: 13
            color: dj.skin; border.color: Theme.ink; border.width: Theme.outline
        }
        Box {
            x: 116; y: 60; width: 26; height: 34; radius: 13
            color: dj.skin; border.color: Theme.ink; border.width: Theme.outline
        }
        // The face.
        Box {
            width: 130; height: 140; radius: 62
            color: dj.skin; border.color: Theme.ink; border.width: Theme.outline
        }
        Box {
            x: 14; y: 92; width: 20; height: 12; radius: 6
            color: Theme.magenta; opacity: 0.28
        }
        Box {
            x: 96; y: 92; width: 20; height: 12; radius: 6
            color: Theme.magenta; opacity: 0.28
        }

        // Beards, under the mouth.
        Blob {
            visible: dj.look.beardStyle === 1
            fill: dj.beard; stroke: "transparent"; opacity: 0.35
            path: "M 6 88 Q 10 146 65 148 Q 120 146 124 88 Q 112 126 88 122 Q 65 116 42 122 Q 18 126 6 88 Z"
        }
        Blob {
            visible: dj.look.beardStyle === 2 || dj.look.beardStyle === 3
            fill: dj.beard
            path: "M 38 110 Q 50 98 65 104 Q 80 98 92 110 Q 98 120 86 116 Q 76 110 65 112 Q 54 110 44 116 Q 32 120 38 110 Z"
        }
        Blob {
            visible: dj.look.beardStyle === 3
            fill: dj.beard
            path: "M 50 128 Q 65 134 80 128 L 82 142 Q 65 162 48 142 Z"
        }
        Blob {
            visible: dj.look.beardStyle === 4
            fill: dj.beard
            path: "M 2 76 Q 4 152 65 154 Q 126 152 128 76 L 118 76 Q 114 136 65 140 Q 16 136 12 76 Z"
        }
        Blob {
            visible: dj.look.beardStyle === 5
            fill: dj.beard
            path: "M 0 74 Q -4 176 65 184 Q 134 176 130 74 Q 120 110 100 112 Q 65 100 30 112 Q 10 110 0 74 Z"
        }

        // Nose.
        Box {
            x: 55; y: 84; width: 22; height: 18; radius: 9
            color: dj.skinShade; border.color: Theme.ink; border.width: 3
        }

        // Mouth: a smile when closed, an open mouth when talking, chewing or shouting.
        Blob {
            visible: dj.pose.mouthOpen < 0.12
            stroke: Theme.ink; strokeWidth: 4.5
            path: "M 46 " + (118 - dj.pose.smile * 2) + " Q 65 " + (118 + dj.pose.smile * 12) + " 84 "
                  + (118 - dj.pose.smile * 2)
        }
        Box {
            visible: dj.pose.mouthOpen >= 0.12
            x: 65 - width / 2; y: 110
            width: 24 + dj.pose.mouthOpen * 8; height: 6 + dj.pose.mouthOpen * 22
            radius: width / 2
            color: "#5c0f2e"; border.color: Theme.ink; border.width: 3.5
            Box {
                x: 5; width: parent.width - 10; y: parent.height * 0.55
                height: parent.height * 0.35; radius: height / 2
                color: "#ff6f8e"
                visible: parent.height > 14
            }
        }

        // Eyes (open, blinking, or happy arcs).
        Repeater {
            model: [28, 76]
            Item {
                required property int modelData
                x: modelData; y: 54
                width: 28; height: 32
                Box {
                    anchors.fill: parent
                    visible: dj.pose.happy < 0.5
                    radius: 14
                    color: "white"; border.color: Theme.ink; border.width: 3.5
                    transform: Scale { origin.y: 16; yScale: 1 - 0.9 * dj.pose.blink }
                    Box {
                        x: 6 + dj.pose.lookX * 5; y: 8 + dj.pose.lookY * 6
                        width: 16; height: 16; radius: 8
                        color: Theme.rgb(dj.look.eyeColor)
                        Box { x: 4; y: 4; width: 8; height: 8; radius: 4; color: Theme.ink }
                        Box { x: 9; y: 3; width: 4; height: 4; radius: 2; color: "white" }
                    }
                }
                Blob {
                    visible: dj.pose.happy >= 0.5
                    strokeWidth: 4.5
                    path: "M 3 20 Q 14 4 25 20"
                }
                // Brows.
                Box {
                    x: 1; y: -12 - dj.pose.brow * 6
                    width: 26; height: 7; radius: 3.5
                    color: Theme.shade(dj.look.hairColor, 0.7)
                    border.color: Theme.ink; border.width: 2
                    rotation: (parent.modelData < 50 ? 1 : -1) * dj.pose.brow * -10
                }
            }
        }

        // Glasses.
        Blob {
            visible: dj.look.glassesStyle === 1
            stroke: Theme.ink; strokeWidth: 4
            path: Paths.cloud(42, 70, 19, 19, 12, 0) + " " + Paths.cloud(90, 70, 19, 19, 12, 0)
                  + " M 61 68 Q 66 62 71 68 M 23 66 L 4 62 M 109 66 L 126 62"
        }
        Item {
            visible: dj.look.glassesStyle === 2
            Box {
                x: 22; y: 54; width: 40; height: 30; radius: 6
                color: "#3324e2ff"; border.color: Theme.ink; border.width: 6
            }
            Box {
                x: 68; y: 54; width: 40; height: 30; radius: 6
                color: "#3324e2ff"; border.color: Theme.ink; border.width: 6
            }
            Rectangle { x: 58; y: 62; width: 14; height: 5; color: Theme.ink }
        }
        Item {
            visible: dj.look.glassesStyle === 3
            Blob {
                fill: "#17122a"
                path: "M 12 56 L 118 56 Q 120 82 104 90 Q 84 94 74 76 L 56 76 Q 46 94 26 90 Q 10 82 12 56 Z"
            }
            Blob {
                stroke: Theme.cyan; strokeWidth: 3; opacity: 0.9
                path: "M 22 64 L 40 64 M 80 64 L 98 64"
            }
            Blob {
                stroke: Theme.magenta; strokeWidth: 3; opacity: 0.8
                path: "M 26 72 L 34 72 M 84 72 L 92 72"
            }
        }

        // Hair in front.
        Item {
            x: 65; y: 20
            rotation: (dj.sway - dj.pose.headTilt) * 0.5
            Item {
                x: -65; y: -20
                Blob {
                    visible: dj.hairStyle === 1
                    fill: dj.hair
                    path: "M 4 62 L -2 30 L 18 24 L 12 -2 L 36 10 L 42 -16 L 62 4 L 78 -18 L 88 6 L 110 -8 L 110 16 L 134 14 L 124 36 L 128 62 Q 116 36 65 32 Q 14 36 4 62 Z"
                }
                Blob {
                    visible: dj.hairStyle === 2
                    fill: dj.hair; stroke: "transparent"; opacity: 0.45
                    path: "M 4 56 Q 6 4 65 0 Q 124 4 126 56 Q 110 30 65 28 Q 20 30 4 56 Z"
                }
                Blob {
                    visible: dj.hairStyle === 2
                    fill: dj.hair
                    path: "M 48 32 L 40 -6 L 54 -2 L 54 -32 L 68 -8 L 76 -36 L 82 -6 L 94 -12 L 86 32 Q 66 38 48 32 Z"
                }
                Blob {
                    visible: dj.hairStyle === 3
                    fill: dj.hair
                    path: "M 0 70 Q 0 2 65 -2 Q 130 2 130 70 Q 112 40 84 26 Q 60 50 0 70 Z"
                }
                Blob {
                    visible: dj.hairStyle === 4
                    fill: dj.hair
                    path: "M 2 64 Q -2 14 38 4 Q 28 -30 82 -32 Q 136 -28 122 8 Q 134 24 128 64 Q 114 30 70 32 Q 18 32 2 64 Z"
                }
                Blob {
                    visible: dj.hairStyle === 4
                    stroke: Theme.shade(dj.look.hairColor, 0.6); strokeWidth: 3
                    path: "M 48 0 Q 70 -24 108 -12 M 54 14 Q 80 -6 114 4"
                }
                Blob {
                    visible: dj.hairStyle === 5
                    fill: dj.hair; stroke: "transparent"
                    path: "M 4 52 Q 10 6 65 4 Q 120 6 126 52 Q 100 26 65 26 Q 30 26 4 52 Z"
                }
                Blob {
                    visible: dj.hairStyle < 1 || dj.hairStyle > 5
                    fill: dj.hair; stroke: "transparent"; opacity: 0.4
                    path: "M 6 52 Q 8 4 65 2 Q 122 4 124 52 Q 108 26 65 24 Q 22 26 6 52 Z"
                }
            }
        }

        // Headphones: the band sits on top of whatever hair there is.
        Item {
            readonly property real band: dj.hairStyle === 5 ? -46 : (dj.hairStyle === 4 ? -22
                                        : (dj.hairStyle === 1 ? -14 : -6))
            Blob {
                stroke: Theme.ink; strokeWidth: 14
                path: "M -8 74 Q -8 " + parent.band + " 65 " + parent.band + " Q 138 " + parent.band
                      + " 138 74"
            }
            Blob {
                stroke: "#3a3358"; strokeWidth: 6
                path: "M -8 74 Q -8 " + parent.band + " 65 " + parent.band + " Q 138 " + parent.band
                      + " 138 74"
            }
            Box {
                x: -24; y: 52; width: 28; height: 48; radius: 12
                color: Theme.magenta; border.color: Theme.ink; border.width: Theme.outline
                Box { x: 6; y: 8; width: 6; height: 30; radius: 3; color: "#ffc2e4" }
            }
            Box {
                x: 126; y: 52; width: 28; height: 48; radius: 12
                color: Theme.magenta; border.color: Theme.ink; border.width: Theme.outline
                Box { x: 16; y: 8; width: 6; height: 30; radius: 3; color: "#ffc2e4" }
            }
        }
    }
}
