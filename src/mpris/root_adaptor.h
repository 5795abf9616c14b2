#pragma once

#include <QDBusAbstractAdaptor>
#include <QStringList>

class Engine;

/// The player as a desktop application: its name, raising its windows and quitting.
class RootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)
public:
    RootAdaptor(QObject* parent, Engine& dj);

    bool canQuit() const { return true; }
    bool canRaise() const { return true; }
    bool hasTrackList() const { return false; }
    QString identity() const { return QStringLiteral("DJ Grooza"); }
    QString desktopEntry() const { return QStringLiteral("djgrooza"); }
    // The show plays from its music locations and opens no file it is handed, so it claims
    // no scheme or type that OpenUri would accept.
    QStringList supportedUriSchemes() const { return {}; }
    QStringList supportedMimeTypes() const { return {}; }

public Q_SLOTS:
    /// Shows the stage when it is hidden and brings the controller to the front.
    void Raise();
    /// Ends the program as the controller's close button does.
    void Quit();

private:
    Engine& m_dj;
};
