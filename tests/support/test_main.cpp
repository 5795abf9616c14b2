#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <clocale>

// Every test program runs offscreen, with its own settings file and no real sound or display;
// DJ_TEST_PLATFORM=xcb puts it on the X screen of $DISPLAY for the tests that need one.
int main(int argc, char** argv) {
    const QByteArray platform = qgetenv("DJ_TEST_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    qputenv("QT_QUICK_BACKEND", "software");
    QTemporaryDir home;
    qputenv("DJGROOZA_SETTINGS", home.filePath(QStringLiteral("settings.sqlite3")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    // Nothing of the user's own home (their music folder, their data folder) reaches a test.
    qputenv("HOME", home.path().toUtf8());
    // Mesa's software OpenGL driver keeps a little memory per context and is unloaded before the
    // leak check, which then cannot name it to suppress it: keep it loaded.
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
