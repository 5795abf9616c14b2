#pragma once

#include <QObject>
#include <QString>

/// The changes of the show that others follow (the desktop's media controls, the control
/// socket, the guest page, the controller's face). Each is emitted where the state changes,
/// so that nobody has to sample the shared state to notice it.
class ShowEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    /// A new current track has started playing (`strCurrentTrackPath` and its information).
    void trackStarted();
    /// The track `to` started while `from` is still heard. A beat-matched start is announced
    /// once its phase error against the outgoing beats has been measured.
    void crossFadeStarted(const QString& from, const QString& to, bool beatMatched,
                          double phaseErrorMs);
    /// A deck player was started, paused or stopped.
    void playStateChanged();
    /// The controller's volume slider (`strControllerVolume`) moved.
    void volumeChanged();
    /// Entries were queued, taken out or moved.
    void queueChanged();
    /// The stage reported a new scene (`intSceneIndex`).
    void sceneChanged(int scene);
};
