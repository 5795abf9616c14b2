#pragma once

#include <QPointer>
#include <QScreen>

#include "core/platform.h"
#include "core/stage_screen.h"

class QProgressDialog;
class QWidget;

/// The primary screen; twips per pixel from its logical resolution (15 at 96 dpi).
class QtScreenMetrics : public ScreenMetrics {
public:
    int widthTwips() const override;
    int heightTwips() const override;
    int twipsPerPixelX() const override;
    int twipsPerPixelY() const override;
};

/// The stage's screen: one the user chose, or the main one. Twips are the main screen's.
class QtStageScreen : public StageScreenMetrics {
public:
    explicit QtStageScreen(const QtScreenMetrics& main) : m_main(main) {}
    /// Null: the main screen.
    void setScreen(QScreen* screen) { m_screen = screen; }
    QScreen* screen() const { return m_screen; }

    const ScreenMetrics& mainScreen() const override { return m_main; }
    QPoint origin() const override;
    bool onMainScreen() const override { return !m_screen; }
    int widthTwips() const override;
    int heightTwips() const override;
    int twipsPerPixelX() const override { return m_main.twipsPerPixelX(); }
    int twipsPerPixelY() const override { return m_main.twipsPerPixelY(); }

private:
    const QtScreenMetrics& m_main;
    QPointer<QScreen> m_screen;
};

/// Qt's message box; its nested event loop keeps the show timer ticking while it waits.
class QtMessageBox : public MessageBoxService {
public:
    Answer ask(const QString& text, const QString& title, Buttons buttons, Icon icon) override;
};

class QtFolderBrowser : public FolderBrowser {
public:
    QString browse(const QString& title) override;
    /// Where the chooser opens: the user's music folder, else the home folder.
    static QString startFolder();
};

/// Qt's progress dialog, shown at once and busy (no known end), with its Cancel button.
class QtProgressDisplay : public ProgressDisplay {
public:
    ~QtProgressDisplay() override;
    void open(const QString& title) override;
    bool update(const QString& text) override;
    void close() override;

private:
    QProgressDialog* m_dialog = nullptr;
};

/// The desktop's default handler for text files, started with the file as its argument.
class DesktopEditorLauncher : public EditorLauncher {
public:
    bool open(const QString& filePath) override;
};
