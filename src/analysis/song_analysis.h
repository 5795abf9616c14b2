#pragma once

#include <QString>
#include <functional>

/// The loudness every song is brought to, in LUFS.
inline constexpr double kTargetLoudness = -16;
/// How far below a song's loudness it counts as silent, in LU: a quiet fade-out still plays.
inline constexpr double kSilenceBelowLoudness = 40;

/// What one pass over a song found.
struct SongAnalysis {
    enum class Outcome {
        Measured,    ///< every value below is set (the tempo may still be 0: no steady beat)
        TooShort,    ///< too little sound to judge: nothing is set
        Silent,      ///< no sound above digital silence: nothing is set
        Unreadable,  ///< missing, not a sound file, or it failed part way: see `problem`
        Stopped,     ///< the caller asked to stop
    };
    Outcome outcome = Outcome::Unreadable;
    QString problem;
    double seconds = 0;
    double tempo = 0;         ///< beats per minute, 0 without a steady beat
    double loudness = 0;      ///< integrated, LUFS
    double peak = 0;          ///< the highest sample, dBFS
    double firstAudible = 0;  ///< seconds
    double lastAudible = 0;   ///< seconds
    /// The beat grid, only with a tempo: seconds of the first downbeat (of the first beat when
    /// the bars cannot be told), below 0 without a grid.
    double firstBeat = -1;
    bool downbeat = false;
    double outroStart = -1;  ///< the last phrase before the audible end; below 0: none
    double introEnd = -1;    ///< the end of the intro's phrase; below 0: none
    /// The level every kLevelsPerSecond-th of a second, spelt as the "Levels" value; empty for
    /// a song longer than kLongestLevels (a mix).
    QString levels;
};

inline constexpr double kLongestLevels = 30 * 60;

/// The shortest song that is analysed; shorter ones are jingles or damaged.
inline constexpr double kShortestSong = 3;

/// Decodes `path` once and measures its tempo, loudness and audible span. `keepGoing` is asked
/// now and then; returning false ends the pass with Outcome::Stopped.
SongAnalysis analyseSong(const QString& path, const std::function<bool()>& keepGoing = {});

/// A short text for people: "120.0 BPM, -9.3 LUFS" or why there are no values.
QString describe(const SongAnalysis& analysis);
