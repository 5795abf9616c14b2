.pragma library

// The look every movie shares: a night-club palette and one font. Constants only: one instance
// serves every movie of the program.

var font = "DejaVu Sans"

var ink = "#1b1030"          // the bold outline of every shape
var night = "#0d0820"
var deepPurple = "#2a1152"
var navy = "#121a4a"
var magenta = "#ff2e9a"
var cyan = "#24e2ff"
var amber = "#ffb21f"
var lime = "#b4ff3c"
var violet = "#8a4dff"
var cream = "#fff4fb"
var panel = "#1d1238"
var panelLight = "#2e1d56"

var outline = 4              // design pixels

// The ring round the button that has the keyboard: cyan stands out on every fill of the faces.
var focusRing = cyan
var focusRingWidth = 2

// A colour of a DJ record (24-bit RGB in decimal) as a QML colour.
function rgb(value) {
    var n = Number(value) & 0xffffff
    var hex = n.toString(16)
    while (hex.length < 6) hex = "0" + hex
    return "#" + hex
}

// Light text on dark colours, dark on light ones.
function textOn(value) {
    var n = Number(value) & 0xffffff
    var lum = 0.299 * ((n >> 16) & 255) + 0.587 * ((n >> 8) & 255) + 0.114 * (n & 255)
    return lum > 150 ? ink : cream
}

// The same colour made darker (factor below 1) for shading.
function shade(value, factor) {
    var n = Number(value) & 0xffffff
    var r = Math.round(((n >> 16) & 255) * factor)
    var g = Math.round(((n >> 8) & 255) * factor)
    var b = Math.round((n & 255) * factor)
    return rgb((Math.min(r, 255) << 16) | (Math.min(g, 255) << 8) | Math.min(b, 255))
}
