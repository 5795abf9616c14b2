#include "app/production_host_factory.h"

#include "core/movie_host.h"
#include "hosts/mpv/mpv_player.h"

std::unique_ptr<MovieHost> ProductionHostFactory::makeMovieHost(QWidget* parent,
                                                                const QString& name) {
    return m_movies.makeMovieHost(parent, name);
}

std::unique_ptr<MediaPlayer> ProductionHostFactory::makeMediaPlayer(QWidget* parent,
                                                                    const QString& name) {
    return std::make_unique<MpvPlayer>(parent, name);
}
