#pragma once

class Engine;

/// The controller's Options button: the console with its options movie, near the right
/// screen edge, in front of a controller that stops being topmost.
void openOptions(Engine& dj);
/// Loads the console when it is not yet loaded and shows it.
void showOptionsConsole(Engine& dj);
