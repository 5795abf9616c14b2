import QtQuick

// A still movie of one frame that shows the variable "caption".
Rectangle {
    width: 200
    height: 100
    color: "#202040"

    Text {
        objectName: "caption"
        text: movie.vars["caption"] ?? ""
        color: "white"
    }
}
