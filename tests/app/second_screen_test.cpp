#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/forms/frm_console1.h"
#include "app/forms/frm_controller.h"
#include "app/forms/frm_main_dj.h"
#include "app/forms/frm_marquee.h"
#include "app/forms/frm_modal.h"
#include "app/program.h"
#include "app/startup.h"
#include "core/stage_screen.h"
#include "settings/settings_store.h"
#include "support/fake_hosts.h"
#include "support/fake_platform.h"

namespace {

/// A 1920 x 1080 screen to the right of a 1280 x 1024 main one, or the main one alone.
class TwoScreens : public StageScreenMetrics {
public:
    const ScreenMetrics& mainScreen() const override { return main; }
    QPoint origin() const override { return second ? QPoint(1280, 0) : QPoint(); }
    int widthTwips() const override { return second ? 1920 * 15 : main.widthTwips(); }
    int heightTwips() const override { return second ? 1080 * 15 : main.heightTwips(); }
    int twipsPerPixelX() const override { return 15; }
    int twipsPerPixelY() const override { return 15; }

    FixedScreen main{1280, 1024};
    bool second = true;
};

const QRect kMain(0, 0, 1280, 1024);
const QRect kSecond(1280, 0, 1920, 1080);

/// The stage window covers `screen` and reaches no other one: it may stick out above the desktop.
void expectCovers(const QRect& window, const QRect& screen) {
    EXPECT_EQ(window.left(), screen.left());
    EXPECT_EQ(window.width(), screen.width());
    EXPECT_LE(window.top(), screen.top());
    EXPECT_EQ(window.bottom(), screen.bottom());
}

class SecondScreen : public ::testing::Test {
protected:
    std::unique_ptr<Program> start() {
        Platform platform = m_fakes.platform();
        platform.screen = &m_screens;
        auto program = std::make_unique<Program>(
            std::make_unique<SettingsStore>(m_dir.filePath(QStringLiteral("settings.sqlite3"))),
            m_hosts, platform, m_dir.path());
        program->engine().stageAtStart = true;
        program->start();
        m_hosts.movie(QStringLiteral("swfSplash"))->raise(QStringLiteral("swfStart"));
        return program;
    }

    QTemporaryDir m_dir;
    FakePlatform m_fakes;
    FakeHostFactory m_hosts;
    TwoScreens m_screens;
};

TEST_F(SecondScreen, TheStageAndItsMarqueeFillItAndTheRestStaysOnTheMainScreen) {
    auto program = start();
    ASSERT_TRUE(program->stageLoaded());
    expectCovers(program->frmMainDJ().geometry(), kSecond);
    EXPECT_TRUE(kSecond.contains(program->frmMarquee().geometry()));
    for (const QWidget* form :
         std::initializer_list<const QWidget*>{&program->frmConsole1(), &program->frmModal()})
        EXPECT_TRUE(kMain.contains(form->geometry()))
            << form->objectName().toStdString() << " at " << form->x() << "," << form->y();
    // Docked and hidden, the controller waits at the main screen's right edge.
    EXPECT_TRUE(kMain.contains(program->frmController().pos()))
        << program->frmController().x() << "," << program->frmController().y();
    // Twips still count from the stage screen's corner.
    EXPECT_EQ(program->engine().windows.frmMainDJ->Left(), 0);
}

// As when the screen is unplugged: the stage is laid out again on the main screen.
TEST_F(SecondScreen, BackOnTheMainScreenTheStageFillsIt) {
    auto program = start();
    m_screens.second = false;
    placeStage(program->engine());
    expectCovers(program->frmMainDJ().geometry(), kMain);
    EXPECT_TRUE(kMain.contains(program->frmMarquee().geometry()));
}

}  // namespace
