import QtQuick

// A 400 x 300 movie of four coloured quadrants that echoes every variable it is given into
// the variable "received" and sends a command on request.
Rectangle {
    width: 400
    height: 300
    color: "white"

    property real frameRate: 25
    property int frameCount: 10
    property int shownFrame: movie.frame

    Rectangle { x: 0; y: 0; width: 200; height: 150; color: "#ff0000" }
    Rectangle { x: 200; y: 0; width: 200; height: 150; color: "#00ff00" }
    Rectangle { x: 0; y: 150; width: 200; height: 150; color: "#0000ff" }
    Rectangle { x: 200; y: 150; width: 200; height: 150; color: "#ffff00" }

    Text {
        objectName: "recordText"
        text: movie.vars["_level0.recordText"] ?? ""
    }

    Connections {
        target: movie
        function onVariableChanged(name, value) {
            movie.setVariable("received", movie.variable("received") + name + "=" + value + "|")
            if (name === "sendCommand")
                movie.command(value, "a, b \"c\" ; d")
            else if (name === "stopTimeline")
                movie.stop()
        }
    }
}
