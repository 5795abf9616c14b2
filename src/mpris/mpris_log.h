#pragma once

#include <QLoggingCategory>

// The media-control service's one line about the bus; QT_LOGGING_RULES="djgrooza.mpris.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcMpris)
