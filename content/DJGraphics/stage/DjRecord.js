.pragma library

// The DJ record the program stores: <DJ lastSaved='...'> and thirteen whole-number elements in a
// fixed order. Whatever follows the record (the program's pack suffix) is ignored.

var fields = ["hairColor", "hairStyle", "eyeColor", "glassesStyle", "clothesStyle", "logoIndex",
              "beardStyle", "beardColor", "backgroundIndex", "shirtColor", "skinColor",
              "sleeveColor", "jerseyNumber"]

// The DJ shown before any record arrives.
var fallback = {
    hairColor: 10053120, hairStyle: 4, eyeColor: 13209, glassesStyle: 0, clothesStyle: 0,
    logoIndex: -1, beardStyle: 5, beardColor: 10053120, backgroundIndex: 5, shirtColor: 26112,
    skinColor: 13408614, sleeveColor: 13421772, jerseyNumber: 5
}

// The record's values, or null when the text is not a complete record.
function parse(text) {
    var source = String(text)
    var open = /^\s*<DJ(\s[^>]*)?>/.exec(source)
    if (!open) return null
    var end = source.indexOf("</DJ>")
    if (end < 0) return null
    var body = source.substring(open[0].length, end)
    var dj = {}
    for (var i = 0; i < fields.length; ++i) {
        var match = new RegExp("<" + fields[i] + ">\\s*(-?\\d+)\\s*</" + fields[i] + ">").exec(body)
        if (!match) return null
        dj[fields[i]] = parseInt(match[1], 10)
    }
    return dj
}

var days = ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"]
var months = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]

function two(n) { return (n < 10 ? "0" : "") + n }

// "Sat Feb 18 02:10:06 GMT-0500 2006": local time with its offset from GMT.
function stamp(date) {
    var offset = -date.getTimezoneOffset()
    var sign = offset < 0 ? "-" : "+"
    offset = Math.abs(offset)
    return days[date.getDay()] + " " + months[date.getMonth()] + " " + date.getDate() + " "
            + two(date.getHours()) + ":" + two(date.getMinutes()) + ":" + two(date.getSeconds())
            + " GMT" + sign + two(Math.floor(offset / 60)) + two(offset % 60) + " "
            + date.getFullYear()
}

function format(dj, date) {
    var text = "<DJ lastSaved='" + stamp(date) + "'>"
    for (var i = 0; i < fields.length; ++i)
        text += "    <" + fields[i] + ">" + Math.round(dj[fields[i]]) + "</" + fields[i] + ">"
    return text + "</DJ>"
}

function copy(dj) {
    var out = {}
    for (var i = 0; i < fields.length; ++i) out[fields[i]] = dj[fields[i]]
    return out
}
