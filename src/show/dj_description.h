#pragma once

#include <QString>

class Engine;

/// Why `description` is no DJ the stage can draw; empty text when it is a DJ record (the
/// attribute lastSaved and the thirteen elements in their order, each a whole number),
/// optionally followed by a pack suffix.
QString djRecordProblem(const QString& description);

/// `description` when it is a DJ record; otherwise the built-in DJ, and the error log says why,
/// naming `origin` (where the description came from).
QString usableDJ(Engine& dj, const QString& description, const QString& origin);
