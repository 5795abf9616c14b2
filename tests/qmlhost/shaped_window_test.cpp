/*
 * Checks the controller window's outline by what ends up on the screen, not by asking for its
 * mask. The outer test picks a picture path, hands it to a child process through an environment
 * variable and judges the child by exit code, output and picture. The inner test skips itself when
 * that variable is missing, so an ordinary run of the program passes over it. In the child it
 * shapes and shows a red form, takes a screenshot and probes single pixels for red.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/shape/create_polygon.h"
#include "hosts/qt/form_window.h"
#include "support/fake_platform.h"
#include "support/test_engine.h"

// The window mask is only real on an X server: the outer test starts this test program again
// under Xvfb on the xcb platform, where the inner test shapes a window, photographs the screen
// and checks the pixels.

namespace {

// Carries the picture path to the child and also marks a process as being that child.
const char kPngVariable[] = "DJ_SHAPED_WINDOW_PNG";

void pump(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace

TEST(ShapedWindow, ControllerOutlineCutsTheCornersOnScreen) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfb.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty())
        GTEST_SKIP() << "needs xvfb-run and ImageMagick's import";
    QTemporaryDir dir;
    // A path given here keeps the picture for a look afterwards. Otherwise it goes with the
    // temporary folder.
    const QByteArray kept = qgetenv("DJ_SHAPED_WINDOW_KEEP");
    const QString png =
        kept.isEmpty() ? dir.filePath(QStringLiteral("shaped.png")) : QString::fromLocal8Bit(kept);

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kPngVariable), png);
    // The X libraries keep caches until exit; the leak check belongs to the outer run.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    // Leaves the child only the X display that xvfb-run provides.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // -a picks a free display number, so parallel runs do not collide. The 800 x 320 screen is the
    // size the inner test gives its FixedScreen.
    child.start(xvfb,
                {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 800x320x24"),
                 QCoreApplication::applicationFilePath(), QStringLiteral("-platform"),
                 QStringLiteral("xcb"), QStringLiteral("--gtest_filter=ShapedWindowOnScreen.*")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // A skipped test also exits with 0, but then the summary counts no passed test. This line
    // proves that the inner test really ran.
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
    EXPECT_FALSE(QImage(png).isNull());
}

TEST(ShapedWindowOnScreen, CornersOutsideCentreInside) {
    const QString png = qEnvironmentVariable(kPngVariable);
    if (png.isEmpty()) GTEST_SKIP() << "runs under Xvfb, started by ShapedWindow";
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));

    FixedScreen screen(800, 320, 15);
    FormWindow form(screen, QStringLiteral("frmController"), Qt::FramelessWindowHint);
    QPalette palette = form.palette();
    // Red makes the form stand out from whatever the root window shows where the outline cuts it
    // away.
    palette.setColor(QPalette::Window, Qt::red);
    form.setPalette(palette);
    form.setAutoFillBackground(true);
    const QPoint origin(40, 50);
    form.Move(origin.x() * 15, origin.y() * 15, 720 * 15, 221 * 15);
    TestEngine t;
    // The twips and the form are put in place before ShapeController, which works on this engine.
    t.sv().intTwipsPerPixelX = screen.twipsPerPixelX();
    t.sv().intTwipsPerPixelY = screen.twipsPerPixelY();
    t.dj().windows.frmController = &form;
    ShapeController(t.dj());
    form.show();
    form.setTopMost(true);
    // Gives the X server time to map, shape and paint the window before the geometry is read and
    // the screen photographed.
    pump(700);
    EXPECT_EQ(form.geometry(), QRect(origin, QSize(720, 221))) << "stay on top moved the window";

    QProcess shot;
    shot.start(QStringLiteral("import"),
               {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:") + png});
    ASSERT_TRUE(shot.waitForFinished(30000));
    ASSERT_EQ(shot.exitCode(), 0) << shot.readAllStandardError().toStdString();
    const QImage image(png);
    ASSERT_FALSE(image.isNull());

    // Probes count from the window's corner, the picture from the screen's: with the origin at 40,
    // 50 the probe 719, 220 reads pixel 759, 270.
    const auto red = [&](int x, int y) {
        return image.pixelColor(origin + QPoint(x, y)) == QColor(Qt::red);
    };
    struct Probe {
        int x, y;
        bool inside;
        const char* what;
    };
    // Points just outside the outline are paired with points just inside, such as 0, 64 in the
    // left notch and 2, 64 beside it, so an outline a few pixels off fails too.
    const Probe probes[] = {
        {0, 0, false, "top-left corner"},
        {719, 0, false, "top-right corner"},
        {0, 220, false, "bottom-left corner"},
        {719, 220, false, "bottom-right corner"},
        {0, 64, false, "left notch"},
        {719, 145, false, "right notch"},
        {360, 110, true, "centre"},
        {2, 64, true, "beside the left notch"},
        {360, 1, true, "middle of the top edge"},
        {15, 15, true, "inside the top-left curve"},
    };
    for (const Probe& p : probes) EXPECT_EQ(red(p.x, p.y), p.inside) << p.what;
}
