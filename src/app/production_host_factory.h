#pragma once

#include <memory>

#include "core/host_factory.h"
#include "hosts/qml/qml_movies.h"

class SettingsStore;

/// The "FrameRate" setting: how often a second the movies' animations and the camera's zoom
/// move at most (30 unless set to a number from 1 to 120).
int movieFrameRate(const SettingsStore& store);

/// The hosts of the running program: Qt Quick movies on one shared engine, so the factory
/// outlives the hosts it makes, and libmpv players.
class ProductionHostFactory : public HostFactory {
public:
    /// `frameRate`: how often a second the movies change at most.
    explicit ProductionHostFactory(int frameRate) : m_movies(frameRate) {}

    std::unique_ptr<MovieHost> makeMovieHost(QWidget* parent, const QString& name) override;
    std::unique_ptr<MediaPlayer> makeMediaPlayer(QWidget* parent, const QString& name) override;

private:
    QmlMovies m_movies;
};
