#pragma once

#include <QLoggingCategory>

// Failures the controller passes over on purpose;
// QT_LOGGING_RULES="djgrooza.controller.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcController)
