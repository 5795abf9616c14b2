/*
 * Runs the whole show unattended for 60000 ticks of 10 ms and judges the result by totals, since
 * the random choices are not scripted. The setup fills the settings store and the folders, loads
 * the packs and starts a track; a script on the fake stage then plays the movie's part. What the
 * show writes to the stage comes back as commands to swfNewGrooza_FSCommand, which closes the loop
 * between the two. The counts taken on each tick are checked at the end.
 */
#include <QCoreApplication>
#include <QDir>
#include <set>

#include "core/settings_keys.h"
#include "settings/initialize_dj.h"
#include "show/stage.h"
#include "show/stage_setup.h"
#include "show_fixture.h"

namespace {

using IdleShow = ShowFixture;

// Ten minutes of the real show timer with nothing but the DJ to watch: every animation on, a
// stage movie that reports each scene and comes back to rest a second later, a long track
// playing, a voice pack and an effect video.
TEST_F(IdleShow, TenMinutesGiveAVariedShowAndEveryClipEnds) {
    InitializeDJ(dj);
    applyStartValues(dj);
    // Set once more, with the deck players, because applyStartValues has just run a second time.
    sv.intIdlePeriodTicks = 200;
    dj.objCurrentPlayer = dj.players.ctlPlayer;
    dj.objOtherPlayer = dj.players.ctlPlayer2;
    setting(kCharacterAnimationsSection, kZibEffectKey, QStringLiteral("1"));
    // Listed only after the effect key is written, so that the loop below switches that animation
    // on too, in the list and in the store.
    sv.arrAnimations = t.store().ListSettings(kCharacterAnimationsSection);
    for (auto& [key, value] : sv.arrAnimations) {
        value = QStringLiteral("1");
        setting(kCharacterAnimationsSection, key, value);
    }
    sv.blnZoomEnabled = sv.blnRandomBackgrounds = true;
    sv.arrPagerMessages = {{QStringLiteral("Happy birthday Sam"), QString()}};
    for (const char* name : {"Hello.wav", "Noise.wav", "Hands.wav"}) {
        clip(QLatin1String(name), 1.5);
        pack(kVoicePackSectionPrefix + QStringLiteral("Default"), {QLatin1String(name)});
    }
    pack(kScenePackSectionPrefix + QStringLiteral("Default"),
         {QStringLiteral("a.swf"), QStringLiteral("b.swf"), QStringLiteral("c.swf")});
    QDir(t.appPath()).mkpath(QStringLiteral("Effects"));
    const QString lights = t.appPath() + QStringLiteral("/Effects/Lights.mpg");
    QFile(lights).open(QIODevice::WriteOnly);
    // Effect videos open on the voice player, so their length is set there.
    voice().setDurationFor(lights, 12);
    GetVoice(dj, QStringLiteral("Default"));
    GetEffects(dj);
    DJScreenSetup(dj);
    playMusic();

    int sceneTicksLeft = -1;
    stage().setScript([&](FakeMovieHost& movie, const QString& name, const QString& value) {
        if (name == QLatin1String("_level0.sceneIndex")) {
            movie.sendFromMovie(QStringLiteral("swfSceneIndex"), value);
            sceneTicksLeft = 100;
        } else if (name == QLatin1String("_level0.xmlString")) {
            // Takes the text between the opening tag and the next "<":
            // "<backgroundIndex>3</backgroundIndex>" gives "3".
            const QString index =
                value.section(QStringLiteral("<backgroundIndex>"), 1, 1).section(u'<', 0, 0);
            movie.sendFromMovie(QStringLiteral("swfBGChange"), index);
        }
    });
    QObject::connect(&stage(), &MovieHost::FSCommand,
                     [&](const QString& command, const QString& args) {
                         swfNewGrooza_FSCommand(dj, command, args);
                     });
    sv.blnDJIdle = true;

    int spokenStarts = 0;
    int spokenEnds = 0;
    int dips = 0;
    bool wasTalking = false;
    std::set<int> shotWidths;
    for (int i = 0; i < 60000; ++i) {
        tick();
        QCoreApplication::processEvents();
        // Fires once, 100 ticks after the latest scene; a scene that starts sooner sets the count
        // back to 100, and -1 means none has been shown yet.
        if (sceneTicksLeft > 0 && --sceneTicksLeft == 0) {
            stage().sendFromMovie(QStringLiteral("swfDefaultScene"));
            QCoreApplication::processEvents();
        }
        if (sv.blnDJTalking && !wasTalking) ++spokenStarts;
        if (!sv.blnDJTalking && wasTalking) ++spokenEnds;
        wasTalking = sv.blnDJTalking;
        shotWidths.insert(sv.intZoomTargetWidth);
    }
    // A dip lasts a single tick, so it is counted from the recorded writes, not by sampling the
    // volume.
    for (int volume : music().volumeWrites())
        if (volume == sv.intCurrentVolume - 1500) ++dips;

    const QStringList shown = scenes();
    // Scene 6, the shrug for a remark that fails, is not required here.
    for (const char* scene : {"1", "2", "3", "4", "5", "7", "8", "9", "12"})
        EXPECT_TRUE(shown.contains(QLatin1String(scene))) << "scene " << scene;
    // With 200 ticks between remarks at most 300 fit into the run; this asks for more than half of
    // them.
    EXPECT_GT(shown.size(), 150) << "a remark at most every two seconds";
    EXPECT_GT(shotWidths.size(), 20u) << "random shots between the fixed ones";
    EXPECT_GT(spokenStarts, 5);
    EXPECT_GE(spokenEnds, spokenStarts - 1) << "every clip but a last one ends";
    EXPECT_GT(dips, 5);
    EXPECT_EQ(music().Volume(), sv.intCurrentVolume) << "the music is back at its level";
    EXPECT_GT(stage().writes(QStringLiteral("_level0.xmlString")).size(), 3)
        << "the background changes";
    EXPECT_TRUE(voice().opened().contains(lights)) << "a party effect ran";
    EXPECT_TRUE(errorLog().isEmpty()) << errorLog().join(u'\n').toStdString();
}

}  // namespace
