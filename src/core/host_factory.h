#pragma once

#include <QString>
#include <memory>

class MovieHost;
class MediaPlayer;
class QWidget;

/// Makes the movie hosts and media players. The production factory makes the QML host and
/// the mpv player; tests use the fakes. `parent` is the form that shows the host (may be null
/// for a host that is never shown); `name` is its control name ("swfController").
class HostFactory {
public:
    virtual ~HostFactory() = default;
    virtual std::unique_ptr<MovieHost> makeMovieHost(QWidget* parent, const QString& name) = 0;
    virtual std::unique_ptr<MediaPlayer> makeMediaPlayer(QWidget* parent, const QString& name) = 0;
};
