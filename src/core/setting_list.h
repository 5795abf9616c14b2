#pragma once

#include <QList>
#include <QPair>
#include <QString>

/// One (key, value) row of a section listing.
using SettingRow = QPair<QString, QString>;
/// A section listing in first-insertion order; empty means "lists nothing".
using SettingList = QList<SettingRow>;
