#include "hosts/qml/movie_bridge.h"

namespace {
// QQmlPropertyMap refuses these keys (with a warning); their values live in the hash only and
// reach the movie through variable() and variableChanged.
bool mapAccepts(const QString& name) {
    static const QStringList refused = {QStringLiteral("keys"), QStringLiteral("valueChanged"),
                                        QStringLiteral("QObject"), QStringLiteral("destroyed"),
                                        QStringLiteral("deleteLater")};
    return !name.isEmpty() && !refused.contains(name);
}
}  // namespace

MovieBridge::MovieBridge(QObject* parent) : QObject(parent) {
    connect(&m_vars, &QQmlPropertyMap::valueChanged, this, &MovieBridge::onMapWritten);
}

void MovieBridge::store(const QString& name, const QString& value) {
    m_values.insert(name, value);
    if (mapAccepts(name)) m_vars.insert(name, value);
}

void MovieBridge::writeFromProgram(const QString& name, const QString& value) {
    store(name, value);
    Q_EMIT variableChanged(name, value);
}

void MovieBridge::setVariable(const QString& name, const QString& value) { store(name, value); }

// A movie may also assign `movie.vars[name] = value`; the value is kept as text.
void MovieBridge::onMapWritten(const QString& key, const QVariant& value) {
    const QString text = value.toString();
    m_values.insert(key, text);
    if (value.userType() != QMetaType::QString) m_vars.insert(key, text);
}

void MovieBridge::command(const QString& command, const QString& args) {
    Q_EMIT commandSent(command, args);
}

void MovieBridge::setFrame(int frame) {
    if (frame == m_frame) return;
    m_frame = frame;
    Q_EMIT frameChanged();
}

void MovieBridge::setPlaying(bool playing) {
    if (playing == m_playing) return;
    m_playing = playing;
    Q_EMIT playingChanged();
}

void MovieBridge::setShownArea(const QRectF& area) {
    if (area == m_shownArea) return;
    m_shownArea = area;
    Q_EMIT shownAreaChanged();
}
