#pragma once

#include <QString>
#include <vector>

/// Sound made for the analysis tests: interleaved float samples at a rate.
struct TestSound {
    int sampleRate = 44100;
    int channels = 2;
    std::vector<float> samples;

    double seconds() const { return double(samples.size()) / channels / sampleRate; }
    /// Appends `seconds` of digital silence.
    TestSound& silence(double seconds);
    /// Appends `bars` of 4/4 at `bpm`: short clicks on the beats, or a drum kit (kick on 1 and
    /// 3, snare on 2 and 4, hi-hat on every eighth) when `drums`.
    TestSound& beats(double bpm, int bars, bool drums, float gain = 0.5f);
    /// Appends `pickup` beats, then `count` bars like beats() whose first beats carry an extra
    /// kick, as the low end marks a bar in real songs.
    TestSound& bars(double bpm, int count, bool drums, float gain = 0.5f, int pickup = 0);
    /// Appends a steady sine tone.
    TestSound& tone(double seconds, double hertz, float gain);
    /// Writes 16-bit PCM WAV.
    void writeWav(const QString& path) const;
};

/// Encodes `wav` with ffmpeg into `encoded` (its extension picks the codec); true on success.
bool encodeWithFfmpeg(const QString& wav, const QString& encoded);
/// FFmpeg's own integrated loudness of `path` (its ebur128 filter), NaN when it cannot be read.
double ffmpegLoudness(const QString& path);
