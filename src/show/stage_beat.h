#pragma once

#include <QString>
#include <array>

class Engine;
class MediaPlayer;

/// Hands the stage the clock of the music it moves to, in "_level0.beatClock": the tempo and
/// first beat of the song the guests hear most (the louder player during a cross-fade), its
/// position and the player's rate ("BPM;first beat;position;rate", seconds; rate 0 while the
/// music stands still). The stage works out every beat from these until the next message.
class StageBeat {
public:
    /// Once a tick: sends the clock when what the stage follows has changed, and every few
    /// seconds while the music plays so that the stage stays on the player's own position; a
    /// new song's levels go before its first clock.
    void step(Engine& dj);
    /// How long after the players the guests hear the music (the rooms' buffer): the stage
    /// moves to the music as heard, so a song's position is handed over that much earlier.
    void setSoundDelay(double seconds);

    /// Ticks between two messages while nothing changes.
    static constexpr int kResendTicks = 500;

private:
    struct Song {
        QString path;
        double bpm = 0;
        double firstBeat = 0;
        QString levels;
    };
    const Song& songOf(Engine& dj, const QString& path);

    std::array<Song, 2> m_songs;  // the last two songs looked up: both players' during a fade
    int m_nextSlot = 0;
    QString m_sentPath;
    double m_sentBpm = -1;
    double m_sentRate = -1;
    double m_delay = 0;
    double m_sentDelay = 0;
    int m_ticksSinceSent = 0;
};
