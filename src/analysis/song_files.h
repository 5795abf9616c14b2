#pragma once

#include <QStringList>
#include <stop_token>

/// The songs in and below `folders` that can be analysed, sorted, each once. A stop request
/// ends the walk at the next file, with what it found so far.
QStringList songsUnder(const QStringList& folders, std::stop_token stop = {});
