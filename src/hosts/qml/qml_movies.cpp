#include "hosts/qml/qml_movies.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickWindow>

#include "hosts/qml/frame_pacer.h"
#include "hosts/qml/qml_movie_host.h"

namespace {

// A render node under /dev/dri is what a GPU driver gives; without one OpenGL is a software
// rasterizer.
bool hasGpu() {
    return !QDir(QStringLiteral("/dev/dri"))
                .entryList({QStringLiteral("renderD*")}, QDir::System)
                .isEmpty();
}

}  // namespace

QmlMovies::QmlMovies(int frameRate)
    : m_pacer(frameRate > 0 ? std::make_unique<FramePacer>(frameRate) : nullptr),
      m_engine(std::make_unique<QQmlEngine>()) {}

QmlMovies::~QmlMovies() = default;

std::unique_ptr<MovieHost> QmlMovies::makeMovieHost(QWidget* parent, const QString& name) {
    return std::make_unique<QmlMovieHost>(*m_engine, parent, name, m_pacer.get());
}

void QmlMovies::chooseRenderer() {
    // The software renderer draws the movies as fast as OpenGL on a software rasterizer, on one
    // core instead of two and without the OpenGL context's ~120 MiB.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && !hasGpu())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}
