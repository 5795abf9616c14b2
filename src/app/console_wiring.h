#pragma once

class Engine;
class FrmConsole1;

/// Names the console's buttons and check boxes in the engine and connects its events (movie
/// commands, clicks, typing, activation) to their handlers.
void wireConsole(Engine& dj, FrmConsole1& form);
