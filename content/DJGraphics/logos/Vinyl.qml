import QtQuick
import "../Theme.js" as Theme
import "../stage"

// A vector logo: a record and the word "VINYL".
Item {
    width: 152
    height: 68
    Box {
        x: 6; y: 6; width: 56; height: 56; radius: 28
        color: "#17122a"; border.color: Theme.cyan; border.width: 3
        Box { anchors.centerIn: parent; width: 20; height: 20; radius: 10; color: Theme.magenta }
    }
    Text {
        x: 68; y: 16
        text: "VINYL"
        color: Theme.cyan
        font.family: Theme.font; font.pixelSize: 26; font.bold: true
        style: Text.Outline; styleColor: Theme.ink
    }
}
