#pragma once

#include <QString>

/// `parent` + "/" + the sub-folder named `name` in any letter case ("DJWords" finds "djwords"),
/// the exact spelling first; `name` as given when no such folder exists. No trailing separator.
QString folderAnyCase(const QString& parent, const QString& name);
