#pragma once

#include <QString>
#include <QStringList>

/// The names of the ordinary files directly in `folder`, in the order the file system gives
/// them: one directory read, no per-file lookup except for links and unknown entry types,
/// which count as what they point to. Names starting with "." (hidden files) are left out when
/// `withHidden` is false. A folder that cannot be read lists nothing.
QStringList listFileNames(const QString& folder, bool withHidden = true);
