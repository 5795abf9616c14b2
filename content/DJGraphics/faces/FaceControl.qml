import QtQuick
import "../Theme.js" as Theme

// What every pressable shape of the faces shares: a stop of the window's Tab order with a ring
// while it has the keyboard, Space and Enter pressing it as a click does, and a screen reader's
// press. A press of any kind is `activated`.
Rectangle {
    id: control
    signal activated()

    function pressKey(key) {
        return key === Qt.Key_Space || key === Qt.Key_Return || key === Qt.Key_Enter
    }

    activeFocusOnTab: true
    // The ring is drawn over the neighbours it reaches into.
    z: activeFocus ? 1 : 0
    Accessible.onPressAction: control.activated()
    // Enter on a button presses that button, not the window's default answer.
    Keys.onShortcutOverride: event => event.accepted = control.pressKey(event.key)
    Keys.onPressed: event => {
        if (!control.pressKey(event.key)) return
        event.accepted = true
        if (!event.isAutoRepeat) control.activated()
    }

    Rectangle {
        objectName: "focusRing"
        visible: control.activeFocus
        anchors.fill: parent
        anchors.margins: -(Theme.focusRingWidth + 1)
        radius: control.radius + Theme.focusRingWidth + 1
        color: "transparent"
        border.color: Theme.focusRing
        border.width: Theme.focusRingWidth
    }
}
