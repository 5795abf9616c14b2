import QtQuick
import "../Theme.js" as Theme
import "../stage"
import "../stage/Paths.js" as Paths

// A vector logo: a star and the word "STAR".
Item {
    width: 152
    height: 68
    Blob { fill: Theme.amber; path: Paths.star(34, 34, 30, 13, 5) }
    Text {
        x: 66; y: 14
        text: "STAR"
        color: Theme.magenta
        font.family: Theme.font; font.pixelSize: 30; font.bold: true
        style: Text.Outline; styleColor: Theme.ink
    }
}
