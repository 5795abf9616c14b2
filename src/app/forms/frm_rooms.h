#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QWidget>
#include <functional>

#include "rooms/snapcast_status.h"

/// The console's page for playing past one machine: the show's sound in every room (Snapcast),
/// the rooms with a volume and a mute each, and the screen the stage shows on.
class FrmRooms : public QWidget {
    Q_OBJECT
public:
    FrmRooms();

    QCheckBox* chkRooms;
    QLineEdit* txtRoomsServer;
    QCheckBox* chkLocalRoom;
    QLabel* lblRoomsStatus;
    QTreeWidget* lstRooms;
    /// "Show the stage on screen N".
    QComboBox* cboStageScreen;

    /// Shows `rooms`, keeping a slider the user holds where it is.
    void showRooms(const QList<Room>& rooms);
    /// The rooms as the list shows them.
    QList<Room> shownRooms() const;
    /// Moves a room's volume slider (and mute box) as the user would; false for an unknown room.
    bool moveRoomVolume(const QString& roomId, int percent, bool muted);

    /// A room's slider or mute box was set by the user.
    std::function<void(const QString& roomId, int percent, bool muted)> onRoomVolume;

private:
    QTreeWidgetItem* findRoom(const QString& roomId) const;
    void addRoom(const Room& room);
    void sendVolume(QTreeWidgetItem* item);
};
