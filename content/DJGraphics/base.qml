import QtQuick
import "Theme.js" as Theme
import "stage"
import "stage/DjRecord.js" as DjRecord
import "stage/Scenes.js" as Scenes

// The stage: a club background, the DJ behind his booth, his twelve scenes and the builder panel
// in which the user makes a new DJ.
Item {
    id: stage
    width: 1024
    height: 543

    property real frameRate: 12
    property int frameCount: 1

    // The DJ on stage: the last complete record received (or built).
    property var look: DjRecord.copy(DjRecord.fallback)
    property int scene: 0
    property real sceneTime: 0
    property var sceneFrom: ({})
    property string sceneWord: ""
    property bool panelOpen: false

    readonly property var backgrounds: {
        var text = movie.vars["_level0.bgPathStr"] ?? ""
        if (text === "")
            text = "randomize.swf;Beams.swf;Lasers.swf;DiscoBall.swf;Skyline.swf;Crowd.swf;Neon.swf;Synthwave.swf;Bubbles.swf"
        var names = text.split(";")
        while (names.length > 0 && names[names.length - 1].trim() === "") names.pop()
        return names
    }
    readonly property var logos: {
        var text = movie.vars["_level0.logoPaths"] ?? ""
        return text === "" ? [] : text.split(";")
    }
    property int backgroundShown: -1
    property url backgroundSource: ""
    property bool repick: true

    readonly property url logoSource: {
        var i = look.logoIndex
        if (i < 0 || i >= logos.length) return ""
        var name = logos[i].trim()
        if (name === "") return ""
        return name.startsWith("/") ? "file://" + name : Qt.resolvedUrl(name)
    }

    function backgroundFolder() {
        var folder = (movie.vars["_level0.bgFolder"] ?? "").replace(/\\\\/g, "\\").replace(/\\/g, "/")
        if (folder === "") return Qt.resolvedUrl("backgrounds/")
        if (!folder.endsWith("/")) folder += "/"
        return folder.startsWith("/") ? "file://" + folder : folder
    }

    // The background the DJ asks for: 0 is a random one, a number past the list wraps round.
    function showBackground() {
        var count = backgrounds.length
        var wanted = look.backgroundIndex
        var index = 0
        if (count > 1) {
            if (wanted > 0) {
                index = 1 + (wanted - 1) % (count - 1)
            } else if (!repick && backgroundShown > 0 && backgroundShown < count) {
                index = backgroundShown
            } else {
                index = 1 + Math.floor(Math.random() * (count - 1))
                if (index === backgroundShown && count > 2) index = 1 + index % (count - 1)
            }
        }
        repick = false
        var name = count > 0 ? backgrounds[index].trim().replace(/\.swf$/i, ".qml") : ""
        var source = name === "" ? "" : backgroundFolder() + name
        if (index === backgroundShown && source === String(backgroundSource)) return
        backgroundShown = index
        backgroundSource = source
        movie.command("swfBGChange", String(index))
    }

    function setLook(dj) {
        look = dj
        repick = true
        Qt.callLater(showBackground)
    }

    function startScene(n) {
        var from = {}
        for (var i = 0; i < Scenes.names.length; ++i) from[Scenes.names[i]] = pose[Scenes.names[i]]
        scene = 0
        sceneRun.stop()
        glance.stop()
        sceneFrom = from
        sceneWord = Scenes.scenes[n].word
        sceneTime = 0
        scene = n
        sceneRun.to = Scenes.length(n)
        sceneRun.duration = Scenes.length(n)
        sceneRun.start()
        movie.command("swfSceneIndex", String(n))
    }

    // The scene's pose follows on the stage's steps (see stepMs), and once at its end.
    function applyScene() {
        if (scene === 0) return
        var values = Scenes.poseAt(scene, sceneTime, sceneFrom)
        for (var name in values) pose[name] = values[name]
        if (sceneTime >= Scenes.length(scene)) {
            scene = 0
            movie.command("swfDefaultScene", "")
        }
    }

    function openPanel() {
        if (panelOpen) return
        builder.begin(look)
        panelOpen = true
        movie.command("swfOpenPanel", "")
    }

    function closePanel() {
        if (!panelOpen) return
        panelOpen = false
        look = DjRecord.copy(builder.dj)
        movie.command("StoreXML", DjRecord.format(look, new Date()))
    }

    onSceneTimeChanged: if (scene !== 0 && sceneTime >= Scenes.length(scene)) applyScene()

    NumberAnimation {
        id: sceneRun
        target: stage
        property: "sceneTime"
        from: 0
    }

    Connections {
        target: movie
        function onVariableChanged(name, value) {
            if (name === "_level0.xmlString") {
                var dj = DjRecord.parse(value)
                if (dj) stage.setLook(dj)
            } else if (name === "_level0.sceneIndex") {
                var n = parseInt(value, 10)
                if (n === -1) stage.openPanel()
                else if (Scenes.has(n)) stage.startScene(n)
            } else if (name === "_level0.beatClock") {
                stage.setBeatClock(value)
            } else if (name === "_level0.levels") {
                stage.setLevels(value)
            } else if (name === "_level0.bgPathStr" || name === "_level0.bgFolder") {
                Qt.callLater(stage.showBackground)
            }
        }
    }
    Component.onCompleted: Qt.callLater(showBackground)

    // The posture every drawing of the DJ follows; scenes write the plain values, the beat and
    // the breath add to them.
    QtObject {
        id: pose
        property real pulse: 0
        // In by 1.8 s, out by 2.2 s.
        readonly property real breath: {
            var t = stage.stepClockMs % 4000
            return t < 1800 ? 0.5 - 0.5 * Math.cos(Math.PI * t / 1800)
                            : 0.5 + 0.5 * Math.cos(Math.PI * (t - 1800) / 2200)
        }
        property real blink: 0

        property real y0: 0
        property real squash0: 1
        property real lean: 0
        property real bodyX: 0
        property real headTilt: 0
        property real headNod0: 0
        property real shoulders0: 0
        property real lookX: 0
        property real lookY: 0
        property real happy: 0
        property real mouthOpen: 0
        property real smile: 1
        property real brow: 0
        property real lA1: Scenes.rest.lA1
        property real lA2: Scenes.rest.lA2
        property real lW: 0
        property real rA1: Scenes.rest.rA1
        property real rA2: Scenes.rest.rA2
        property real rW: 0
        property real point: 0
        property real openHand: 0
        property real mic: 0
        property real sleeve: 0
        property real pager: 0
        property real buzz: 0
        property real can: 0
        property real canTilt: 0
        property real glass: 0
        property real drunk: 0
        property real chip: 0
        property real scratch: 0
        property real fader: 0
        property real video: 0
        property real word: 0
        property real groove: 1
        property real newLabel: 0

        readonly property real bodyY: y0 + groove * pulse * 5
        readonly property real squash: squash0 - groove * pulse * 0.02 + breath * 0.01
        readonly property real headNod: headNod0 + groove * pulse * 5
        readonly property real shoulders: shoulders0 + breath * 3
    }

    // The music's clock, as the program last sent it in "_level0.beatClock" ("BPM;first beat;
    // position;rate", seconds): the beat is worked out from the song's own position, so it stays
    // on the music between two messages and follows a change of rate at once.
    property real beatBpm: 0
    property real beatFirst: 0
    property real beatPosition: 0
    property real beatRate: 0
    property real beatSentAt: 0
    readonly property real dayMs: 86400000
    property real clockMs: 0
    NumberAnimation on clockMs { from: 0; to: stage.dayMs; duration: stage.dayMs; loops: Animation.Infinite }
    readonly property bool moving: beatBpm > 0 && beatRate > 0

    function setBeatClock(text) {
        var parts = String(text).split(";")
        var number = function(i, fallback) {
            var n = parseFloat(parts[i])
            return isFinite(n) ? n : fallback
        }
        beatBpm = Math.max(0, number(0, 0))
        beatFirst = number(1, 0)
        beatPosition = number(2, 0)
        beatRate = Math.max(0, number(3, 0))
        beatSentAt = clockMs
    }

    // The song's level as the analysis measured it ("_level0.levels": "values a second;digits",
    // a base-36 digit a value, "z" the song's loudest, one less a dB below), empty when unknown.
    property string levelDigits: ""
    property real levelRate: 0
    function setLevels(text) {
        var split = String(text).indexOf(";")
        var rate = split > 0 ? parseFloat(String(text).slice(0, split)) : 0
        levelRate = isFinite(rate) && rate > 0 ? rate : 0
        levelDigits = levelRate > 0 ? String(text).slice(split + 1) : ""
    }
    // The level where the song has got to, 0 to 1, read on the stage's steps; -1 when unknown.
    readonly property real level: {
        if (levelDigits.length === 0) return -1
        // The last step can come just before the clock's message; the clock runs round a day.
        var since = stepClockMs - beatSentAt
        if (since < -dayMs / 2) since += dayMs
        var seconds = beatPosition + since / 1000 * beatRate
        var at = Math.max(0, Math.floor(seconds * levelRate))
        var digit = parseInt(levelDigits.charAt(at), 36)
        // The loud passages fill the bars, a passage 10 dB down about a third of them.
        return isFinite(digit) ? Math.pow(digit / 35, 3) : 0
    }

    // How many beats of the song have gone by (a fraction between two). Without a tempo, or with
    // the music stopped, a calm sway of 25 a minute.
    readonly property real beats: {
        var since = clockMs - beatSentAt
        if (since < 0) since += dayMs
        if (!moving) return clockMs / 2400
        return (beatPosition + since / 1000 * beatRate - beatFirst) * beatBpm / 60
    }
    // The stage moves in steps of about a fifteenth of a second, as cartoons are drawn on twos:
    // the DJ, his scenes, the records, the lamps and the backgrounds. Every beat begins a step,
    // so the bob still lands on the beat. Only the camera glides at the full frame rate, and
    // the stage is drawn half as often.
    readonly property real stepMs: 1000 / 15
    readonly property int stepsPerBeat: {
        var beatMs = moving ? 60000 / (beatBpm * beatRate) : 2400
        return Math.max(1, Math.round(beatMs / stepMs))
    }
    readonly property real steppedBeats: Math.floor(beats * stepsPerBeat) / stepsPerBeat
    // The clock's time at the last step.
    property real stepClockMs: 0
    onSteppedBeatsChanged: {
        stepClockMs = clockMs
        applyScene()
    }
    // Whole beats gone by, and 0 to 1 within the beat (0 on the beat itself).
    readonly property int beatStep: Math.floor(steppedBeats)
    readonly property real beat: steppedBeats - beatStep
    onBeatChanged: pose.pulse = moving ? (1 - beat) * (1 - beat) : 0.3 * (0.5 - 0.5 * Math.cos(2 * Math.PI * beat))
    Timer {
        id: blinker
        interval: 2600
        running: true
        repeat: true
        onTriggered: {
            interval = 1800 + Math.random() * 3200
            blink.restart()
            if (stage.scene === 0 && Math.random() < 0.4) {
                glanceTo.to = Math.random() * 1.6 - 0.8
                glance.restart()
            }
        }
    }
    // A look around now and then while at rest.
    SequentialAnimation {
        id: glance
        NumberAnimation { id: glanceTo; target: pose; property: "lookX"; duration: 250; easing.type: Easing.OutQuad }
        PauseAnimation { duration: 900 }
        NumberAnimation { target: pose; property: "lookX"; to: 0; duration: 300; easing.type: Easing.InOutQuad }
    }
    SequentialAnimation {
        id: blink
        NumberAnimation { target: pose; property: "blink"; to: 1; duration: 70 }
        NumberAnimation { target: pose; property: "blink"; to: 0; duration: 110 }
    }
    readonly property real spin: (stepClockMs % 1800) / 1800 * 360

    // The backgrounds reach past the stage so that the wide shot shows no empty corner. Where
    // the screen shows more of the stage's plane than that (a screen taller than the stage),
    // they are drawn larger about the stage's centre, out to the screen's edges.
    Item {
        id: scenery
        x: -48; y: -30; width: 1120; height: 603
        readonly property rect shown: movie.shownArea
        scale: {
            if (shown.width <= 0 || shown.height <= 0) return 1
            var cx = x + width / 2, cy = y + height / 2
            var sx = Math.max(cx - shown.x, shown.x + shown.width - cx) / (width / 2)
            var sy = Math.max(cy - shown.y, shown.y + shown.height - cy) / (height / 2)
            return Math.max(1, sx, sy)
        }

        // Backdrop in case a background is missing.
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.night }
                GradientStop { position: 1; color: Theme.deepPurple }
            }
        }
        Loader {
            id: background
            objectName: "background"
            anchors.fill: parent
            source: stage.backgroundSource
            // Our backgrounds follow the music and the stage's steps through these; any other
            // just plays.
            onLoaded: {
                if (item.beats !== undefined) item.beats = Qt.binding(function() { return stage.steppedBeats })
                if (item.pulse !== undefined) item.pulse = Qt.binding(function() { return pose.pulse })
                if (item.clock !== undefined) item.clock = Qt.binding(function() { return stage.stepClockMs })
            }
        }
    }

    Rig {
        bpm: stage.beatBpm * stage.beatRate
        playing: stage.beatRate > 0
        step: stage.beatStep
        pulse: pose.pulse
    }
    Dj {
        id: dj
        x: 120; y: 98
        look: stage.look
        pose: pose
        clock: stage.stepClockMs
    }
    Booth {
        id: booth
        pose: pose
        pulse: pose.pulse
        step: stage.beatStep
        clock: stage.stepClockMs
        level: stage.level
        spin: stage.spin
        logoSource: stage.logoSource
        videoOn: pose.video > 0.5
    }
    Arms {
        x: 120; y: 98
        look: stage.look
        pose: pose
        recordText: movie.vars["_level0.recordText"] ?? ""
        pagerText: movie.vars["_level0.pagerText"] ?? ""
        word: stage.sceneWord
    }

    Builder {
        id: builder
        objectName: "builder"
        x: 592; y: 14
        visible: stage.panelOpen
        backgrounds: stage.backgrounds
        logos: stage.logos
        onEdited: function(field) {
            stage.look = DjRecord.copy(builder.dj)
            if (field === "backgroundIndex") {
                stage.repick = true
                stage.showBackground()
            }
        }
        onBrowsed: function(what) { movie.command(what, "") }
        onSaveClicked: {
            movie.command("Save", "")
            stage.closePanel()
        }
        onDoneClicked: stage.closePanel()
    }
}
