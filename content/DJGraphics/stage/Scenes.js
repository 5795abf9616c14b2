.pragma library

// The DJ's twelve scenes as key poses. A scene starts from wherever the DJ is, eases through its
// keys, holds the last one until `hold`, then eases back to the rest pose in `settle` ms.
// `waves` add a sine on top of a value between two times: [value, amplitude, period ms, from, to].

var rest = {
    y0: 0, squash0: 1, lean: 0, bodyX: 0, headTilt: 0, headNod0: 0, shoulders0: 0,
    lookX: 0, lookY: 0, happy: 0, mouthOpen: 0, smile: 1, brow: 0,
    lA1: 20, lA2: -50, lW: 0, rA1: -20, rA2: 52, rW: 0,
    point: 0, openHand: 0, mic: 0, sleeve: 0, pager: 0, buzz: 0,
    can: 0, canTilt: 0, glass: 0, drunk: 0, chip: 0,
    scratch: 0, fader: 0, video: 0, word: 0, groove: 1, newLabel: 0
}

var names = Object.keys(rest)

var settle = 600

// Where the hands go, as shoulder and elbow angles.
var mouthR = { rA1: -80, rA2: -162 }

var scenes = {
    1: { hold: 2600, word: "", keys: [
            [400, { happy: 1, groove: 2.4, smile: 1.2 }],
            [2600, { happy: 1, groove: 2.4 }]],
         waves: [["headTilt", 7, 1000, 300, 2600], ["lean", 3, 1000, 300, 2600],
                 ["shoulders0", 4, 500, 300, 2600]] },
    2: { hold: 3400, word: "", keys: [
            [450, { lA1: 0, lA2: -154, mic: 1, brow: 0.6, headTilt: -4, lookX: 0.6 }],
            [900, { rA1: -70, rA2: -45, openHand: 1 }],
            [3400, { lA1: 0, lA2: -154, mic: 1, rA1: -60, rA2: -60, openHand: 1, brow: 0.6 }]],
         waves: [["mouthOpen", 0.5, 260, 450, 3300], ["mouthOpen", 0.3, 610, 450, 3300],
                 ["rA2", 18, 900, 900, 3300], ["headTilt", 5, 1300, 450, 3300]] },
    3: { hold: 3000, word: "", keys: [
            [300, { lA1: 22, lA2: -44, y0: 24, squash0: 0.84, headNod0: 30, brow: -0.6, lookY: 1, lookX: -0.5, groove: 2, smile: 0.4, mouthOpen: 0.3 }],
            [3000, { lA1: 22, lA2: -44, y0: 24, squash0: 0.84, headNod0: 30, brow: -0.6, lookY: 1, lookX: -0.5, groove: 2, mouthOpen: 0.3 }]],
         waves: [["scratch", 70, 340, 300, 2900], ["lA1", 6, 340, 300, 2900],
                 ["fader", 1, 170, 300, 2900], ["rA1", 3, 170, 300, 2900]] },
    4: { hold: 2600, word: "HEY!", keys: [
            [450, { rA1: -140, rA2: -10, openHand: 1, smile: 1.6, happy: 1, headTilt: 8, word: 1, brow: 0.8 }],
            [2600, { rA1: -140, rA2: -10, openHand: 1, smile: 1.6, happy: 1, headTilt: 8, word: 1 }]],
         waves: [["rA2", 24, 480, 450, 2500]] },
    5: { hold: 4000, word: "", keys: [
            [600, { bodyX: -30, lean: -8, lA1: 75, lA2: -15, lookX: -1, headTilt: -6 }],
            [800, { sleeve: 0 }],
            [1000, { sleeve: 1 }],
            [1700, { bodyX: 0, lean: 0, lA1: 30, lA2: -10, lookX: -0.8, lookY: 0.6, headTilt: 6, smile: 1.4, brow: 0.6 }],
            [3200, { lA1: 30, lA2: -10, sleeve: 1, headTilt: 6 }],
            [3700, { lA1: 20, lA2: -50, sleeve: 0, newLabel: 0 }],
            [3800, { newLabel: 1 }],
            [4000, { newLabel: 1 }]],
         waves: [] },
    6: { hold: 2200, word: "?!", keys: [
            [400, { lA1: 60, lA2: 90, rA1: -60, rA2: -90, openHand: 1, shoulders0: 12, brow: 1, smile: -0.8, headTilt: -10, word: 1, squash0: 0.96 }],
            [2200, { lA1: 60, lA2: 90, rA1: -60, rA2: -90, openHand: 1, shoulders0: 12, brow: 1, smile: -0.8, headTilt: -10, word: 1 }]],
         waves: [] },
    7: { hold: 3800, word: "", keys: [
            [500, { lA1: 5, lA2: -45, pager: 1, lookY: 1, headNod0: 6, headTilt: -5, brow: 0.5 }],
            [1200, { brow: 1, mouthOpen: 0.4 }],
            [1500, { mouthOpen: 0, smile: 1.3 }],
            [3800, { lA1: 5, lA2: -45, pager: 1, lookY: 1, headNod0: 6, smile: 1.3, brow: 0.5 }]],
         waves: [["buzz", 4, 60, 400, 1100], ["lookX", 0.8, 900, 1600, 3700]] },
    8: { hold: 3400, word: "AHH", keys: [
            [600, { bodyX: 90, lean: 12, rA1: -30, rA2: -10, lookX: 1, lookY: 1 }],
            [750, { can: 1 }],
            [1400, { bodyX: 0, lean: 0, rA1: mouthR.rA1, rA2: mouthR.rA2, lookX: 0, lookY: 0 }],
            [1700, { canTilt: -70, headNod0: -8, happy: 1, lookY: -1 }],
            [2600, { canTilt: -70, headNod0: -8, happy: 1, rA1: mouthR.rA1, rA2: mouthR.rA2 }],
            [2800, { canTilt: 0, headNod0: 0, happy: 0, smile: 1.6, word: 1 }],
            [3400, { word: 1, smile: 1.6, rA1: mouthR.rA1, rA2: mouthR.rA2 }]],
         waves: [["headNod0", 2, 300, 1700, 2600]] },
    9: { hold: 3000, word: "WOO!", keys: [
            [600, { bodyX: 120, lean: 12, rA1: -30, rA2: -16, lookX: 1, lookY: 1 }],
            [750, { glass: 1 }],
            [1200, { bodyX: 0, lean: 0, rA1: -150, rA2: -10, lookX: 0.6, lookY: -1, smile: 1.5 }],
            [1600, { rA1: mouthR.rA1, rA2: mouthR.rA2, canTilt: -80, headNod0: -10, drunk: 1, lookY: 0 }],
            [2000, { canTilt: 0, headNod0: 0, happy: 1, word: 1, mouthOpen: 0.6 }],
            [3000, { happy: 1, word: 1, rA1: mouthR.rA1, rA2: mouthR.rA2, drunk: 1 }]],
         waves: [["headTilt", 12, 180, 2000, 2800]] },
    10: { hold: 2800, word: "", keys: [
            [500, { rA1: -135, rA2: -8, point: 1, lookX: 1, lookY: -1, headTilt: 10, brow: 1, smile: 1.5 }],
            [700, { video: 1, mouthOpen: 0.6 }],
            [1200, { mouthOpen: 0 }],
            [2800, { rA1: -135, rA2: -8, point: 1, lookX: 1, lookY: -1, headTilt: 10, video: 1 }]],
         waves: [["rA1", 4, 400, 700, 2700]] },
    11: { hold: 3400, word: "", keys: [
            [400, { lA1: 150, lA2: 20, rA1: -150, rA2: -20, openHand: 1, happy: 1, smile: 1.6, groove: 2.5 }],
            [3400, { lA1: 150, lA2: 20, rA1: -150, rA2: -20, openHand: 1, happy: 1, groove: 2.5 }]],
         waves: [["lean", 9, 1000, 300, 3300], ["bodyX", 18, 1000, 300, 3300], ["lA2", 30, 500, 400, 3300],
                 ["rA2", -30, 500, 400, 3300], ["headTilt", -10, 1000, 300, 3300], ["y0", 6, 250, 300, 3300]] },
    12: { hold: 3400, word: "CRUNCH!", keys: [
            [600, { bodyX: 150, lean: 12, rA1: -55, rA2: 0, lookX: 1, lookY: 1 }],
            [800, { chip: 1 }],
            [1400, { bodyX: 0, lean: 0, rA1: mouthR.rA1, rA2: mouthR.rA2, lookX: 0, lookY: 0, mouthOpen: 0.8 }],
            [1600, { chip: 0, word: 1, happy: 1 }],
            [3400, { rA1: mouthR.rA1, rA2: mouthR.rA2, word: 1, happy: 1 }]],
         waves: [["mouthOpen", 0.35, 300, 1600, 3300], ["headNod0", 2, 300, 1600, 3300]] }
}

function has(n) { return scenes.hasOwnProperty(n) }

function length(n) { return scenes[n].hold + settle }

function ease(x) { return x < 0.5 ? 4 * x * x * x : 1 - Math.pow(-2 * x + 2, 3) / 2 }

// The pose of scene n at time t (ms), starting from the pose `from`.
function poseAt(n, t, from) {
    var scene = scenes[n]
    var end = scene.hold + settle
    var out = {}
    for (var i = 0; i < names.length; ++i) {
        var name = names[i]
        // The value's own keys: the start, every key that names it, then rest.
        var times = [0]
        var values = [from[name]]
        for (var k = 0; k < scene.keys.length; ++k) {
            if (scene.keys[k][1].hasOwnProperty(name)) {
                times.push(scene.keys[k][0])
                values.push(scene.keys[k][1][name])
            }
        }
        if (times.length === 1) {
            times.push(300)
            values.push(rest[name])
        } else {
            times.push(scene.hold)
            values.push(values[values.length - 1])
        }
        times.push(end)
        values.push(rest[name])
        var v = values[values.length - 1]
        for (var j = 1; j < times.length; ++j) {
            if (t <= times[j]) {
                var span = times[j] - times[j - 1]
                var x = span > 0 ? (t - times[j - 1]) / span : 1
                v = values[j - 1] + (values[j] - values[j - 1]) * ease(Math.max(0, Math.min(1, x)))
                break
            }
        }
        out[name] = v
    }
    for (var w = 0; w < scene.waves.length; ++w) {
        var wave = scene.waves[w]
        if (t > wave[3] && t < wave[4]) {
            var envelope = Math.min(1, (t - wave[3]) / 150, (wave[4] - t) / 150)
            out[wave[0]] += wave[1] * envelope * Math.sin(2 * Math.PI * (t - wave[3]) / wave[2])
        }
    }
    return out
}
