import QtQuick

// The closed pulse strip.
PulseStrip {
    open: false
}
