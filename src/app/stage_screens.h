#pragma once

#include <QObject>
#include <QRect>
#include <QStringList>
#include <functional>

class Engine;
class QComboBox;
class QScreen;
class QtStageScreen;

/// The setting of the screen the stage shows on (section "Settings"): its number, counted from 1,
/// the main screen.
inline const QString kStageScreenKey = QStringLiteral("StageScreen");

/// Which screen the stage and its marquee fill. The controller, the console and the dialogs stay
/// on the main screen. When the stage's screen is unplugged the stage comes back to the main one,
/// and goes out again when the screen is plugged back in.
class StageScreens : public QObject {
    Q_OBJECT
public:
    StageScreens(Engine& dj, QtStageScreen& stage, std::function<bool()> stageLoaded);

    /// Shows the stage on screen `number` (1: the main one) and keeps the choice in the
    /// settings. A screen that is not there counts as the main one until it comes.
    void choose(int number);
    /// The screen asked for, from the settings.
    int chosen() const;
    /// The screen the stage is on now (1: the main one).
    int current() const;
    /// The screens for the console, the main one first: "1: main screen (1280 x 1024)"...
    QStringList names() const;
    /// The stage screen's area on the desktop that panels leave free, in pixels.
    QRect area() const;

    /// Lets `box` choose the screen; it lists the screens there are.
    void attach(QComboBox& box);

    /// The stage changed screens (the guest card follows it).
    std::function<void()> onMoved;
    /// A line for the user.
    std::function<void(const QString& text)> onMessage;

private:
    /// The screens in the order the console numbers them.
    static QList<QScreen*> screens();
    void apply();
    void screenRemoved(QScreen* screen);

    Engine& m_dj;
    QtStageScreen& m_stage;
    std::function<bool()> m_stageLoaded;
};
