#pragma once

#include <QHash>
#include <QObject>
#include <QQmlPropertyMap>
#include <QRectF>
#include <QString>

/// The one object a movie sees of the program, as the context property `movie`: variables in
/// both directions, commands out, and the timeline's frame. Values are always text and are
/// never evaluated.
class MovieBridge : public QObject {
    Q_OBJECT
    Q_PROPERTY(QQmlPropertyMap* vars READ vars CONSTANT)
    Q_PROPERTY(int frame READ frame NOTIFY frameChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(QRectF shownArea READ shownArea NOTIFY shownAreaChanged)
public:
    explicit MovieBridge(QObject* parent = nullptr);

    QQmlPropertyMap* vars() { return &m_vars; }

    /// The last value written by either side; empty text when never written.
    Q_INVOKABLE QString variable(const QString& name) const { return m_values.value(name); }
    /// A write from the movie itself: kept and shown in `vars`, not signalled back.
    Q_INVOKABLE void setVariable(const QString& name, const QString& value);
    /// Sends a command to the program (its FSCommand event).
    Q_INVOKABLE void command(const QString& command, const QString& args = QString());
    Q_INVOKABLE void stop() { Q_EMIT timelineRequest(kStop, 0); }
    Q_INVOKABLE void play() { Q_EMIT timelineRequest(kPlay, 0); }
    Q_INVOKABLE void gotoAndStop(int frame) { Q_EMIT timelineRequest(kGotoAndStop, frame); }
    Q_INVOKABLE void gotoAndPlay(int frame) { Q_EMIT timelineRequest(kGotoAndPlay, frame); }

    /// A write from the program: kept, shown in `vars` and signalled to the movie.
    void writeFromProgram(const QString& name, const QString& value);

    int frame() const { return m_frame; }
    void setFrame(int frame);
    bool playing() const { return m_playing; }
    void setPlaying(bool playing);
    /// The part of the movie's plane that its control shows with the whole movie in view, in
    /// the movie's own pixels: wider or taller than the movie where the screen has more room.
    QRectF shownArea() const { return m_shownArea; }
    void setShownArea(const QRectF& area);

    enum TimelineRequest { kStop, kPlay, kGotoAndStop, kGotoAndPlay };

Q_SIGNALS:
    void variableChanged(const QString& name, const QString& value);
    void frameChanged();
    void playingChanged();
    void shownAreaChanged();
    /// For the host: the movie sent a command.
    void commandSent(const QString& command, const QString& args);
    /// For the host: the movie asked to move its own timeline.
    void timelineRequest(int request, int frame);

private:
    void store(const QString& name, const QString& value);
    void onMapWritten(const QString& key, const QVariant& value);

    QHash<QString, QString> m_values;
    QQmlPropertyMap m_vars;
    int m_frame = 1;
    bool m_playing = false;
    QRectF m_shownArea;
};
