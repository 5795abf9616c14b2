import QtQuick

// The console opened on its music locations.
ConsoleFace {
    tab: 3
}
