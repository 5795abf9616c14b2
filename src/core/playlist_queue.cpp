/*
 * Keeps the request queue in a vector and shows it to Qt views as a flat list. Each change runs
 * between the model's begin and end calls and is followed by changed(), so listeners find the
 * entries already in their new state. Calls that would alter nothing return before any signal.
 */
#include "core/playlist_queue.h"

#include <algorithm>

int PlaylistQueue::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant PlaylistQueue::data(const QModelIndex& index, int role) const {
    // A valid index cannot have a negative row, so the upper bound is enough before at(), which
    // does no check.
    if (!index.isValid() || index.parent().isValid() || index.row() >= count()) return {};
    const PlaylistEntry& entry = at(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return entry.name;
        case GenreRole:
            return entry.genre;
        case PathRole:
            return entry.path;
        case RequesterRole:
            return entry.requester;
        default:
            return {};
    }
}

QHash<int, QByteArray> PlaylistQueue::roleNames() const {
    return {{Qt::DisplayRole, QByteArrayLiteral("name")},
            {GenreRole, QByteArrayLiteral("genre")},
            {PathRole, QByteArrayLiteral("path")},
            {RequesterRole, QByteArrayLiteral("requester")}};
}

QString PlaylistQueue::pathAt(int row) const {
    return row >= 0 && row < count() ? at(row).path : QString();
}

bool PlaylistQueue::append(PlaylistEntry entry) {
    if (isFull()) return false;
    // The new row is the old count: with 3 entries it becomes row 3.
    beginInsertRows(QModelIndex(), count(), count());
    m_entries.push_back(std::move(entry));
    endInsertRows();
    Q_EMIT changed();
    return true;
}

void PlaylistQueue::removeAt(int row) {
    if (row < 0 || row >= count()) return;
    beginRemoveRows(QModelIndex(), row, row);
    m_entries.erase(m_entries.begin() + row);
    endRemoveRows();
    Q_EMIT changed();
}

void PlaylistQueue::move(int from, int to) {
    if (from < 0 || from >= count() || to < 0 || to >= count() || from == to) return;
    // The model's move names the row the entry goes before, counted before it leaves.
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
    // Rotating the span keeps the order of the others: in A B C D, 3 to 1 gives A D B C and 1 to 3
    // gives A C D B.
    const auto entries = m_entries.begin();
    if (from > to)
        std::rotate(entries + to, entries + from, entries + from + 1);
    else
        std::rotate(entries + from, entries + from + 1, entries + to + 1);
    endMoveRows();
    Q_EMIT changed();
}

void PlaylistQueue::clear() {
    if (m_entries.empty()) return;
    beginResetModel();
    m_entries.clear();
    endResetModel();
    Q_EMIT changed();
}
