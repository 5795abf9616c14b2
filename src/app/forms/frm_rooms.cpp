/*
 * Builds the rooms page and keeps its list in step with the rooms it is given. Each row of the
 * tree is the record of one room: hidden item data holds its id, plain name and connection, while
 * volume and mute live in the slider and check box set into the row. showRooms fills the rows with
 * the controls' signals blocked, and shownRooms reads them back. A change by the user or through
 * moveRoomVolume leaves by sendVolume to onRoomVolume, so showing a room does not count as
 * changing it.
 */
#include "app/forms/frm_rooms.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "rooms/rooms.h"

namespace {

// The values index the tree's columns, so their order must match the header labels set in the
// constructor.
enum Column { kNameColumn, kVolumeColumn, kMuteColumn };
constexpr int kIdRole = Qt::UserRole;
// Kept apart from the displayed text, which may end in "(not connected)".
constexpr int kNameRole = Qt::UserRole + 1;
constexpr int kConnectedRole = Qt::UserRole + 2;

}  // namespace

FrmRooms::FrmRooms() : QWidget(nullptr, Qt::Tool) {
    setObjectName(QStringLiteral("frmRooms"));
    setWindowTitle(QStringLiteral("Rooms and screens"));
    // The forms' dark background, on which their light captions are drawn.
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    chkRooms = new QCheckBox(QStringLiteral("Play the show in every room (Snapcast)"), this);
    txtRoomsServer = new QLineEdit(this);
    txtRoomsServer->setPlaceholderText(
        QStringLiteral("a server of the program's own, or your server's pipe: /tmp/snapfifo"));
    chkLocalRoom = new QCheckBox(QStringLiteral("Play it on this computer's speakers too"), this);
    chkLocalRoom->setChecked(true);
    lblRoomsStatus = new QLabel(this);
    lblRoomsStatus->setWordWrap(true);
    // A message containing angle brackets must show as written, not be read as markup.
    lblRoomsStatus->setTextFormat(Qt::PlainText);
    lstRooms = new QTreeWidget(this);
    lstRooms->setColumnCount(3);
    lstRooms->setHeaderLabels(
        {QStringLiteral("Room"), QStringLiteral("Volume"), QStringLiteral("Mute")});
    lstRooms->setRootIsDecorated(false);
    // A room's whole name shows, with "(not connected)"; the sliders take what is left.
    lstRooms->header()->setStretchLastSection(false);
    lstRooms->header()->setSectionResizeMode(kNameColumn, QHeaderView::ResizeToContents);
    lstRooms->header()->setSectionResizeMode(kVolumeColumn, QHeaderView::Stretch);
    lstRooms->header()->setSectionResizeMode(kMuteColumn, QHeaderView::ResizeToContents);
    cboStageScreen = new QComboBox(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Server:"), txtRoomsServer);
    form->addRow(QStringLiteral("Show the stage on screen:"), cboStageScreen);
    layout->addWidget(chkRooms);
    layout->addLayout(form);
    layout->addWidget(chkLocalRoom);
    layout->addWidget(lstRooms);
    layout->addWidget(lblRoomsStatus);
    resize(460, 360);

    // A screen reader would say the box's current text; Tab follows the page from the top.
    txtRoomsServer->setAccessibleName(QStringLiteral("Rooms' server"));
    cboStageScreen->setAccessibleName(QStringLiteral("Screen the stage shows on"));
    lstRooms->setAccessibleName(QStringLiteral("Rooms, each with its volume and mute"));
    // setTabOrder links two widgets at a time, so the loop chains neighbours: i = 1 puts
    // txtRoomsServer after chkRooms, i = 4 puts lstRooms after chkLocalRoom.
    QWidget* const order[] = {chkRooms, txtRoomsServer, cboStageScreen, chkLocalRoom, lstRooms};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// Compares the hidden ids row by row, since names may repeat or change; nullptr when no row has
// the id.
QTreeWidgetItem* FrmRooms::findRoom(const QString& roomId) const {
    for (int i = 0; i < lstRooms->topLevelItemCount(); ++i)
        if (lstRooms->topLevelItem(i)->data(kNameColumn, kIdRole).toString() == roomId)
            return lstRooms->topLevelItem(i);
    return nullptr;
}

// Makes a row with its id and controls only; showRooms fills in the rest. The caller first checks
// that the id has no row yet.
void FrmRooms::addRoom(const Room& room) {
    auto* item = new QTreeWidgetItem(lstRooms);
    item->setData(kNameColumn, kIdRole, room.id);
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, 100);
    auto* mute = new QCheckBox;
    // The tree takes ownership of both widgets, which is why they are made without a parent.
    lstRooms->setItemWidget(item, kVolumeColumn, slider);
    lstRooms->setItemWidget(item, kMuteColumn, mute);
    // A drag sends one volume, where it ends.
    connect(slider, &QSlider::valueChanged, this, [this, item, slider] {
        // Keys and the wheel change the value with the handle up, so those steps are sent at once;
        // a drag waits for sliderReleased.
        if (!slider->isSliderDown()) sendVolume(item);
    });
    connect(slider, &QSlider::sliderReleased, this, [this, item] { sendVolume(item); });
    connect(mute, &QCheckBox::toggled, this, [this, item] { sendVolume(item); });
}

// Sends volume and mute together, whichever changed: ticking mute at volume 40 sends 40 and true.
// Without a callback the change stays on the page.
void FrmRooms::sendVolume(QTreeWidgetItem* item) {
    const auto* slider = static_cast<QSlider*>(lstRooms->itemWidget(item, kVolumeColumn));
    const auto* mute = static_cast<QCheckBox*>(lstRooms->itemWidget(item, kMuteColumn));
    if (onRoomVolume)
        onRoomVolume(item->data(kNameColumn, kIdRole).toString(), slider->value(),
                     mute->isChecked());
}

void FrmRooms::showRooms(const QList<Room>& rooms) {
    // Runs backwards because taking a row shifts those after it: with A, B, C, removing B moves C
    // to index 1, and C has already been checked.
    for (int i = lstRooms->topLevelItemCount() - 1; i >= 0; --i) {
        const QString id = lstRooms->topLevelItem(i)->data(kNameColumn, kIdRole).toString();
        if (std::none_of(rooms.begin(), rooms.end(), [&](const Room& r) { return r.id == id; }))
            delete lstRooms->takeTopLevelItem(i);
    }
    for (const Room& room : rooms) {
        // Rows of known rooms are reused, so a slider being dragged survives the update; new rooms
        // go to the end.
        if (!findRoom(room.id)) addRoom(room);
        QTreeWidgetItem* item = findRoom(room.id);
        const QString name =
            room.id == Rooms::kLocalRoomId ? QStringLiteral("This computer") : room.name;
        item->setText(kNameColumn,
                      room.connected ? name : name + QStringLiteral(" (not connected)"));
        item->setData(kNameColumn, kNameRole, name);
        item->setData(kNameColumn, kConnectedRole, room.connected);
        auto* slider = static_cast<QSlider*>(lstRooms->itemWidget(item, kVolumeColumn));
        auto* mute = static_cast<QCheckBox*>(lstRooms->itemWidget(item, kMuteColumn));
        slider->setAccessibleName(QStringLiteral("Volume of %1").arg(name));
        mute->setAccessibleName(QStringLiteral("Mute %1").arg(name));
        // Name and connection are already updated here; volume and mute both wait, because the
        // release will send the values on the page.
        if (slider->isSliderDown()) continue;
        // Unblocked, setValue would call sendVolume and send the room's own volume back, paired
        // with the old mute state.
        const QSignalBlocker quietSlider(slider);
        const QSignalBlocker quietMute(mute);
        slider->setValue(room.volume);
        mute->setChecked(room.muted);
    }
}

// Reads the controls themselves, so a drag in progress shows its current position.
QList<Room> FrmRooms::shownRooms() const {
    QList<Room> rooms;
    for (int i = 0; i < lstRooms->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lstRooms->topLevelItem(i);
        Room room;
        room.id = item->data(kNameColumn, kIdRole).toString();
        room.name = item->data(kNameColumn, kNameRole).toString();
        room.connected = item->data(kNameColumn, kConnectedRole).toBool();
        room.volume = static_cast<QSlider*>(lstRooms->itemWidget(item, kVolumeColumn))->value();
        room.muted = static_cast<QCheckBox*>(lstRooms->itemWidget(item, kMuteColumn))->isChecked();
        rooms.append(room);
    }
    return rooms;
}

// The slider's range clamps `percent` to 0 to 100. The values are sent even when they equal the
// ones shown.
bool FrmRooms::moveRoomVolume(const QString& roomId, int percent, bool muted) {
    QTreeWidgetItem* item = findRoom(roomId);
    if (!item) return false;
    auto* slider = static_cast<QSlider*>(lstRooms->itemWidget(item, kVolumeColumn));
    auto* mute = static_cast<QCheckBox*>(lstRooms->itemWidget(item, kMuteColumn));
    {
        // Both controls are set silently so that one call below carries the final pair; otherwise
        // going from 40 unmuted to 70 muted would first send 70 unmuted.
        const QSignalBlocker quietSlider(slider);
        const QSignalBlocker quietMute(mute);
        slider->setValue(percent);
        mute->setChecked(muted);
    }
    sendVolume(item);
    return true;
}
