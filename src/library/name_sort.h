#pragma once

#include <QString>
#include <QStringList>
#include <vector>

/// The order that sorts `names` ascending by their upper-case forms, compared code unit by code
/// unit; names that compare equal keep their order. Entry i of the result is the index of the
/// name that goes to place i.
std::vector<int> upperCaseOrder(const QStringList& names);

/// `names` sorted as `upperCaseOrder` says.
QStringList sortedByUpperCase(const QStringList& names);
