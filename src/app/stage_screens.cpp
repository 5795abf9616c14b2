/*
 * Keeps the stage on the screen the settings ask for while screens come and go. The stored number
 * is the wish and the screen held by m_stage is the fact, with null for the main screen; apply
 * brings the fact in line with the wish. Losing a screen leaves the setting alone, which is why
 * the stage can return when the screen does.
 */
#include "app/stage_screens.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>

#include "app/startup.h"
#include "core/engine.h"
#include "core/settings_keys.h"
#include "hosts/qt/qt_services.h"
#include "settings/settings_store.h"

StageScreens::StageScreens(Engine& dj, QtStageScreen& stage, std::function<bool()> stageLoaded)
    : m_dj(dj), m_stage(stage), m_stageLoaded(std::move(stageLoaded)) {
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &StageScreens::screenRemoved);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this] {
        if (chosen() != current()) apply();
    });
    // Runs before the caller can set onMoved, so apply has to test it for being empty.
    apply();
}

// Numbers are positions in this list plus one, so the main screen has to come first to be number
// 1.
QList<QScreen*> StageScreens::screens() {
    QList<QScreen*> list = QGuiApplication::screens();
    QScreen* primary = QGuiApplication::primaryScreen();
    if (list.removeOne(primary)) list.prepend(primary);
    return list;
}

int StageScreens::chosen() const {
    bool number = false;
    const int value =
        m_dj.store.ReadSetting(kSettingsSection, kStageScreenKey, QString()).toInt(&number);
    return number && value >= 1 ? value : 1;
}

int StageScreens::current() const {
    // A null or unlisted screen gives -1, which counts as 1 below.
    const int index = static_cast<int>(screens().indexOf(m_stage.screen()));
    return m_stage.screen() && index > 0 ? index + 1 : 1;
}

QStringList StageScreens::names() const {
    QStringList names;
    const QList<QScreen*> list = screens();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QSize size = list[i]->geometry().size();
        names << QStringLiteral("%1: %2 (%3 x %4)")
                     .arg(i + 1)
                     .arg(i == 0 ? QStringLiteral("main screen") : list[i]->name())
                     .arg(size.width())
                     .arg(size.height());
    }
    return names;
}

QRect StageScreens::area() const {
    const QScreen* screen = m_stage.screen() ? m_stage.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void StageScreens::attach(QComboBox& box) {
    auto fill = [this, &box] {
        const QSignalBlocker quiet(&box);
        box.clear();
        box.addItems(names());
        box.setCurrentIndex(qMin(chosen(), box.count()) - 1);
    };
    fill();
    connect(qGuiApp, &QGuiApplication::screenAdded, &box, fill);
    // Queued, so the box is refilled after the direct handlers of the removal have run.
    connect(qGuiApp, &QGuiApplication::screenRemoved, &box, fill, Qt::QueuedConnection);
    connect(&box, &QComboBox::activated, this, [this](int index) { choose(index + 1); });
}

void StageScreens::choose(int number) {
    m_dj.store.WriteSetting(kSettingsSection, kStageScreenKey, QString::number(number));
    apply();
}

void StageScreens::apply() {
    const QList<QScreen*> list = screens();
    const int number = chosen();
    // With two screens, 2 picks the second, while 1 or 3 gives null, the main screen. An unchanged
    // target ends here, without placing the stage again.
    QScreen* target = number >= 2 && number <= list.size() ? list[number - 1] : nullptr;
    if (target == m_stage.screen()) return;
    m_stage.setScreen(target);
    if (m_stageLoaded()) placeStage(m_dj);
    if (onMoved) onMoved();
}

void StageScreens::screenRemoved(QScreen* screen) {
    if (screen != m_stage.screen()) return;
    // Must come before placeStage, which would otherwise measure the screen that is going away.
    m_stage.setScreen(nullptr);
    if (m_stageLoaded()) placeStage(m_dj);
    if (onMoved) onMoved();
    if (onMessage)
        onMessage(
            QStringLiteral("The stage's screen was unplugged: the stage is back on the main "
                           "screen."));
}
