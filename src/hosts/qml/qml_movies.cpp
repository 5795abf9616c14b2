#include "hosts/qml/qml_movies.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QThread>
#include <QThreadPool>
#include <algorithm>

#include "core/gpu.h"
#include "hosts/qml/frame_pacer.h"
#include "hosts/qml/qml_movie_host.h"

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
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && !machineHasGpu())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // The raster painter cuts every large fill into bands for the global thread pool and waits
    // for them. At 30 stage pictures a second the hand-overs cost more than they save when the
    // pool may take every core: half of them leaves room for the players and the sound server.
    if (QQuickWindow::graphicsApi() == QSGRendererInterface::Software)
        QThreadPool::globalInstance()->setMaxThreadCount(
            std::max(1, QThread::idealThreadCount() / 2));
}
