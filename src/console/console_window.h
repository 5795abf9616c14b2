#pragma once

#include <QString>

class Engine;

/// Loads the options console the first time it is needed (its Load event); later calls find
/// it loaded and do nothing.
void LoadConsole(Engine& dj);
/// Sets the check boxes from the store and fills the console's lists.
void LoadConsoleSettings(Engine& dj);
/// The console became the active window: its title and the DJ preview.
void frmConsole1_Activate(Engine& dj);
/// The console movie's commands: drag, tempo steps, close, and the four tab clicks.
void swfConsole_FSCommand(Engine& dj, const QString& command);

/// Shows tab `intTab` (1 to 4) of the console; any other number does nothing.
void ChooseTab(Engine& dj, int intTab);
void ShowControls(Engine& dj, int intTab);
void EraseControls(Engine& dj, int intTab);

/// The decimal text of a playback-rate offset of `hundredths` hundredths: "0", "0.01",
/// "-0.02", "0.1", "1.25".
QString tempoOffsetText(int hundredths);
