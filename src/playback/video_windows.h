#pragma once

class Engine;
class MediaPlayer;
class MovieHost;
class Window;

/// frmPlayer (1) or frmPlayer2 (2), with its player control and its frame movie.
Window& playerWindow(Engine& dj, int number);
MediaPlayer& windowPlayer(Engine& dj, int number);
MovieHost& windowOverlay(Engine& dj, int number);

/// Both video windows as small rounded frames at the right of the screen.
void ShapePlayers(Engine& dj);
/// Whether the window of video player `number` (1 or 2) is the small frame ShapePlayers makes.
bool PlayerFramed(Engine& dj, int number);
/// Both video windows shaped to the whole screen, at the show's top-left corner.
void UnShapePlayers(Engine& dj);
/// Cuts the window to cut-out `intCutout` (2 to 5; others than 1 to 5 give the DRUMLO word);
/// 0 and 1 draw one of the five at random.
void RandomVideoCut(Engine& dj, Window& frmTempPlayer, int intCutout);
/// The current player's window takes the whole screen; the other moves out of sight.
void VideoSwitch(Engine& dj);
