import QtQuick
import "../Theme.js" as Theme
import "../stage"

// A vector logo: a lightning bolt and the word "VOLT".
Item {
    width: 152
    height: 68
    Blob { fill: Theme.lime; path: "M 36 2 L 12 38 L 30 38 L 22 66 L 54 24 L 36 24 L 46 2 Z" }
    Text {
        x: 62; y: 14
        text: "VOLT"
        color: Theme.lime
        font.family: Theme.font; font.pixelSize: 30; font.bold: true
        style: Text.Outline; styleColor: Theme.ink
    }
}
