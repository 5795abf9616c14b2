#pragma once

class Engine;

/// Keeps the controller above all windows when "SetTop" is "1".
void MakeControllerTop(Engine& dj);
