#pragma once

#include <memory>

#include "core/host_factory.h"
#include "hosts/qml/qml_movies.h"

/// The hosts of the running program: Qt Quick movies on one shared engine, so the factory
/// outlives the hosts it makes, and libmpv players.
class ProductionHostFactory : public HostFactory {
public:
    std::unique_ptr<MovieHost> makeMovieHost(QWidget* parent, const QString& name) override;
    std::unique_ptr<MediaPlayer> makeMediaPlayer(QWidget* parent, const QString& name) override;

private:
    QmlMovies m_movies;
};
