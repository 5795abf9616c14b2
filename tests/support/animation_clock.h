#pragma once

#include <QAbstractAnimation>

/// Virtual time for Qt Quick: once installed, every QML animation and Timer of the thread moves
/// only when advance() is called, by exactly the time asked for.
class AnimationClock : public QAnimationDriver {
public:
    AnimationClock() { install(); }
    ~AnimationClock() override { uninstall(); }

    qint64 elapsed() const override { return m_ms; }
    void advance(int ms) {
        m_ms += ms;
        QAnimationDriver::advance();
    }

private:
    qint64 m_ms = 0;
};
