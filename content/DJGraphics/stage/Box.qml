import QtQuick
import QtQuick.Shapes

// A rectangle drawn as a path, with the colour, radius and border of a Rectangle: the software
// painter keeps a Rectangle's rounded corners as small pictures, which blur when the camera
// zooms in, while a path is drawn anew at the size it is shown.
Shape {
    id: box
    component Border: QtObject {
        property color color: "black"
        property real width: 0
    }

    property real radius: 0
    property color color: "white"
    property Border border: Border {}
    property alias fillGradient: outline.fillGradient

    // A Rectangle's border lies inside it: the path runs along the middle of the border.
    readonly property real inset: border.width / 2
    readonly property real w: Math.max(0, width - border.width)
    readonly property real h: Math.max(0, height - border.width)
    readonly property real r: Math.max(0, Math.min(radius - inset, w / 2, h / 2))

    ShapePath {
        id: outline
        fillColor: box.color
        strokeColor: box.border.width > 0 ? box.border.color : "transparent"
        strokeWidth: box.border.width > 0 ? box.border.width : -1
        joinStyle: ShapePath.MiterJoin
        startX: box.inset + box.r; startY: box.inset
        PathLine { x: box.inset + box.w - box.r; y: box.inset }
        PathArc { x: box.inset + box.w; y: box.inset + box.r; radiusX: box.r; radiusY: box.r }
        PathLine { x: box.inset + box.w; y: box.inset + box.h - box.r }
        PathArc { x: box.inset + box.w - box.r; y: box.inset + box.h; radiusX: box.r; radiusY: box.r }
        PathLine { x: box.inset + box.r; y: box.inset + box.h }
        PathArc { x: box.inset; y: box.inset + box.h - box.r; radiusX: box.r; radiusY: box.r }
        PathLine { x: box.inset; y: box.inset + box.r }
        PathArc { x: box.inset + box.r; y: box.inset; radiusX: box.r; radiusY: box.r }
    }
}
