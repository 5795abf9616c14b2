#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// Small music trees for the library tests, made under a temporary folder.

/// Creates the folder (and its parents); returns its path.
QString makeFolder(const QString& path);

/// Creates an empty file (and its folder); a valid `modified` sets its modification time.
/// Returns its path.
QString makeFile(const QString& path, const QDateTime& modified = {});

/// Creates the files `names` in `folder`, in that order.
void makeFiles(const QString& folder, const QStringList& names);

/// Sets the modification time of a file or folder.
void setModified(const QString& path, const QDateTime& modified);
