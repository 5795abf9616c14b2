#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The platform services the procedures reach, as small interfaces with real and fake forms.

/// The screen the show runs on.
class ScreenMetrics {
public:
    virtual ~ScreenMetrics() = default;
    virtual int widthTwips() const = 0;
    virtual int heightTwips() const = 0;
    /// Twips per pixel, rounded to a whole number (15 on a 96-dpi screen).
    virtual int twipsPerPixelX() const = 0;
    virtual int twipsPerPixelY() const = 0;
};

/// The plain system message box. It waits for the answer while the show timer goes on.
class MessageBoxService {
public:
    enum Buttons { kOkOnly = 0, kOkCancel = 1, kYesNo = 4 };
    enum Icon { kNoIcon = 0, kCritical = 16, kQuestion = 32, kExclamation = 48, kInformation = 64 };
    enum Answer { kOk = 1, kCancel = 2, kYes = 6, kNo = 7 };
    virtual ~MessageBoxService() = default;
    virtual Answer ask(const QString& text, const QString& title, Buttons buttons,
                       Icon icon = kNoIcon) = 0;
};

/// The folder browser; returns the chosen folder, or empty text when cancelled.
class FolderBrowser {
public:
    virtual ~FolderBrowser() = default;
    virtual QString browse(const QString& title) = 0;
};

/// A small window showing how far a long piece of work on the user-interface thread has got,
/// with a Cancel button. Between updates the program's events run, so no window freezes.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    virtual void open(const QString& title) = 0;
    /// Shows `text` and lets the pending events run; false once the user has cancelled.
    virtual bool update(const QString& text) = 0;
    virtual void close() = 0;
};

/// Opens a text file in the user's text editor, by argument list, without waiting.
class EditorLauncher {
public:
    virtual ~EditorLauncher() = default;
    virtual bool open(const QString& filePath) = 0;
};

/// The error log of the show timer.
class ErrorLog {
public:
    virtual ~ErrorLog() = default;
    /// Appends one entry holding `message`.
    virtual void append(const QString& message) = 0;
};

/// The one random-number generator: draws uniform in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double Rnd() = 0;
    /// Seeds again from the clock.
    virtual void Randomize() = 0;
};

/// The present moment, for the date arithmetic of the library.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

/// A CD drive: its root path and its drive letter (or short name).
struct CdDrive {
    QString rootPath;
    QString letter;
};

/// The drives of the system, for the CD drive table.
class DriveList {
public:
    virtual ~DriveList() = default;
    virtual QList<CdDrive> cdDrives() const = 0;
};

/// The services, as the procedures see them. The program owns the objects.
struct Platform {
    ScreenMetrics* screen = nullptr;
    MessageBoxService* messageBox = nullptr;
    FolderBrowser* folderBrowser = nullptr;
    EditorLauncher* editor = nullptr;
    ErrorLog* errorLog = nullptr;
    RandomSource* random = nullptr;
    Clock* clock = nullptr;
    DriveList* drives = nullptr;
    ProgressDisplay* progress = nullptr;
};
