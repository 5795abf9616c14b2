#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "hosts/qt/form_window.h"
#include "support/fake_platform.h"

// The window mask is only real on an X server: the outer test starts this test program again
// under Xvfb on the xcb platform, where the inner test shapes a window, photographs the screen
// and checks the pixels.

namespace {

const char kPngVariable[] = "DJ_SHAPED_WINDOW_PNG";

// The controller's outline in design pixels.
const QString kControllerOutline = QStringLiteral(
    "0,14, 0,63,1,64,1,65,0,66, 0,73,1,74,1,75,0,76,   0,143,1,144,1,146,0,147, "
    "0,154,1,155,1,156,0,157, "
    "0,207,1,210,2,213,3,215,4,216,5,217,6,218,8,219,10,220,11,221,"
    "703,221,706,220,708,219,710,218,712,217,714,216,715,215,720,203,"
    "720,157,719,156,719,155,720,154, 720,147,719,146,719,144,720,143,   "
    "720,76,719,75,719,74,720,73,  720,66,719,65,719,64,720,63,   720,16,"
    "719,13, 718,10,717,8,716,6,707,0,"
    "15,0,12,1,10,2,8,3,7,4,6,5,5,6,4,7,3,8,2,10,1,12,     0,14");

// At 15 twips per pixel and without scaling a design pixel is a screen pixel.
QList<QPoint> outlinePoints(const QString& coordinates) {
    const QStringList pieces = coordinates.split(QLatin1Char(','));
    QList<QPoint> points;
    for (qsizetype i = 0; i + 1 < pieces.size(); i += 2)
        points.append(QPoint(pieces[i].trimmed().toInt(), pieces[i + 1].trimmed().toInt()));
    return points;
}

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
    const QByteArray kept = qgetenv("DJ_SHAPED_WINDOW_KEEP");
    const QString png =
        kept.isEmpty() ? dir.filePath(QStringLiteral("shaped.png")) : QString::fromLocal8Bit(kept);

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kPngVariable), png);
    // The X libraries keep caches until exit; the leak check belongs to the outer run.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(xvfb,
                {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 800x320x24"),
                 QCoreApplication::applicationFilePath(), QStringLiteral("-platform"),
                 QStringLiteral("xcb"), QStringLiteral("--gtest_filter=ShapedWindowOnScreen.*")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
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
    palette.setColor(QPalette::Window, Qt::red);
    form.setPalette(palette);
    form.setAutoFillBackground(true);
    const QPoint origin(40, 50);
    form.Move(origin.x() * 15, origin.y() * 15, 720 * 15, 221 * 15);
    form.setRegion(outlinePoints(kControllerOutline));
    form.show();
    form.setTopMost(true);
    pump(700);
    EXPECT_EQ(form.geometry(), QRect(origin, QSize(720, 221))) << "stay on top moved the window";

    QProcess shot;
    shot.start(QStringLiteral("import"),
               {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:") + png});
    ASSERT_TRUE(shot.waitForFinished(30000));
    ASSERT_EQ(shot.exitCode(), 0) << shot.readAllStandardError().toStdString();
    const QImage image(png);
    ASSERT_FALSE(image.isNull());

    const auto red = [&](int x, int y) {
        return image.pixelColor(origin + QPoint(x, y)) == QColor(Qt::red);
    };
    struct Probe {
        int x, y;
        bool inside;
        const char* what;
    };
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
