import QtQuick

// The console opened from the controller.
ConsoleFace {
    tab: 1
}
