import QtQuick

// A question that asks for a name: the program shows its name box over the free band.
DialogFace {
    asksForName: true
}
