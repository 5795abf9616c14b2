#pragma once

#include <QAbstractListModel>
#include <QString>
#include <vector>

/// One entry of the request queue. `requester` names the guest who asked for it from the guest
/// page (empty for the host's own picks) and is not saved in mixes. The fields after `path`
/// are the song's stored marks and level as they were when it was queued.
struct PlaylistEntry {
    // Every field has an initialiser, so that an entry may name only the fields it sets.
    QString requester{};
    QString genre{};
    /// The name shown in the playlist.
    QString name{};
    QString path{};
    QString songStart{};
    QString songEnd{};
    QString teaseStart{};
    QString teaseEnd{};
    QString restartStart{};
    QString restartEnd{};
    QString volume{};
    QString teasePoint{};
    bool operator==(const PlaylistEntry&) const = default;
};

/// The request queue: the entries in play order, the head first. It announces every change, so
/// whoever shows the queue follows it without reading it again and again.
class PlaylistQueue : public QAbstractListModel {
    Q_OBJECT
public:
    /// Entries 0 to 1000.
    static constexpr int kCapacity = 1001;
    enum Role { GenreRole = Qt::UserRole + 1, PathRole, RequesterRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    /// The shown name (display role), the genre, the path and the requester of a row.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_entries.size()); }
    bool isFull() const { return count() >= kCapacity; }
    /// Entry `row`; the row must be in the queue.
    const PlaylistEntry& at(int row) const { return m_entries[static_cast<size_t>(row)]; }
    /// The path of entry `row`; empty outside the queue.
    QString pathAt(int row) const;
    auto begin() const { return m_entries.cbegin(); }
    auto end() const { return m_entries.cend(); }

    /// Appends `entry`; a full queue refuses it and returns false.
    bool append(PlaylistEntry entry);
    /// Takes entry `row` out; the later entries move one place towards the head. A row outside
    /// the queue changes nothing.
    void removeAt(int row);
    /// Moves entry `from` to position `to`, shifting the entries between; rows outside the
    /// queue change nothing.
    void move(int from, int to);
    void clear();

Q_SIGNALS:
    /// After every change of the entries or their order.
    void changed();

private:
    std::vector<PlaylistEntry> m_entries;
};
