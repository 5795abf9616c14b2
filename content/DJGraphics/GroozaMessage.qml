import QtQuick

// A plain message: title, text and OK.
DialogFace {
    asksForName: false
}
