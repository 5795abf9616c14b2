/*
 * Makes test songs out of plain arithmetic and passes them to files and to ffmpeg. The sound
 * builders append to the same sample list, so chained calls play one after another. Tones and
 * beats are first made as one mono buffer, which is then copied to every channel. The beat
 * patterns mix short decaying hits onto a grid of eighths. Writing to WAV turns the floats into
 * 16-bit values, and the ffmpeg helpers work on files by path.
 */
#include "support/test_audio.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A fixed noise, so every run makes the same files.
struct Noise {
    uint32_t state = 12345;
    float next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result runs from -1 up to just below 1.
        return float(state >> 8) / float(1u << 24) * 2 - 1;
    }
};

// Adds to what is there, so hits at the same place sound together and their sum may pass 1. A tail
// that runs over the end of `mono` is cut off.
void put(std::vector<float>& mono, size_t at, const std::vector<float>& hit) {
    for (size_t i = 0; i < hit.size() && at + i < mono.size(); ++i) mono[at + i] += hit[i];
}

// The envelope falls to e^-5, under 1 %, by the end of the hit, so stopping there makes no click.
// `wave` is called once per sample in order of time, which the noise waves rely on because they
// keep state.
std::vector<float> decaying(int rate, double seconds, const auto& wave) {
    std::vector<float> hit(size_t(rate * seconds));
    for (size_t i = 0; i < hit.size(); ++i) {
        const double t = double(i) / rate;
        hit[i] = float(wave(t) * std::exp(-t / (seconds / 5)));
    }
    return hit;
}

void appendMono(TestSound& sound, const std::vector<float>& mono) {
    for (float sample : mono)
        for (int c = 0; c < sound.channels; ++c) sound.samples.push_back(sample);
}

}  // namespace

TestSound& TestSound::silence(double seconds) {
    // The frame count is cut to a whole number before it is multiplied by the channels, so the
    // channels stay in step.
    samples.resize(samples.size() + size_t(seconds * sampleRate) * size_t(channels), 0.0f);
    return *this;
}

TestSound& TestSound::tone(double seconds, double hertz, float gain) {
    std::vector<float> mono(size_t(seconds * sampleRate));
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = gain * float(std::sin(2 * kPi * hertz * double(i) / sampleRate));
    appendMono(*this, mono);
    return *this;
}

namespace {

// Beats of 4/4 in eighths from `pickup` beats before the first bar. With `accent`, every bar's
// first beat carries a second, louder kick, the low end that marks a bar in real songs.
std::vector<float> pattern(int sampleRate, double bpm, int pickup, int bars, bool drums,
                           bool accent) {
    const double beat = 60.0 / bpm;
    // At 120 bpm a beat is 0.5 s, so one bar without pickup takes 2 s, or 88200 samples at 44100.
    std::vector<float> mono(size_t((pickup + bars * 4) * beat * sampleRate));
    Noise noise;
    const auto click =
        decaying(sampleRate, 0.02, [](double t) { return std::sin(2 * kPi * 1500 * t); });
    const auto kick = decaying(sampleRate, 0.15, [](double t) {
        // The phase is the integral of a falling pitch, 50 + 60 * exp(-30t): the kick starts at
        // 110 Hz and sinks towards 50 Hz.
        return std::sin(2 * kPi * (50 * t + 60 * (1 - std::exp(-t * 30)) / 30));
    });
    // The snare and then the hat draw from the same noise, so swapping the two changes both
    // sounds.
    const auto snare = decaying(sampleRate, 0.12, [&](double) { return 0.6 * noise.next(); });
    float last = 0;
    const auto hat = decaying(sampleRate, 0.03, [&](double) {
        const float now = noise.next();
        // The difference between neighbouring samples keeps mostly the high frequencies, which
        // makes the noise hiss.
        const float high = now - last;
        last = now;
        return 0.3 * high;
    });
    for (int step = -2 * pickup; step < bars * 8; ++step) {
        // Each position is worked out from the start and then rounded, so rounding errors don't
        // add up over many bars.
        const auto at = size_t(std::lround((step + 2 * pickup) * beat / 2 * sampleRate));
        if (accent && step >= 0 && step % 8 == 0) put(mono, at, kick);
        if (!drums) {
            if (step % 2 == 0) put(mono, at, click);
            continue;
        }
        put(mono, at, hat);
        if (step % 4 == 0) put(mono, at, kick);
        // The remainder of a negative step is negative in C++. A one-beat pickup starts at step
        // -2, where (-2 + 4) % 4 gives 2 and the snare plays.
        if ((step % 4 + 4) % 4 == 2) put(mono, at, snare);
    }
    return mono;
}

}  // namespace

TestSound& TestSound::beats(double bpm, int bars, bool drums, float gain) {
    std::vector<float> mono = pattern(sampleRate, bpm, 0, bars, drums, false);
    for (float& sample : mono) sample *= gain;
    appendMono(*this, mono);
    return *this;
}

TestSound& TestSound::bars(double bpm, int count, bool drums, float gain, int pickup) {
    std::vector<float> mono = pattern(sampleRate, bpm, pickup, count, drums, true);
    for (float& sample : mono) sample *= gain;
    appendMono(*this, mono);
    return *this;
}

void TestSound::writeWav(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    const auto dataBytes = uint32_t(samples.size() * 2);
    auto u32 = [&](uint32_t v) { file.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { file.write(reinterpret_cast<const char*>(&v), 2); };
    file.write("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 is 36.
    u32(36 + dataBytes);
    file.write("WAVEfmt ");
    u32(16);
    u16(1);
    u16(uint16_t(channels));
    u32(uint32_t(sampleRate));
    u32(uint32_t(sampleRate * channels * 2));
    u16(uint16_t(channels * 2));
    u16(16);
    file.write("data");
    u32(dataBytes);
    std::vector<int16_t> pcm(samples.size());
    // Mixed hits can pass 1, and clamping keeps them from wrapping round to the opposite sign.
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = int16_t(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767));
    file.write(reinterpret_cast<const char*>(pcm.data()), qint64(pcm.size() * 2));
}

bool encodeWithFfmpeg(const QString& wav, const QString& encoded) {
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"),
                  QStringLiteral("-y"), QStringLiteral("-i"), wav, encoded});
    // False as well when ffmpeg can't be started or takes longer than two minutes.
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0;
}

double ffmpegLoudness(const QString& path) {
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"), QStringLiteral("-i"),
                  path, QStringLiteral("-af"), QStringLiteral("ebur128"), QStringLiteral("-f"),
                  QStringLiteral("null"), QStringLiteral("-")});
    if (!ffmpeg.waitForFinished(120000)) return std::numeric_limits<double>::quiet_NaN();
    // The summary at the end: "Integrated loudness:" then "I:   -17.7 LUFS".
    static const QRegularExpression summary(
        QStringLiteral("Integrated loudness:\\s*\\n\\s*I:\\s+(-?[0-9.]+) LUFS"));
    // FFmpeg logs to standard error. The pattern needs the heading and a line break before "I:",
    // so the running values printed during the measurement don't match.
    const auto match = summary.match(QString::fromUtf8(ffmpeg.readAllStandardError()));
    return match.hasMatch() ? match.captured(1).toDouble()
                            : std::numeric_limits<double>::quiet_NaN();
}
