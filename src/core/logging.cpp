#include "core/logging.h"

// Debug output is off unless asked for: these are failures the program handles.
Q_LOGGING_CATEGORY(lcSettings, "djgrooza.settings", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLibrary, "djgrooza.library", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSelection, "djgrooza.selection", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlayback, "djgrooza.playback", QtInfoMsg)
Q_LOGGING_CATEGORY(lcShow, "djgrooza.show", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStartup, "djgrooza.startup", QtInfoMsg)
Q_LOGGING_CATEGORY(lcConsole, "djgrooza.console", QtInfoMsg)
Q_LOGGING_CATEGORY(lcClock, "djgrooza.clock", QtInfoMsg)
Q_LOGGING_CATEGORY(lcCamera, "djgrooza.camera", QtInfoMsg)
