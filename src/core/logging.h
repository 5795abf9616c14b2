#pragma once

#include <QLoggingCategory>

// One category per layer, so that the failures a step passes over on purpose can be seen:
// QT_LOGGING_RULES="djgrooza.*.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
Q_DECLARE_LOGGING_CATEGORY(lcLibrary)
Q_DECLARE_LOGGING_CATEGORY(lcSelection)
Q_DECLARE_LOGGING_CATEGORY(lcPlayback)
Q_DECLARE_LOGGING_CATEGORY(lcShow)
Q_DECLARE_LOGGING_CATEGORY(lcStartup)
Q_DECLARE_LOGGING_CATEGORY(lcConsole)
Q_DECLARE_LOGGING_CATEGORY(lcClock)
/// One debug line per camera shot, for measuring how the show is framed over a run.
Q_DECLARE_LOGGING_CATEGORY(lcCamera)
