#include "app/production_host_factory.h"

#include "hosts/mpv/mpv_player.h"
#include "hosts/qml/qml_movie_host.h"

std::unique_ptr<MovieHost> ProductionHostFactory::makeMovieHost(QWidget* parent,
                                                                const QString& name) {
    return std::make_unique<QmlMovieHost>(parent, name);
}

std::unique_ptr<MediaPlayer> ProductionHostFactory::makeMediaPlayer(QWidget* parent,
                                                                    const QString& name) {
    return std::make_unique<MpvPlayer>(parent, name);
}
