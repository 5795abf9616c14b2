#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QPointer>
#include <QRectF>
#include <QTransform>

#include "core/movie_host.h"
#include "hosts/qml/movie_timeline.h"

class FramePacer;
class MovieBridge;
class MovieView;
class QQmlContext;
class QQmlEngine;
class QQuickItem;
class QQuickWidget;
class QWidget;

/// A movie placed on a window: a QML document shown in a QQuickWidget child of `parent`.
/// The movie sees the program through the context property `movie` (MovieBridge); the host
/// scales and moves one wrapper item to show the zoom rectangle.
/// All hosts of a program share one QML engine, which must outlive them: a document is
/// compiled once, while each movie keeps a context and a bridge of its own.
class QmlMovieHost : public MovieHost {
    Q_OBJECT
public:
    /// With a `pacer`, a new zoom is shown on its next frame, not at once.
    QmlMovieHost(QQmlEngine& engine, QWidget* parent, const QString& name,
                 FramePacer* pacer = nullptr);
    ~QmlMovieHost() override;

    int Left() const override { return m_left; }
    int Top() const override { return m_top; }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    void Move(int left, int top, int width, int height) override;
    bool Visible() const override { return m_visible; }
    void setVisible(bool visible) override;
    void ZOrder() override;

    void setMovie(const QString& path) override;
    QString Movie() const override { return m_movie; }
    void SetVariable(const QString& name, const QString& value) override;
    QString GetVariable(const QString& name) const override;
    void Play() override;
    int FrameNum() const override { return m_timeline.frame(); }
    void setFrameNum(int frame) override { m_timeline.jump(frame); }
    void setLoop(bool loop) override { m_timeline.setLoop(loop); }
    void SetZoomRect(int left, int top, int right, int bottom) override;
    void Zoom(int percent) override;
    void setScale(const QString& mode) override;
    void setBGColor(const QString& hex) override;
    void setBackgroundColor(int color) override;
    void setMenu(bool enabled) override;
    void setEmbedMovie(bool) override {}
    qint64 framesDrawn() const override { return m_frames; }
    void setCovered(bool covered) override { m_covered = covered; }

    /// The view covers its whole window while the movie stays fitted into the rectangle that
    /// Move gives: what the movie draws beyond that rectangle fills the rest of the window.
    void setFillsWindow(bool fills);

    QQuickWidget* view() const;
    /// The loaded movie's root item; null when none is shown.
    QQuickItem* movieItem() const;
    /// Maps the movie's own pixels to the pixels of the view.
    QTransform movieTransform() const;
    const MovieTimeline& timeline() const { return m_timeline; }
    QColor backgroundColor() const { return m_background; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void unload();
    void newBridge();
    void load(const QString& document);
    void placeView();
    /// Where Move put the movie, in the view's pixels.
    QRectF frame() const;
    void applyView();
    void showView();
    void onTimelineRequest(int request, int frame);

    QPointer<MovieView> m_view;
    QQuickItem* m_wrapper = nullptr;
    QPointer<QQuickItem> m_item;
    QQmlContext* m_context = nullptr;
    MovieBridge* m_bridge = nullptr;
    MovieTimeline m_timeline;
    QString m_movie;
    QRectF m_zoom;
    QColor m_background = Qt::black;
    double m_twipsPerPixelX = 15;
    double m_twipsPerPixelY = 15;
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    bool m_visible = true;
    bool m_noBorder = false;
    bool m_fillsWindow = false;
    qint64 m_frames = 0;
    QElapsedTimer m_drawing;
    // The transform asked for, and the one last written, so that a repeated zoom costs no
    // scene change.
    double m_scale = 1;
    QPointF m_offset;
    double m_shownScale = 1;
    QPointF m_shownOffset;
    bool m_viewPending = false;
    bool m_paced = false;
    bool m_renderDue = false;
    bool m_covered = false;
};
