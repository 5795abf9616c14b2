#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <clocale>
#include <cstdio>

#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/forms/frm_console1.h"
#include "app/forms/frm_rooms.h"
#include "app/guest_page.h"
#include "app/production_host_factory.h"
#include "app/program.h"
#include "app/rooms_setup.h"
#include "app/stage_screens.h"
#include "app/startup_trace.h"
#include "hosts/qml/qml_movies.h"
#include "hosts/qt/form_style.h"
#include "hosts/qt/qt_services.h"
#include "hosts/qt/system_services.h"
#include "mpris/mpris_service.h"
#include "remote/remote_server.h"
#include "settings/settings_store.h"

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    // Help, version and a refused option are answered before anything needs a display.
    QStringList rawArguments;
    for (int i = 1; i < argc; ++i) rawArguments << QString::fromLocal8Bit(argv[i]);
    if (const CommandLine asked = parseCommandLine(rawArguments);
        asked.action != CommandLine::Action::Run)
        return answerCommandLine(asked);

    // glibc raises its mmap threshold each time a large block is freed; after that the large
    // buffers that the players allocate for every file stay in the arenas of mpv's threads when
    // freed (about 10 MiB each, 80 MiB within two minutes of a show). A fixed threshold keeps
    // handing them back.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // The program places its own windows, which Wayland does not allow: run through XWayland.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Movies render black beside the players' native video windows without this.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QmlMovies::chooseRenderer();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DJGrooza"));
    QApplication::setQuitOnLastWindowClosed(false);
    applyFormStyle(app);
    std::setlocale(LC_NUMERIC, "C");  // libmpv refuses to start under another numeric locale
    // Qt has taken its own options (-platform, -style...) out of the arguments by now.
    const CommandLine commandLine = parseCommandLine(QCoreApplication::arguments().mid(1));

    std::unique_ptr<SettingsStore> store;
    try {
        store = std::make_unique<SettingsStore>(SettingsStore::defaultPath());
    } catch (const SettingsFileError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        QMessageBox::critical(nullptr, QStringLiteral("DJ Grooza"), error.message());
        return 1;
    }

    const QString appPath = QCoreApplication::applicationDirPath();
    const QString dataPath = writableDataFolder(appPath);
    QtScreenMetrics screen;
    QtStageScreen stageScreen(screen);
    QtMessageBox messageBox;
    QtFolderBrowser folderBrowser;
    DesktopEditorLauncher editor;
    FileErrorLog errorLog(dataPath + QStringLiteral("/ErrorLog.log"));
    SystemRandom random;
    SystemClock clock;
    SystemDriveList drives;
    QtProgressDisplay progress;
    const Platform platform{
        .screen = &stageScreen,
        .messageBox = &messageBox,
        .folderBrowser = &folderBrowser,
        .editor = &editor,
        .errorLog = &errorLog,
        .random = &random,
        .clock = &clock,
        .drives = &drives,
        .progress = &progress,
    };

    ProductionHostFactory hosts(movieFrameRate(*store));
    // The show looks the file up from its own folder, not from where it was started.
    const QString filePath = commandLine.filePath.isEmpty()
                                 ? QString()
                                 : QFileInfo(commandLine.filePath).absoluteFilePath();
    Program program(std::move(store), hosts, platform, appPath, filePath, dataPath);
    program.engine().stageAtStart = commandLine.stage;
    program.setOnExit([] { QCoreApplication::quit(); });
    traceStartup(program, sinceStart);
    // Media keys, the desktop's media controls and playerctl reach the show when there is a
    // session bus; without one the program runs as before.
    MprisService mpris(program.engine());
    mpris.registerOn(QDBusConnection::sessionBus());
    RemoteServer remote(program.engine());
    if (QString problem;
        !commandLine.ipcServer.isEmpty() && !remote.listen(commandLine.ipcServer, &problem)) {
        std::fprintf(stderr, "djgrooza: %s\n", qPrintable(problem));
        return 1;
    }
    const GuestPage guests = startGuestPage(program.engine(), commandLine);
    ProcessRoomsSystem roomsSystem;
    RoomsSetup rooms(program.engine(), roomsSystem, dataPath + QStringLiteral("/Rooms"));
    remote.setMoreCommands([&rooms](const QStringList& words) { return rooms.runCommand(words); });
    rooms.onSoundDelay = [&program](double seconds) { program.stageBeat().setSoundDelay(seconds); };
    rooms.openWith(*program.frmConsole1().cmdRooms->widget());
    rooms.start(commandLine);
    StageScreens stageScreens(program.engine(), stageScreen,
                              [&program] { return program.stageLoaded(); });
    stageScreens.attach(*rooms.window().cboStageScreen);
    stageScreens.onMessage = [](const QString& text) {
        std::fprintf(stderr, "djgrooza: %s\n", qPrintable(text));
    };
    stageScreens.onMoved = [&guests, &stageScreens] {
        if (guests.card) guests.card->placeOn(stageScreens.area());
    };
    if (guests.card) guests.card->placeOn(stageScreens.area());
    program.start();
    return QApplication::exec();
}
