/*
 * Checks the phases of the deck at three levels. The table test asks deckPhaseChangeAllowed()
 * about pairs of phases, without a deck. Two tests call changeDeckPhase() directly and watch the
 * mixing flags that go with the phase, also when a change is refused. The last two run the show
 * with a slow preload, so that the ticks themselves bring about the wait for the next track and
 * the ways out of it.
 */
#include "playback/deck_phase.h"

#include <set>
#include <utility>
#include <vector>

#include "playback_fixture.h"

// Has to stay outside the unnamed namespace: GoogleTest finds PrintTo through the namespace of the
// argument's type, and failures then show phase names instead of raw values.
inline void PrintTo(DeckPhase phase, std::ostream* out) { *out << deckPhaseName(phase); }

namespace {

using enum DeckPhase;

// The table test covers just the phases listed here, 4 x 4 = 16 pairs, so a new phase has to be
// added by hand.
const DeckPhase kPhases[] = {Idle, Playing, Fading, WaitingForPreload};

// Global because a Qt message handler is a plain function pointer and cannot carry state of its
// own.
QStringList g_warnings;
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg) g_warnings.append(text);
}

TEST(DeckPhaseTable, OnlyTheChangesOfTheShowAreAllowed) {
    const std::set<std::pair<DeckPhase, DeckPhase>> allowed = {
        {Idle, Fading},
        {Playing, Fading},
        {Playing, WaitingForPreload},
        {Playing, Idle},
        {Fading, Playing},
        {Fading, Idle},
        {WaitingForPreload, Fading},
        {WaitingForPreload, Playing},
        {WaitingForPreload, Idle},
    };
    for (DeckPhase from : kPhases)
        for (DeckPhase to : kPhases)
            EXPECT_EQ(deckPhaseChangeAllowed(from, to), from == to || allowed.contains({from, to}))
                << deckPhaseName(from) << " to " << deckPhaseName(to);
}

class DeckPhases : public PlaybackFixture {
protected:
    /// Moves the deck along `path` through the change function.
    void walk(std::initializer_list<DeckPhase> path) {
        // A failed ASSERT returns from walk() alone; the calling test goes on with the deck in the
        // phase it had reached.
        for (DeckPhase phase : path) ASSERT_TRUE(changeDeckPhase(dj, phase));
    }
};

TEST_F(DeckPhases, TheMixingFlagsFollowThePhase) {
    struct Case {
        std::initializer_list<DeckPhase> path;
        bool autoMix;
        bool fading;
    };
    const Case cases[] = {{{Fading}, true, true},
                          {{Playing}, true, false},
                          {{WaitingForPreload}, true, false},
                          {{Idle}, false, false}};
    // Fading is the one phase that can be entered from Idle. The first case then repeats it, which
    // the table accepts, and the order of the cases must remain a legal path.
    walk({Fading});
    for (const Case& c : cases) {
        walk(c.path);
        EXPECT_EQ(sv.blnAutoMix, c.autoMix) << deckPhaseName(dj.deckPhase);
        EXPECT_EQ(sv.blnFading, c.fading) << deckPhaseName(dj.deckPhase);
    }
}

TEST_F(DeckPhases, AChangeOutsideTheTableIsRefusedLoggedAndChangesNothing) {
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    g_warnings.clear();
    EXPECT_FALSE(changeDeckPhase(dj, Playing)) << "mixing starts with a fade";
    EXPECT_EQ(dj.deckPhase, Idle);
    EXPECT_FALSE(sv.blnAutoMix);

    walk({Fading});
    EXPECT_FALSE(changeDeckPhase(dj, WaitingForPreload));
    EXPECT_EQ(dj.deckPhase, Fading);
    EXPECT_TRUE(sv.blnFading) << "the ramp goes on";
    // Put back before the list is compared. The list holds exactly the two refusals, so the
    // accepted step to Fading in between logged nothing.
    qInstallMessageHandler(previous);
    EXPECT_EQ(g_warnings, (QStringList{QStringLiteral("deck: no change from idle to playing"),
                                       QStringLiteral("deck: no change from fading to waiting "
                                                      "for the preload")}));
}

// Track a's fade point comes at 20 s, while b is still opening; b has no track after it.
TEST_F(DeckPhases, TheShowGoesThroughThePhasesInTheirOrder) {
    for (const char* name : {"a.mp3", "b.mp3"})
        track(QLatin1String(name), 100, QStringLiteral("40"));
    // The first track starts on player 2, so player 1 is the idle one that opens b, and slowing it
    // holds up the second fade.
    player(1).setPreloadTicks(2100);
    ASSERT_EQ(dj.deckPhase, Idle);
    PlayTrack(dj);
    std::vector<DeckPhase> seen{dj.deckPhase};
    int outOfStep = 0;
    for (int n = 0; n < 6000 && dj.deckPhase != Idle; ++n) {
        tick();
        if (dj.deckPhase != seen.back()) seen.push_back(dj.deckPhase);
        if (sv.blnAutoMix != (dj.deckPhase != Idle) || sv.blnFading != (dj.deckPhase == Fading))
            ++outOfStep;
    }
    EXPECT_EQ(seen,
              (std::vector<DeckPhase>{Fading, Playing, WaitingForPreload, Fading, Playing, Idle}));
    EXPECT_EQ(outOfStep, 0);
    EXPECT_EQ(sv.strSongTitle, QStringLiteral("b")) << "b plays on to its end";
    EXPECT_TRUE(errorLog().isEmpty());
}

TEST_F(DeckPhases, ARewindWhileWaitingForTheNextTrackGoesBackToPlaying) {
    for (const char* name : {"a.mp3", "b.mp3"})
        track(QLatin1String(name), 100, QStringLiteral("40"));
    // Longer than the test runs, so b cannot become ready and the rewind is what ends the wait.
    player(1).setPreloadTicks(100000);
    PlayTrack(dj);
    for (int n = 0; n < 3000 && dj.deckPhase != WaitingForPreload; ++n) tick();
    ASSERT_EQ(dj.deckPhase, WaitingForPreload);
    Rewind(dj);
    tick();
    EXPECT_EQ(dj.deckPhase, Playing);
    EXPECT_EQ(sv.strSongTitle, QStringLiteral("a"));
}

}  // namespace
