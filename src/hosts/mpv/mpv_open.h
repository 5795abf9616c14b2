#pragma once

#include <QByteArray>
#include <QString>

#include "core/failure.h"

// What opening a file means to the player, the same whether it waits for the file or opens it
// ahead of time.

/// A file that has not opened by then counts as unplayable, so a hung network share cannot stop
/// the show; local files open in a few tens of milliseconds.
inline constexpr int kOpenTimeoutMs = 3000;

/// The name mpv is given: an absolute, cleaned path is always a plain file to mpv, never a URL
/// or a protocol.
QByteArray mpvLocalName(const QString& path);

/// The failure of an open that mpv refused with `mpvError`: file not found when the file does
/// not exist, otherwise a path/file access failure that names mpv's reason.
Failure openFailure(const QString& path, int mpvError, bool exists);

/// The failure of an open that took longer than kOpenTimeoutMs.
Failure openTooSlow(const QString& path);

struct mpv_node;

/// The playlist entry that a loadfile command's result names; -1 when it names none.
long long entryIdOf(const mpv_node& result);
