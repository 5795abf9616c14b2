#pragma once

#include "core/host_factory.h"

/// The hosts of the running program: Qt Quick movies and libmpv players.
class ProductionHostFactory : public HostFactory {
public:
    std::unique_ptr<MovieHost> makeMovieHost(QWidget* parent, const QString& name) override;
    std::unique_ptr<MediaPlayer> makeMediaPlayer(QWidget* parent, const QString& name) override;
};
