#pragma once

#include <QByteArray>

/// The guest page: one HTML file with its style and script, for phones without internet.
QByteArray guestPage();
