#pragma once

#include <QString>
#include <memory>

class FramePacer;
class MovieHost;
class QQmlEngine;
class QWidget;

/// Makes the program's movie hosts on one shared QML engine (each host keeps its own context and
/// bridge), so it outlives the hosts it makes.
class QmlMovies {
public:
    /// `frameRate`: how often a second the movies' animations and zoom move at most; 0 leaves
    /// Qt's own pace.
    explicit QmlMovies(int frameRate = 0);
    ~QmlMovies();
    QmlMovies(const QmlMovies&) = delete;
    QmlMovies& operator=(const QmlMovies&) = delete;

    std::unique_ptr<MovieHost> makeMovieHost(QWidget* parent, const QString& name);

    /// Before the application object exists: on a machine without a GPU, Qt Quick's own
    /// software renderer instead of OpenGL on a software rasterizer, unless QT_QUICK_BACKEND
    /// names one. With the software renderer, the painter's thread pool is kept to half the cores.
    static void chooseRenderer();

private:
    std::unique_ptr<FramePacer> m_pacer;
    std::unique_ptr<QQmlEngine> m_engine;
};
