#include "app/production_host_factory.h"

#include <QQmlEngine>

#include "hosts/mpv/mpv_player.h"
#include "hosts/qml/qml_movie_host.h"

ProductionHostFactory::ProductionHostFactory() : m_qml(std::make_unique<QQmlEngine>()) {}

ProductionHostFactory::~ProductionHostFactory() = default;

std::unique_ptr<MovieHost> ProductionHostFactory::makeMovieHost(QWidget* parent,
                                                                const QString& name) {
    return std::make_unique<QmlMovieHost>(*m_qml, parent, name);
}

std::unique_ptr<MediaPlayer> ProductionHostFactory::makeMediaPlayer(QWidget* parent,
                                                                    const QString& name) {
    return std::make_unique<MpvPlayer>(parent, name);
}
