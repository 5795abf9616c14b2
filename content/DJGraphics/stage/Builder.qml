import QtQuick
import "../Theme.js" as Theme
import "DjRecord.js" as DjRecord

// The DJ builder: one row per value of the record. Every change shows at once on the DJ beside
// the panel.
Rectangle {
    id: panel
    width: 420
    height: 515
    radius: 18
    color: Theme.panel
    border.color: Theme.ink
    border.width: 5

    property var dj: DjRecord.copy(DjRecord.fallback)
    property var backgrounds: []
    property var logos: []

    signal edited(string field)
    signal browsed(string what)
    signal saveClicked()
    signal doneClicked()

    function begin(look) { dj = DjRecord.copy(look) }

    function set(field, value) {
        var next = DjRecord.copy(dj)
        next[field] = value
        dj = next
        edited(field)
    }

    function baseName(path) {
        var name = String(path).split("/").pop()
        return name.replace(/\.(swf|qml|png|svg|jpg)$/i, "")
    }

    readonly property var hairColours: [0x1b1b1b, 0x4a2c17, 0x72433b, 0x9c3d1c, 0x996600, 0xf2c94c, 0x666666, 0xe8e8f0, 0xff2e9a, 0x24e2ff]
    readonly property var eyeColours: [0x000000, 0x003399, 0x339966, 0x663300, 0x5c3b99, 0x00a3c4, 0x8a8a8a, 0x5c3b37, 0xff2e9a, 0x24e2ff]
    readonly property var skinColours: [0xffe0c4, 0xffcc66, 0xf1b98c, 0xcc9966, 0xa86b3c, 0x996633, 0x6b4226, 0x4a2c1a, 0x8cd47e, 0x9a8cff]
    readonly property var clubColours: [0xff0000, 0x006600, 0xcccccc, 0x1b1b1b, 0xff2e9a, 0x24e2ff, 0xffb21f, 0x8a4dff, 0xb4ff3c, 0xffffff]

    readonly property var rows: [
        { field: "hairColor", label: "Hair colour", colours: hairColours },
        { field: "hairStyle", label: "Hair", names: ["Shaved", "Spiky", "Mohawk", "Long", "Quiff", "Afro"] },
        { field: "eyeColor", label: "Eyes", colours: eyeColours },
        { field: "glassesStyle", label: "Glasses", names: ["None", "Round", "Square", "Shades"] },
        { field: "clothesStyle", label: "Clothes", names: ["T-shirt", "Hoodie", "Jersey", "Jacket", "Baseball", "Track top"] },
        { field: "logoIndex", label: "Logo", first: -1 },
        { field: "beardStyle", label: "Beard", names: ["None", "Stubble", "Moustache", "Goatee", "Chinstrap", "Full beard"] },
        { field: "beardColor", label: "Beard colour", colours: hairColours },
        { field: "backgroundIndex", label: "Background", first: 0 },
        { field: "shirtColor", label: "Shirt", colours: clubColours },
        { field: "skinColor", label: "Skin", colours: skinColours },
        { field: "sleeveColor", label: "Sleeves", colours: clubColours },
        { field: "jerseyNumber", label: "Number", number: true }
    ]

    function choices(row) {
        if (row.names) return row.names
        if (row.field === "logoIndex") return ["None"].concat(logos.map(baseName))
        return ["Random"].concat(backgrounds.slice(1).map(baseName))
    }

    function step(row, by) {
        var value = dj[row.field]
        if (row.number) {
            set(row.field, (value + by + 100) % 100)
            return
        }
        var first = row.first ?? 0
        var count = choices(row).length
        var next = first + (((value - first + by) % count) + count) % count
        set(row.field, next)
        if (row.field === "backgroundIndex") browsed("swfBackgrounds")
        else if (row.field === "logoIndex") browsed("swfLogo")
    }

    Text {
        x: 20; y: 10
        text: "BUILD YOUR DJ"
        color: Theme.cyan
        font.family: Theme.font; font.pixelSize: 22; font.bold: true
        style: Text.Outline; styleColor: Theme.ink
    }
    Rectangle { x: 20; y: 40; width: 380; height: 3; radius: 1.5; color: Theme.magenta }

    component Button: Rectangle {
        id: button
        property string label
        property color tint: Theme.panelLight
        signal clicked()
        radius: 8
        color: area.pressed ? Qt.lighter(tint, 1.4) : tint
        border.color: Theme.ink; border.width: 3
        Text {
            anchors.centerIn: parent
            text: button.label
            color: Theme.cream
            font.family: Theme.font; font.pixelSize: 14; font.bold: true
        }
        MouseArea { id: area; anchors.fill: parent; onClicked: button.clicked() }
    }

    Column {
        x: 14; y: 50
        spacing: 2
        Repeater {
            model: panel.rows
            Item {
                id: row
                required property var modelData
                width: 392; height: 30
                Text {
                    y: 6; width: 110
                    text: row.modelData.label
                    color: Theme.cream
                    font.family: Theme.font; font.pixelSize: 13; font.bold: true
                }
                Row {
                    x: 110; y: 3
                    spacing: 6
                    visible: row.modelData.colours !== undefined
                    Repeater {
                        model: row.modelData.colours ?? []
                        Rectangle {
                            required property int index
                            required property int modelData
                            objectName: row.modelData.field + ".swatch" + index
                            width: 22; height: 22; radius: 6
                            color: Theme.rgb(modelData)
                            border.color: panel.dj[row.modelData.field] === modelData ? Theme.cream : Theme.ink
                            border.width: panel.dj[row.modelData.field] === modelData ? 4 : 2
                            MouseArea { anchors.fill: parent; onClicked: panel.set(row.modelData.field, parent.modelData) }
                        }
                    }
                }
                Item {
                    x: 110; y: 1
                    visible: row.modelData.colours === undefined
                    width: 276; height: 28
                    Button {
                        objectName: row.modelData.field + ".prev"
                        width: 34; height: 26; label: row.modelData.number ? "\u2212" : "\u25C0"
                        onClicked: panel.step(row.modelData, -1)
                    }
                    Text {
                        x: 40; width: 196; height: 26
                        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                        text: {
                            var value = panel.dj[row.modelData.field]
                            if (row.modelData.number) return String(value)
                            var names = panel.choices(row.modelData)
                            var i = value - (row.modelData.first ?? 0)
                            return i >= 0 && i < names.length ? names[i] : String(value)
                        }
                        elide: Text.ElideRight
                        color: Theme.amber
                        font.family: Theme.font; font.pixelSize: 14; font.bold: true
                    }
                    Button {
                        objectName: row.modelData.field + ".next"
                        x: 242; width: 34; height: 26; label: row.modelData.number ? "+" : "\u25B6"
                        onClicked: panel.step(row.modelData, 1)
                    }
                }
            }
        }
    }

    Button {
        objectName: "save"
        x: 20; y: 466; width: 180; height: 36
        label: "SAVE AS PROFILE"
        tint: "#7a1a5a"
        onClicked: panel.saveClicked()
    }
    Button {
        objectName: "done"
        x: 220; y: 466; width: 180; height: 36
        label: "DONE"
        tint: "#145a6a"
        onClicked: panel.doneClicked()
    }
}
