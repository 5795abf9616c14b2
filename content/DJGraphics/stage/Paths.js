.pragma library

// SVG path texts built from a few numbers, for shapes too bumpy to write by hand.

function pt(x, y) { return x.toFixed(1) + " " + y.toFixed(1) }

// A closed ring of n bumps around an ellipse: afros, clouds, full beards, crowd heads.
function cloud(cx, cy, rx, ry, n, bump) {
    var d = "M " + pt(cx + rx, cy)
    for (var i = 0; i < n; ++i) {
        var a0 = 2 * Math.PI * i / n
        var a1 = 2 * Math.PI * (i + 1) / n
        var am = (a0 + a1) / 2
        d += " Q " + pt(cx + rx * (1 + bump) * Math.cos(am), cy + ry * (1 + bump) * Math.sin(am))
                + " " + pt(cx + rx * Math.cos(a1), cy + ry * Math.sin(a1))
    }
    return d + " Z"
}

// A star of n points (logos, sparkles, comic bursts), squashed vertically by `flat`.
function star(cx, cy, outer, inner, n, flat) {
    if (flat === undefined) flat = 1
    var d = ""
    for (var i = 0; i < 2 * n; ++i) {
        var r = i % 2 ? inner : outer
        var a = Math.PI * i / n - Math.PI / 2
        d += (i ? " L " : "M ") + pt(cx + r * Math.cos(a), cy + flat * r * Math.sin(a))
    }
    return d + " Z"
}
