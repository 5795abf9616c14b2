#pragma once

#include <QObject>
#include <QString>

#include "core/control.h"

/// A movie placed on a window: loads a movie, takes variables, raises the movie's commands.
/// Variable names are kept as written ("_level0.xmlString"); values are always text.
class MovieHost : public QObject, public Control {
    Q_OBJECT
public:
    using QObject::QObject;

    /// Loads the movie (a ".swf" name is the ".qml" document beside it) and starts it from its
    /// first frame; empty text unloads.
    virtual void setMovie(const QString& path) = 0;
    virtual QString Movie() const = 0;

    virtual void SetVariable(const QString& name, const QString& value) = 0;
    /// The last value written by either side; empty text when never written.
    virtual QString GetVariable(const QString& name) const = 0;

    virtual void Play() = 0;
    virtual int FrameNum() const = 0;
    virtual void setFrameNum(int frame) = 0;
    virtual void setLoop(bool loop) = 0;

    /// Shows just this rectangle (twips of the movie's own coordinates), scaled to fill.
    virtual void SetZoomRect(int left, int top, int right, int bottom) = 0;
    /// Zoom(0) shows the whole movie again.
    virtual void Zoom(int percent) = 0;

    virtual void setScale(const QString& mode) = 0;
    virtual void setBGColor(const QString& hex) = 0;
    virtual void setBackgroundColor(int color) = 0;
    virtual void setMenu(bool enabled) = 0;
    virtual void setEmbedMovie(bool embed) = 0;
    /// Pictures drawn since the movie host was made: how smoothly the show is seen.
    virtual qint64 framesDrawn() const { return 0; }
    /// Another window hides all of the movie: it plays on undrawn, showing its last picture
    /// until it is uncovered and drawn again on the next frame.
    virtual void setCovered(bool covered) = 0;

Q_SIGNALS:
    /// A command the movie sent; compared exactly by the receivers.
    void FSCommand(const QString& command, const QString& args);
    void GotFocus();
};
