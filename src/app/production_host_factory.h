#pragma once

#include <memory>

#include "core/host_factory.h"

class QQmlEngine;

/// The hosts of the running program: Qt Quick movies and libmpv players. Every movie host
/// shares the factory's one QML engine, so the factory outlives the hosts it makes.
class ProductionHostFactory : public HostFactory {
public:
    ProductionHostFactory();
    ~ProductionHostFactory() override;

    std::unique_ptr<MovieHost> makeMovieHost(QWidget* parent, const QString& name) override;
    std::unique_ptr<MediaPlayer> makeMediaPlayer(QWidget* parent, const QString& name) override;

private:
    std::unique_ptr<QQmlEngine> m_qml;
};
