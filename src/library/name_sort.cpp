/*
 * Sorts names regardless of letter case by ordering their indexes, which lets callers rearrange
 * other data that runs parallel to the names.
 */
#include "library/name_sort.h"

#include <algorithm>
#include <numeric>

std::vector<int> upperCaseOrder(const QStringList& names) {
    QStringList keys;
    keys.reserve(names.size());
    // Upper-cased once per name, not once per comparison. For "b", "A", "a" the order is 1, 2, 0.
    for (const QString& name : names) keys.append(name.toUpper());
    std::vector<int> order(static_cast<size_t>(names.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
        return QString::compare(keys[a], keys[b], Qt::CaseSensitive) < 0;
    });
    return order;
}

QStringList sortedByUpperCase(const QStringList& names) {
    QStringList sorted;
    sorted.reserve(names.size());
    for (int index : upperCaseOrder(names)) sorted.append(names[index]);
    return sorted;
}
