#include "hosts/qml/qml_movie_host.h"

#include <QEvent>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <cmath>

#include "core/movie_document.h"
#include "core/twips.h"
#include "hosts/qml/frame_pacer.h"
#include "hosts/qml/movie_bridge.h"
#include "hosts/qml/movie_view.h"

namespace {
constexpr double kDefaultFrameRate = 12;
constexpr int kDefaultFrameCount = 1;

QString oneLine(const QList<QQmlError>& errors) {
    QStringList texts;
    for (const QQmlError& error : errors) texts.append(error.toString());
    return texts.join(QStringLiteral("; "));
}
}  // namespace

QmlMovieHost::QmlMovieHost(QQmlEngine& engine, QWidget* parent, const QString& name,
                           FramePacer* pacer)
    : m_view(new MovieView(&engine, parent)) {
    setObjectName(name);
    m_view->setObjectName(name);
    if (auto* form = dynamic_cast<const PixelScale*>(parent)) {
        m_twipsPerPixelX = form->twipsPerPixelX();
        m_twipsPerPixelY = form->twipsPerPixelY();
    }
    m_view->setClearColor(m_background);
    m_view->setFocusPolicy(Qt::StrongFocus);
    m_view->installEventFilter(this);
    // Synchronising and rendering are the drawing's cost on this thread; the pacer is told.
    connect(m_view->quickWindow(), &QQuickWindow::beforeSynchronizing, this,
            [this] { m_drawing.start(); });
    connect(m_view->quickWindow(), &QQuickWindow::afterRendering, this, [this, pacer] {
        ++m_frames;
        if (pacer && m_drawing.isValid()) pacer->drawn(m_drawing.elapsed());
    });
    m_paced = pacer != nullptr;
    if (pacer)
        connect(pacer, &FramePacer::frame, this, [this] {
            m_renderDue = true;
            if (m_viewPending) showView();
        });
    m_wrapper = new QQuickItem(m_view->quickWindow()->contentItem());
    m_wrapper->setTransformOrigin(QQuickItem::TopLeft);
    newBridge();
    connect(&m_timeline, &MovieTimeline::frameChanged, this,
            [this](int frame) { m_bridge->setFrame(frame); });
    connect(&m_timeline, &MovieTimeline::playingChanged, this,
            [this](bool playing) { m_bridge->setPlaying(playing); });
}

QmlMovieHost::~QmlMovieHost() {
    m_timeline.disconnect(this);
    unload();
    if (m_view) {
        m_view->removeEventFilter(this);
        delete m_view.data();
    }
}

QQuickWidget* QmlMovieHost::view() const { return m_view; }

QQuickItem* QmlMovieHost::movieItem() const { return m_item; }

void QmlMovieHost::Move(int left, int top, int width, int height) {
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    placeView();
}

void QmlMovieHost::setFillsWindow(bool fills) {
    QWidget* window = m_view->parentWidget();
    if (!window || fills == m_fillsWindow) return;
    m_fillsWindow = fills;
    if (fills)
        window->installEventFilter(this);
    else
        window->removeEventFilter(this);
    placeView();
}

void QmlMovieHost::placeView() {
    const QRect asked =
        pixelRect(m_left, m_top, m_width, m_height, m_twipsPerPixelX, m_twipsPerPixelY);
    m_view->setGeometry(m_fillsWindow ? m_view->parentWidget()->rect() : asked);
    applyView();
}

QRectF QmlMovieHost::frame() const {
    if (!m_fillsWindow) return QRectF(QPointF(), m_view->size());
    return QRectF(pixelRect(m_left, m_top, m_width, m_height, m_twipsPerPixelX, m_twipsPerPixelY))
        .translated(-m_view->pos());
}

void QmlMovieHost::setVisible(bool visible) {
    m_visible = visible;
    // A host without a window is never shown on its own as a top-level window.
    if (m_view->parentWidget() || !visible) m_view->setVisible(visible);
}

void QmlMovieHost::ZOrder() { m_view->raise(); }

void QmlMovieHost::setMovie(const QString& path) {
    // The movie already shown starts over from its first frame without a reload: the show
    // timer writes one movie on every tick, a reload costs milliseconds, and a movie that
    // cannot be loaded is reported once.
    if (!path.isEmpty() && path == m_movie) {
        if (m_item) {
            m_timeline.restart();
            m_bridge->setPlaying(m_timeline.playing());
            m_bridge->setFrame(m_timeline.frame());
        }
        return;
    }
    unload();
    m_movie = path;
    newBridge();
    if (path.isEmpty()) {
        m_timeline.clear();
        return;
    }
    load(movieDocument(path));
}

// Every movie starts with a bridge of its own: no variable of the previous movie is left.
void QmlMovieHost::newBridge() {
    m_bridge = new MovieBridge(this);
    connect(m_bridge, &MovieBridge::commandSent, this,
            [this](const QString& command, const QString& args) {
                // Delivered from the event loop, one at a time, never inside the movie's own
                // call (which may run inside one of our SetVariable calls).
                QMetaObject::invokeMethod(
                    this, [this, command, args] { Q_EMIT FSCommand(command, args); },
                    Qt::QueuedConnection);
            });
    connect(m_bridge, &MovieBridge::timelineRequest, this, &QmlMovieHost::onTimelineRequest);
}

void QmlMovieHost::load(const QString& document) {
    QQmlEngine* engine = m_view->engine();
    m_context = new QQmlContext(engine->rootContext(), this);
    m_context->setContextProperty(QStringLiteral("movie"), m_bridge);
    QString error;
    if (!QFileInfo(document).isFile()) {
        error = QStringLiteral("no such file");
    } else {
        QQmlComponent component(engine, QUrl::fromLocalFile(document),
                                QQmlComponent::PreferSynchronous);
        QObject* object = component.isReady() ? component.create(m_context) : nullptr;
        m_item = qobject_cast<QQuickItem*>(object);
        if (object && !m_item) {
            delete object;
            error = QStringLiteral("the root object is not an Item");
        } else if (!m_item) {
            error = component.isError() ? oneLine(component.errors())
                                        : QStringLiteral("the document is not ready");
        }
    }
    if (!error.isEmpty()) {
        qWarning().noquote() << QStringLiteral("%1: cannot load the movie %2: %3")
                                    .arg(objectName(), document, error);
        m_timeline.clear();
        return;
    }
    m_item->setParentItem(m_wrapper);
    m_view->setHome(m_item);
    connect(m_item, &QQuickItem::widthChanged, this, &QmlMovieHost::applyView);
    connect(m_item, &QQuickItem::heightChanged, this, &QmlMovieHost::applyView);
    const QVariant rate = m_item->property("frameRate");
    const QVariant count = m_item->property("frameCount");
    m_timeline.start(rate.isValid() ? rate.toDouble() : kDefaultFrameRate,
                     count.isValid() ? count.toInt() : kDefaultFrameCount);
    m_bridge->setPlaying(m_timeline.playing());
    m_bridge->setFrame(m_timeline.frame());
    applyView();
}

void QmlMovieHost::unload() {
    delete m_item.data();
    delete m_context;
    m_context = nullptr;
    delete m_bridge;
    m_bridge = nullptr;
}

void QmlMovieHost::SetVariable(const QString& name, const QString& value) {
    m_bridge->writeFromProgram(name, value);
}

QString QmlMovieHost::GetVariable(const QString& name) const { return m_bridge->variable(name); }

void QmlMovieHost::Play() {
    if (m_item) m_timeline.play();
}

void QmlMovieHost::onTimelineRequest(int request, int frame) {
    switch (request) {
        case MovieBridge::kStop:
            m_timeline.stop();
            break;
        case MovieBridge::kPlay:
            m_timeline.play();
            break;
        case MovieBridge::kGotoAndStop:
            m_timeline.stop();
            m_timeline.jump(frame);
            break;
        case MovieBridge::kGotoAndPlay:
            m_timeline.jump(frame);
            m_timeline.play();
            break;
    }
}

void QmlMovieHost::SetZoomRect(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    m_zoom = QRectF(QPointF(left / m_twipsPerPixelX, top / m_twipsPerPixelY),
                    QPointF(right / m_twipsPerPixelX, bottom / m_twipsPerPixelY));
    applyView();
}

void QmlMovieHost::Zoom(int percent) {
    if (percent == 0) {
        m_zoom = QRectF();
    } else if (percent > 0 && m_item) {
        // Zoom(n) shows n percent of the current view around its centre.
        QRectF view = m_zoom.isValid() ? m_zoom : QRectF(0, 0, m_item->width(), m_item->height());
        const QPointF centre = view.center();
        view.setSize(view.size() * (percent / 100.0));
        view.moveCenter(centre);
        m_zoom = view;
    }
    applyView();
}

void QmlMovieHost::setScale(const QString& mode) {
    if (mode.compare(QLatin1String("NoBorder"), Qt::CaseInsensitive) == 0)
        m_noBorder = true;
    else if (mode.compare(QLatin1String("ShowAll"), Qt::CaseInsensitive) == 0)
        m_noBorder = false;
    applyView();
}

void QmlMovieHost::setBGColor(const QString& hex) {
    bool ok = false;
    const uint rgb = hex.trimmed().toUInt(&ok, 16);
    if (ok && hex.trimmed().size() <= 6) {
        m_background = QColor::fromRgb(QRgb(rgb));
        m_view->setClearColor(m_background);
    }
}

void QmlMovieHost::setBackgroundColor(int color) {
    if (color < 0) return;
    m_background = QColor::fromRgb(QRgb(color & 0xFFFFFF));
    m_view->setClearColor(m_background);
}

void QmlMovieHost::setMenu(bool enabled) {
    // Without a menu the right button belongs to the movie alone; the window shows no menu.
    m_view->setContextMenuPolicy(enabled ? Qt::DefaultContextMenu : Qt::PreventContextMenu);
}

QTransform QmlMovieHost::movieTransform() const {
    return QTransform(m_shownScale, 0, 0, m_shownScale, m_shownOffset.x(), m_shownOffset.y());
}

namespace {

/// Shows `view` (in the movie's pixels) in `frame` (in the control's): ShowAll fits it in
/// (letterboxed), NoBorder fills the frame with it (cropped); either way the view's centre sits
/// at the frame's centre.
QTransform fitted(const QRectF& view, const QRectF& frame, bool noBorder) {
    if (!view.isValid() || frame.isEmpty()) return {};
    const double sx = frame.width() / view.width();
    const double sy = frame.height() / view.height();
    const double scale = noBorder ? qMax(sx, sy) : qMin(sx, sy);
    const QPointF offset = frame.center() - view.center() * scale;
    return QTransform(scale, 0, 0, scale, offset.x(), offset.y());
}

}  // namespace

void QmlMovieHost::applyView() {
    const QRectF whole = m_item && m_item->width() > 0 && m_item->height() > 0
                             ? QRectF(0, 0, m_item->width(), m_item->height())
                             : QRectF();
    const QRectF control = frame();
    const QTransform shown = fitted(m_zoom.isValid() ? m_zoom : whole, control, m_noBorder);
    m_scale = shown.m11();
    m_offset = QPointF(shown.dx(), shown.dy());
    const QTransform wide = fitted(whole, control, m_noBorder);
    if (m_bridge && wide.isInvertible())
        m_bridge->setShownArea(wide.inverted().mapRect(QRectF(QPointF(), m_view->size())));
    m_viewPending = true;
    if (!m_paced) showView();
}

void QmlMovieHost::showView() {
    m_viewPending = false;
    if (m_scale == m_shownScale && m_offset == m_shownOffset) return;
    m_shownScale = m_scale;
    m_shownOffset = m_offset;
    m_wrapper->setScale(m_scale);
    m_wrapper->setPosition(m_offset);
}

// Installed on the view, and on its window while the view fills it.
bool QmlMovieHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_view) {
        if (event->type() == QEvent::Resize) placeView();
        return MovieHost::eventFilter(watched, event);
    }
    // The view's only timer batches its render requests. A path item asks again for a render
    // from within the one it is drawn in, which then finds nothing to draw but still costs its
    // synchronisation: with a pacer, a render waits for the next beat and takes that along.
    // A covered movie renders nothing; the request waits, so that the first beat after it is
    // uncovered draws what it shows by then.
    if (event->type() == QEvent::Timer) {
        if (m_covered) return true;
        if (m_paced) {
            if (!m_renderDue) return true;
            m_renderDue = false;
        }
    }
    if (event->type() == QEvent::FocusIn)
        Q_EMIT GotFocus();
    else if (event->type() == QEvent::Resize)
        applyView();
    return MovieHost::eventFilter(watched, event);
}
