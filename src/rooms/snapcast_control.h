#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

#include "rooms/snapcast_status.h"

/// The program's connection to a Snapcast server's JSON-RPC port: it follows the rooms (the
/// server's clients) and sets their volumes. Whatever the server sends is checked: a line longer
/// than kMaxReplyBytes, a reply that is not the one asked for, or none within kReplyTimeoutMs,
/// ends the connection with `failed`.
class SnapcastControl : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxReplyBytes = 1024 * 1024;
    static constexpr int kReplyTimeoutMs = 3000;

    explicit SnapcastControl(QObject* parent = nullptr);

    /// Connects to `host`:`port` and asks for the rooms. A refused connection is tried again
    /// until `patienceMs` have passed: a server just started takes a moment to listen.
    void open(const QString& host, quint16 port, int patienceMs);
    void close();
    bool isOpen() const { return m_open; }

    const QList<Room>& rooms() const { return m_rooms; }
    void setVolume(const QString& roomId, int percent, bool muted);

Q_SIGNALS:
    /// The first list of rooms arrived.
    void ready();
    void roomsChanged();
    /// The connection ended: the server went away, never answered, or sent something wrong.
    void failed(const QString& problem);

private:
    void connectNow();
    void onConnected();
    void onError();
    void onReadyRead();
    void handleLine(const QByteArray& line);
    void send(const QByteArray& line);
    void askStatus();
    void fail(const QString& problem);

    QTcpSocket m_socket;
    QTimer m_replyTimer;
    QTimer m_pollTimer;
    QElapsedTimer m_sinceOpen;
    QString m_host;
    quint16 m_port = 0;
    int m_patienceMs = 0;
    bool m_open = false;
    bool m_ready = false;
    int m_nextId = 1;
    int m_statusId = 0;
    QByteArray m_buffer;
    QList<Room> m_rooms;
};
