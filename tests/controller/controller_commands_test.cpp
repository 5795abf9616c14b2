/*
 * Sends controller commands by name to an engine with faked windows and message box, then checks
 * the shared state in sv, the song information in the store, the windows and the text variables of
 * the controller movie. Usually a test sets the state a command looks at, sends it and compares
 * what changed; the song level tests go through the queue and the fade instead. State carries over
 * within a test, so the order of sends matters.
 */
#include "controller/controller_commands.h"

#include "controller/genre_browser.h"
#include "controller_fixture.h"
#include "core/platform.h"
#include "core/settings_keys.h"
#include "library/track_identity.h"
#include "playback/deck.h"
#include "playback/fade.h"
#include "selection/request_queue.h"
#include "settings/settings_store.h"

namespace {

class ControllerCommands : public ControllerTest {
protected:
    // The default "(none)" tells a key that was not written from one stored as empty text, which
    // is what swfClear leaves.
    QString stored(const QString& key) {
        return t.store().ReadSetting(songInfoSection(sv.strCurrentTrackPath), key,
                                     QStringLiteral("(none)"));
    }
    /// Queues tracks A, B, C ... that lie outside every genre.
    void queue(const QStringList& names) {
        for (const QString& name : names)
            AddRequest(dj, name, QStringLiteral("Elsewhere"),
                       touch(t.musicRoot() + QStringLiteral("/x"), name + QStringLiteral(".mp3")));
    }
};

/// A song played through the show's own path: queued, prepared from the store when it comes up
/// and started by the fade.
class SongLevel : public ControllerCommands {
protected:
    const QString song = touch(t.musicRoot(), QStringLiteral("Artist - Song.mp3"));
    const QString filler = touch(t.musicRoot(), QStringLiteral("Band - Filler.mp3"));

    /// Queues `path`, with another song behind it, and fades until `path` starts (again).
    /// Returns the volume its player is given: what is heard.
    int play(const QString& path) {
        // An earlier call may leave a filler queued ahead of the path, hence the loop. It fades at
        // least once, so that a song already playing starts again, and gives up after three fades.
        for (const QString& queued : {path, filler})
            AddRequest(dj, GetTrackName(QString(), queued), QStringLiteral("Elsewhere"), queued);
        int fades = 0;
        do {
            FadeTheTracks(dj);
        } while (sv.strCurrentTrackPath != path && ++fades < 3);
        EXPECT_EQ(sv.strCurrentTrackPath, path);
        return dj.objCurrentPlayer->Volume();
    }
};

TEST_F(SongLevel, EachVolumePressMakesTheNextPlayLouderOrQuieter) {
    const int untouched = play(song);
    struct Case {
        const char* command;
        int presses;
    };
    // Ordered from the quietest next play to the loudest.
    const Case cases[] = {{"swfVolumeDown", 3}, {"swfVolumeDown", 1}, {"swfVolumeUp", 0},
                          {"swfVolumeUp", 1},   {"swfVolumeUp", 2},   {"swfVolumeUp", 3}};
    // Holds the volume heard in the case before; it starts far down so that the first case has
    // something to exceed.
    int quieter = -10000;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.presses) + " x " + c.command);
        // Drops the level left by the previous case. The song then starts without one, the presses
        // change it, and the second play shows what was kept.
        t.store().RemoveSection(songInfoSection(song));
        play(song);
        for (int i = 0; i < c.presses; ++i) send(QLatin1String(c.command));
        const int heard = play(song);
        EXPECT_GT(heard, quieter);
        if (c.presses == 0) {
            EXPECT_EQ(heard, untouched);
        }
        quieter = heard;
    }
}

TEST_F(SongLevel, AClearedSongPlaysLikeASongThatNeverHadALevel) {
    const int untouched = play(song);
    for (const char* command : {"swfVolumeDown", "swfVolumeUp"}) {
        SCOPED_TRACE(command);
        for (int i = 0; i < 3; ++i) send(QLatin1String(command));
        // Three presses have moved the level away first. Sent while the song is still the current
        // track, the clear applies to that song.
        send(QStringLiteral("swfClear"));
        EXPECT_EQ(play(song), untouched);
    }
}

TEST_F(ControllerCommands, ScrubberPositionIsAShareOfTheFadePoint) {
    playTrack();
    sv.lngFadePoint = 200;
    // Starts the scrub; the position command below ends it. 50 percent of a fade point of 200 is
    // position 100.
    send(QStringLiteral("swfScrubberMove"));
    EXPECT_TRUE(sv.blnScrubbing);
    send(QStringLiteral("swfScrubberPos"), QStringLiteral("50"));
    EXPECT_DOUBLE_EQ(current().CurrentPosition(), 100);
    EXPECT_FALSE(sv.blnScrubbing);
    EXPECT_EQ(controllerVar(QStringLiteral("stateVar")), QStringLiteral("Playing"));
}

TEST_F(ControllerCommands, VolumeStepsStayWithinTheirLimitsAndOnlyTheMainOnesStoreTheLevel) {
    struct Case {
        const char* command;
        int before, after;
        const char* storedVolume;
    };
    // A step is 200 and is taken whole or not at all: -200 goes up to 0, but -199 would reach 1,
    // so it stays. Downwards -8000 still moves to -8200, and -8200 stays. The commands ending in 2
    // move the playing volume without storing a level.
    const Case cases[] = {
        {"swfVolumeUp", -200, 0, "-800"},          {"swfVolumeUp", 0, 0, "(none)"},
        {"swfVolumeUp", -199, -199, "(none)"},     {"swfVolumeDown", -8000, -8200, "-1200"},
        {"swfVolumeDown", -8200, -8200, "(none)"}, {"VolumeUp2", -200, 0, "(none)"},
        {"VolumeDown2", -8000, -8200, "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " at " + std::to_string(c.before));
        playTrack();
        // Drops any level already stored for the track, so that "(none)" below means this command
        // wrote nothing.
        t.store().RemoveSection(songInfoSection(sv.strCurrentTrackPath));
        sv.intCurrentVolume = c.before;
        sv.strTrackVolume = QStringLiteral("-1000");
        send(QLatin1String(c.command));
        EXPECT_EQ(sv.intCurrentVolume, c.after);
        EXPECT_EQ(stored(kVolumeKey), QLatin1String(c.storedVolume));
        // The track's own level moves by the same amount as the playing volume: a step from -8000
        // to -8200 turns -1000 into -1200, and a refused step leaves -1000.
        const int trackStep =
            QLatin1String(c.command).startsWith(QLatin1String("swf")) ? c.after - c.before : 0;
        EXPECT_EQ(sv.strTrackVolume, QString::number(-1000 + trackStep));
    }
}

TEST_F(ControllerCommands, SliderValueSetsTheVolumeAndUndefinedTogglesMuteOnBothPlayers) {
    send(QStringLiteral("swfVolume"), QStringLiteral("100"));
    EXPECT_EQ(sv.strControllerVolume, QStringLiteral("100"));
    EXPECT_EQ(sv.intCurrentVolume, SetCurrentVolume(dj, QStringLiteral("100")));

    // The two players start out of step. Both must end muted, which flipping each on its own would
    // not give.
    other().setMute(true);
    send(QStringLiteral("swfVolume"), QStringLiteral("undefined"));
    EXPECT_TRUE(current().Mute());
    EXPECT_TRUE(other().Mute());
    send(QStringLiteral("swfVolume"), QStringLiteral("undefined"));
    EXPECT_FALSE(current().Mute());
    EXPECT_FALSE(other().Mute());
}

TEST_F(ControllerCommands, ASliderValuePastEitherEndIsThatEnd) {
    // Values are compared as text: one in range keeps its fraction, while one beyond either end
    // becomes "0" or "100".
    const std::pair<const char*, const char*> cases[] = {
        {"150", "100"}, {"100.5", "100"}, {"-20", "0"}, {"37.5", "37.5"}};
    for (auto [sent, kept] : cases) {
        send(QStringLiteral("swfVolume"), QLatin1String(sent));
        EXPECT_EQ(sv.strControllerVolume, QLatin1String(kept)) << sent;
        EXPECT_EQ(sv.intCurrentVolume, SetCurrentVolume(dj, QLatin1String(kept))) << sent;
    }
}

TEST_F(ControllerCommands, ASliderTextThatIsNoNumberLeavesTheVolumeAsItWas) {
    send(QStringLiteral("swfVolume"), QStringLiteral("loud"));
    EXPECT_EQ(sv.strControllerVolume, QStringLiteral("48.6"));
    send(QStringLiteral("swfStop"));
    EXPECT_EQ(controllerVar(QStringLiteral("stateVar")), QStringLiteral("Stopped"));
}

TEST_F(ControllerCommands, ExplicitTwiceReturnsToNoAndClearEmptiesTheSongInformation) {
    playTrack();
    sv.strCurrentExplicit = QStringLiteral("No");
    send(QStringLiteral("swfExplicit"));
    EXPECT_EQ(stored(kExplicitKey), QStringLiteral("Yes"));
    EXPECT_EQ(controllerVar(QStringLiteral("lyricsVar")), QStringLiteral("Explicit lyrics: Yes"));
    send(QStringLiteral("swfExplicit"));
    EXPECT_EQ(stored(kExplicitKey), QStringLiteral("No"));
    EXPECT_EQ(controllerVar(QStringLiteral("lyricsVar")), QStringLiteral("Explicit lyrics: No"));

    current().setCurrentPosition(12.5);
    send(QStringLiteral("swfBegin"));
    EXPECT_EQ(stored(kSongStartKey), QStringLiteral("12.5"));
    EXPECT_EQ(sv.strSongStart, QStringLiteral("12.5"));
    // Set back to Yes, since the toggles left it at No and the clear could not be seen to change
    // it. Title and artist are set because the clear must leave them on display.
    sv.strCurrentExplicit = QStringLiteral("Yes");
    sv.strSongTitle = QStringLiteral("Song");
    sv.strCurrentArtist = QStringLiteral("Artist");
    send(QStringLiteral("swfClear"));
    // The keys are still there with empty text; a removed key would read "(none)" and fail.
    for (const QString& key : {kSongStartKey, kSongEndKey, kRestartStartKey, kVolumeKey})
        EXPECT_EQ(stored(key), QString()) << key.toStdString();
    EXPECT_EQ(stored(kExplicitKey), QStringLiteral("No"));
    EXPECT_EQ(sv.strSongStart, QString());
    EXPECT_EQ(controllerVar(QStringLiteral("songVar")), QStringLiteral("Song"));
    EXPECT_EQ(controllerVar(QStringLiteral("artistVar")), QStringLiteral("Artist"));
    EXPECT_EQ(controllerVar(QStringLiteral("lyricsVar")), QStringLiteral("Explicit lyrics: No"));
}

TEST_F(ControllerCommands, PlaylistMovesKeepTheQueueAtItsEnds) {
    queue({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    const QStringList order{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    ASSERT_EQ(t.lstPlayList.items(), order);

    t.lstPlayList.setListIndex(0);
    send(QStringLiteral("swfMoveUp"));
    EXPECT_EQ(t.lstPlayList.items(), order);
    t.lstPlayList.setListIndex(2);
    send(QStringLiteral("swfMoveDown"));
    EXPECT_EQ(t.lstPlayList.items(), order);

    // C is still selected at row 2: it changes places with B, and the selection goes with it to
    // row 1. Playing it next then moves it to the top.
    send(QStringLiteral("swfMoveUp"));
    EXPECT_EQ(t.lstPlayList.items(), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(t.lstPlayList.ListIndex(), 1);
    send(QStringLiteral("swfPlaySongNext"));
    EXPECT_EQ(t.lstPlayList.items(), (QStringList{"C", "A", "B"}));
    EXPECT_EQ(t.lstPlayList.ListIndex(), 0);
    // Each name is followed by a carriage return, including the last.
    EXPECT_EQ(controllerVar(QStringLiteral("upcomingMusicVar")), QStringLiteral("C\rA\rB\r"));
}

TEST_F(ControllerCommands, ACommandInAnotherLetterCaseRunsOnlyTheClosingSteps) {
    // Names are matched exactly, down to a trailing space, so none of these quits. The state text
    // is written all the same.
    for (const char* command : {"swfclose", "SWFCLOSE", "swfClose "}) {
        send(QLatin1String(command));
        EXPECT_FALSE(sv.blnQuitRequested) << command;
        EXPECT_EQ(controllerVar(QStringLiteral("stateVar")), QStringLiteral("Stopped"));
    }
    send(QStringLiteral("swfClose"));
    EXPECT_TRUE(sv.blnQuitRequested);
}

TEST_F(ControllerCommands, AFailingCommandAsksForMusicFoldersOnlyWithNoneSetAndAnEmptyQueue) {
    struct Case {
        int folders;
        bool queued;
        bool deck;
        bool asks;
    };
    // The first case alone asks. The others each change one condition: a folder is set, a song is
    // queued, or no players are put in place.
    for (const Case c : {Case{0, false, true, true}, Case{1, false, true, false},
                         Case{0, true, true, false}, Case{0, false, false, false}}) {
        // A new engine for each case, because the state and the recorded questions would otherwise
        // carry over.
        TestEngine fresh;
        Engine& e = fresh.dj();
        applyStartValues(e);
        e.sv.intFolderCount = c.folders;
        if (c.queued) e.sv.arrPlaylist.append({.name = QStringLiteral("Song")});
        if (c.deck) {
            e.objCurrentPlayer = e.players.ctlPlayer;
            e.objOtherPlayer = e.players.ctlPlayer2;
        }
        // The text "half" is not a number, so no position can be worked out and the command fails.
        swfController_FSCommand(e, QStringLiteral("swfScrubberPos"), QStringLiteral("half"));
        const auto& asked = fresh.fakes().messageBox.questions();
        SCOPED_TRACE(testing::Message()
                     << c.folders << " folders, queued " << c.queued << ", deck " << c.deck);
        // Stops the test on a wrong count, since the first question is read below.
        ASSERT_EQ(asked.size(), c.asks ? 1 : 0);
        EXPECT_EQ(fresh.window(QStringLiteral("frmConsole1")).Visible(), c.asks);
        // The state text stays unwritten: a failing command does not reach the closing steps.
        EXPECT_EQ(fresh.movie(QStringLiteral("swfController")).GetVariable("stateVar"), QString());
        if (c.asks) {
            EXPECT_EQ(asked[0].text, QLatin1String(kSetMusicFoldersText));
        }
    }
}

TEST_F(ControllerCommands, HideSlidesOnlyADockedControllerThatHasStopped) {
    // Three tries: not yet at rest, then at rest but floating, then docked and at rest. Just the
    // last may start the slide out, which also clears the done flag.
    sv.blnControllerFloating = false;
    sv.blnControllerSlideIn = true;
    sv.blnControllerSlideDone = false;
    send(QStringLiteral("swfHide"));
    EXPECT_TRUE(sv.blnControllerSlideIn);
    sv.blnControllerSlideDone = true;
    sv.blnControllerFloating = true;
    send(QStringLiteral("swfHide"));
    EXPECT_TRUE(sv.blnControllerSlideIn);
    sv.blnControllerFloating = false;
    send(QStringLiteral("swfHide"));
    EXPECT_FALSE(sv.blnControllerSlideIn);
    EXPECT_FALSE(sv.blnControllerSlideDone);
}

TEST_F(ControllerCommands, DragStartsOnlyWhenTheControllerRestsOrFloats) {
    struct Case {
        bool redocked, floating, done;
        int drags;
    };
    // The redocked flag blocks the drag even with the other two set. Without it, either resting or
    // floating is enough.
    for (const Case c : {Case{false, false, false, 0}, Case{true, true, true, 0},
                         Case{false, false, true, 1}, Case{false, true, false, 1}}) {
        SCOPED_TRACE(testing::Message() << c.redocked << c.floating << c.done);
        const int before = window("frmController").drags();
        sv.blnControllerRedocked = c.redocked;
        sv.blnControllerFloating = c.floating;
        sv.blnControllerSlideDone = c.done;
        send(QStringLiteral("swfDrag"));
        EXPECT_EQ(window("frmController").drags() - before, c.drags);
        // A drag sets the controller floating; a refused one leaves the flag alone.
        EXPECT_EQ(sv.blnControllerFloating, c.drags ? true : c.floating);
    }
}

TEST_F(ControllerCommands, StageToggleHidesTheShowAndDocksTheControllerWhenShownAgain) {
    MemoryWindow& stage = window("frmMainDJ");
    stage.setVisible(true);
    window("frmMarquee").setVisible(true);
    window("frmPlayer2").setVisible(true);
    send(QStringLiteral("swfConsole"));
    EXPECT_FALSE(stage.Visible());
    EXPECT_FALSE(window("frmMarquee").Visible());
    EXPECT_FALSE(window("frmPlayer2").Visible());
    EXPECT_FALSE(sv.blnShowDJ);
    // This is 508 times 15, or 7620. Once docked again the top is 543 times 15, or 8145, so the
    // two states cannot be confused.
    EXPECT_EQ(sv.intControllerTop, (768 - 260) * 15);

    // With a video on player 2, showing the stage again must bring back that player's window and
    // not the other one.
    sv.intActivePlayer = 2;
    dj.MusicType[2] = QStringLiteral("VIDEO");
    send(QStringLiteral("swfConsole"));
    EXPECT_TRUE(stage.Visible());
    EXPECT_TRUE(sv.blnShowDJ);
    EXPECT_TRUE(window("frmPlayer2").Visible());
    EXPECT_FALSE(window("frmPlayer").Visible());
    MemoryWindow& controller = window("frmController");
    EXPECT_EQ(sv.intControllerTop, (768 - 225) * 15);
    EXPECT_EQ(controller.Top(), sv.intControllerTop);
    EXPECT_EQ(controller.Left(), sv.intControllerHiddenLeft);
    EXPECT_TRUE(controller.TopMost());
}

TEST_F(ControllerCommands, MinimizeDocksAgainOnlyWhileTheStageIsShownOnTheMainScreen) {
    MemoryWindow& controller = window("frmController");
    sv.blnShowDJ = false;
    send(QStringLiteral("swfMinimize"));
    EXPECT_TRUE(controller.minimized());
    controller.setMinimized(false);

    sv.blnShowDJ = true;
    // Puts the stage one main-screen width to the right, off the main screen, so the controller
    // minimises although the stage is shown.
    sv.intStageLeft = 1024 * 15;
    send(QStringLiteral("swfMinimize"));
    EXPECT_TRUE(controller.minimized());
    controller.setMinimized(false);

    sv.intStageLeft = 0;
    // Both flags start true so that clearing them can be seen.
    sv.blnControllerFloating = sv.blnControllerSlideIn = true;
    send(QStringLiteral("swfMinimize"));
    EXPECT_FALSE(controller.minimized());
    EXPECT_FALSE(sv.blnControllerFloating || sv.blnControllerSlideIn);
    EXPECT_EQ(controller.Left(), sv.intControllerShownLeft);
    EXPECT_EQ(sv.intControllerTop, (768 - 225) * 15);
    EXPECT_TRUE(window("frmMainDJ").Visible());
}

TEST_F(ControllerCommands, PanelButtonsOpenTheBuilderTheOptionsTheSaveDialogAndTheSoundBoard) {
    MemoryWindow& controller = window("frmController");
    // Put on top, with the video window open, so that the builder's effect on both can be seen.
    controller.setTopMost(true);
    sv.intActivePlayer = 1;
    dj.MusicType[1] = QStringLiteral("VIDEO");
    window("frmPlayer").setVisible(true);
    send(QStringLiteral("swfBuilder"));
    EXPECT_EQ(t.movie(QStringLiteral("swfNewGrooza")).GetVariable("_level0.sceneIndex"),
              QStringLiteral("-1"));
    EXPECT_TRUE(sv.blnBuilderOpen);
    EXPECT_FALSE(controller.TopMost());
    EXPECT_FALSE(window("frmPlayer").Visible());

    send(QStringLiteral("swfOptions"));
    MemoryWindow& console = window("frmConsole1");
    EXPECT_TRUE(console.Visible());
    EXPECT_EQ(console.Left(), 1024 * 15 - 6750);
    EXPECT_TRUE(t.movie(QStringLiteral("swfConsole"))
                    .Movie()
                    .endsWith(QLatin1String("DJGraphics/GroozaOptionsPanel.swf")));

    send(QStringLiteral("swfPlaylist"));
    EXPECT_TRUE(window("frmModal").Visible());
    EXPECT_EQ(dj.modalTitle, QStringLiteral("Save Playlist"));
    EXPECT_TRUE(t.txtSaveText.Visible());

    // Each control begins in the opposite state to the one expected.
    t.txtSearchMusic.setVisible(true);
    t.lstSounds.setVisible(false);
    t.lstWords.setVisible(true);
    send(QStringLiteral("swfFX"));
    EXPECT_FALSE(t.txtSearchMusic.Visible());
    EXPECT_TRUE(t.lstSounds.Visible());
    EXPECT_FALSE(t.lstWords.Visible());
}

TEST_F(ControllerCommands, RemovePlaylistDeletesTheChosenMixAfterAskingAndListsTheGenreAgain) {
    const QString folder = t.musicRoot() + QStringLiteral("/Party");
    touch(folder, QStringLiteral("b.mp3"));
    const QString mix = touch(folder, QStringLiteral("Night.pla"));
    // The genre is entered by hand in three places: the folder list, the count and the combo box.
    // The click handler then fills the pick list, which shows the mix ahead of the song.
    sv.varGenreFolders.push_back({folder, QStringLiteral("Party")});
    sv.intFolderCount = 1;
    t.cboGenres.AddItem(QStringLiteral("Party"));
    t.cboGenres.setListIndex(0);
    cboGenres_Click(dj);
    ASSERT_EQ(t.lstPickList.items(), (QStringList{"(mix) - Night", "b"}));

    // Row 1 is a song, not a mix, so nothing is asked.
    t.lstPickList.setListIndex(1);
    send(QStringLiteral("swfRemovePlaylist"));
    EXPECT_TRUE(questions().isEmpty());

    t.lstPickList.setListIndex(0);
    // The answer has to be queued before the command, which asks while it runs. No keeps the file.
    t.fakes().messageBox.answerNext(MessageBoxService::kNo);
    send(QStringLiteral("swfRemovePlaylist"));
    EXPECT_TRUE(QFile::exists(mix));
    t.lstPickList.setListIndex(0);
    t.fakes().messageBox.answerNext(MessageBoxService::kYes);
    send(QStringLiteral("swfRemovePlaylist"));
    EXPECT_FALSE(QFile::exists(mix));
    EXPECT_EQ(t.lstPickList.items(), QStringList{"b"});

    // Row 0 is now the song, so a request taken from the relisted rows must add b and not the
    // deleted mix.
    t.lstPickList.setListIndex(0);
    send(QStringLiteral("swfRequest"));
    EXPECT_EQ(t.lstPlayList.items(), QStringList{"b"});
    EXPECT_EQ(controllerVar(QStringLiteral("upcomingMusicVar")), QStringLiteral("b\r"));
}

}  // namespace
