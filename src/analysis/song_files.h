#pragma once

#include <QStringList>

/// The songs in and below `folders` that can be analysed, sorted, each once.
QStringList songsUnder(const QStringList& folders);
