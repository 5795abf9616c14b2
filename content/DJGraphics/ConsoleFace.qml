import QtQuick
import "Theme.js" as Theme
import "faces"

// The options console's face: the title, four tabs, the labels of the native boxes the program
// lays over it, the tempo buttons and close. Places are the boxes' window places in twips less
// the host's offset (-15, 0), divided by 15.
Item {
    id: root
    width: 403
    height: 444

    property int tab: 1
    readonly property var tabs: [
        { command: "_level0.hairTab", label: "DJ" },
        { command: "_level0.skinTab", label: "PAGER" },
        { command: "_level0.clothesTab", label: "MUSIC" },
        { command: "_level0.bgTab", label: "OPTIONS" }]
    // The labels of the option boxes, beside each box (left, top in twips).
    readonly property var optionLabels: [
        { left: 630, top: 2520, text: "Fade songs into each other" },
        { left: 630, top: 2730, text: "Play transition clips" },
        { left: 630, top: 2940, text: "Leave out explicit lyrics" },
        { left: 630, top: 3150, text: "Show the song title on the stage" },
        { left: 630, top: 3360, text: "Keep the controller on top" },
        { left: 630, top: 4125, text: "Run the show on the second screen" },
        { left: 465, top: 5115, text: "Wave" },
        { left: 465, top: 5325, text: "Drink soda" },
        { left: 465, top: 5535, text: "Take a shot" },
        { left: 465, top: 5745, text: "Scratch" },
        { left: 465, top: 5955, text: "Zoom the camera" },
        { left: 2595, top: 5115, text: "Grab the next record" },
        { left: 2595, top: 5325, text: "Eat chips" },
        { left: 2595, top: 5535, text: "Point at the screen" },
        { left: 2595, top: 5745, text: "Shout-outs" }]
    readonly property var headings: [
        { tab: 1, text: "Saved DJs" }, { tab: 2, text: "Pager messages" },
        { tab: 3, text: "Music locations" }, { tab: 4, text: "The show" }]

    function place(twips) { return (twips + 15) / 15 }

    Panel { anchors.fill: parent }

    MouseArea {
        objectName: "drag"
        x: 0; y: 0; width: parent.width; height: 60
        onPressed: movie.command("swfDrag", "")
    }
    Text {
        objectName: "title"
        x: 20; y: 14
        text: movie.vars["strTitle"] ?? ""
        textFormat: Text.PlainText
        color: Theme.magenta
        font.family: Theme.font; font.pixelSize: 24; font.bold: true
        style: Text.Outline; styleColor: Theme.ink
    }
    Row {
        x: 20; y: 70; spacing: 6
        Repeater {
            model: root.tabs
            FaceControl {
                id: tabButton
                required property int index
                required property var modelData
                objectName: modelData.command
                width: 84; height: 28; radius: 8
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.label
                onActivated: {
                    root.tab = tabButton.index + 1
                    movie.command(tabButton.modelData.command, "")
                }
                color: root.tab === index + 1 ? Theme.magenta : Theme.panel
                border.color: Theme.ink; border.width: 2
                Text {
                    anchors.centerIn: parent
                    text: tabButton.modelData.label
                    color: Theme.cream
                    font.family: Theme.font; font.pixelSize: 12; font.bold: true
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: tabButton.activated()
                }
            }
        }
    }
    Rectangle { x: 20; y: 98; width: parent.width - 40; height: 3; color: Theme.magenta }

    Text {
        objectName: "heading"
        x: root.place(465); y: 112
        text: root.headings[root.tab - 1].text
        color: Theme.cyan
        font.family: Theme.font; font.pixelSize: 14; font.bold: true
    }

    // Tab 2: the box that switches the pager on.
    Text {
        visible: root.tab === 2
        x: root.place(4455) + 16; y: root.place(3060) - 15
        text: "Pager on"
        color: Theme.cream
        font.family: Theme.font; font.pixelSize: 10
    }

    // Tab 3: the tempo nudge around the native tempo box.
    Item {
        visible: root.tab === 3
        Text {
            x: root.place(4905) - 40; y: root.place(5205) - 26
            text: "Tempo"
            color: Theme.cream
            font.family: Theme.font; font.pixelSize: 10; font.bold: true
        }
        FaceButton {
            objectName: "swfTempoLess"; command: "swfTempoLess"
            x: root.place(4905) - 26; y: root.place(5205) - 1; width: 22; height: 20; label: "−"
            tip: "Tempo down"
        }
        FaceButton {
            objectName: "swfTempoMore"; command: "swfTempoMore"
            x: root.place(4905 + 435) + 4; y: root.place(5205) - 1; width: 22; height: 20; label: "+"
            tip: "Tempo up"
        }
    }

    // Tab 4: the labels of the option boxes.
    Item {
        visible: root.tab === 4
        Text {
            x: root.place(465); y: root.place(2520) - 22
            text: "Playback"; color: Theme.amber
            font.family: Theme.font; font.pixelSize: 11; font.bold: true
        }
        Text {
            x: root.place(465); y: root.place(5115) - 22
            text: "What the DJ may do"; color: Theme.amber
            font.family: Theme.font; font.pixelSize: 11; font.bold: true
        }
        Repeater {
            model: root.optionLabels
            Text {
                required property int index
                required property var modelData
                objectName: "option" + index
                x: root.place(modelData.left) + 16
                y: root.place(modelData.top)
                height: 16
                verticalAlignment: Text.AlignVCenter
                text: modelData.text
                color: Theme.cream
                font.family: Theme.font; font.pixelSize: 10
            }
        }
    }

    // Last in the document, so that Tab reaches it after the tabs and the tempo buttons.
    FaceButton {
        objectName: "swfClose"; command: "swfClose"
        x: parent.width - 40; y: 16; width: 24; height: 24; label: "✕"; textSize: 12
        tip: "Apply the settings and close"
        accent: "#ff3b3b"
    }
}
