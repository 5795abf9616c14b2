import QtQuick
import QtQuick.Shapes
import "../Theme.js" as Theme

// One outlined vector shape from an SVG path, the brick of every drawing of the stage.
Shape {
    id: blob
    property alias path: svg.path
    property color fill: "transparent"
    property color stroke: Theme.ink
    property real strokeWidth: Theme.outline
    property int cap: ShapePath.RoundCap

    ShapePath {
        fillColor: blob.fill
        strokeColor: blob.stroke
        strokeWidth: blob.strokeWidth
        fillRule: ShapePath.WindingFill
        joinStyle: ShapePath.RoundJoin
        capStyle: blob.cap
        PathSvg { id: svg }
    }
}
