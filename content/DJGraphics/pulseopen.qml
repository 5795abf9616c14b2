import QtQuick

// The opened pulse strip, with its buttons.
PulseStrip {
    open: true
}
