#pragma once

#include <QString>
#include <optional>

/// Where the show's sound goes when it plays in every room: a Snapcast server of the program's
/// own, or one the user runs on this computer that reads its stream from a pipe.
struct RoomsServer {
    /// The FIFO the user's server reads; empty: the program starts a server of its own.
    QString pipePath;
    QString controlHost = QStringLiteral("127.0.0.1");
    /// The server's JSON-RPC port and the port its clients play from.
    quint16 controlPort = 1705;
    quint16 streamPort = 1704;

    bool own() const { return pipePath.isEmpty(); }
};

/// Reads the server as the command line and the settings name it: empty text for a server of
/// the program's own, or the user's server's pipe source, "/path/to/fifo" or
/// "pipe:///path/to/fifo", optionally followed by "?control=PORT&stream=PORT". The path may hold
/// only letters, digits and "/._+-", since the sound server takes it among its own arguments.
/// Returns nothing and sets `problem` for anything else.
std::optional<RoomsServer> parseRoomsServer(const QString& text, QString* problem);

/// A port number from 1 to 65535, or nothing.
std::optional<quint16> parsePort(const QString& text);
