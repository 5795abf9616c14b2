#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <vector>

#include "hosts/mpv/mpv_player.h"
#include "mpv_test_util.h"
#include "support/test_audio.h"

namespace {

constexpr double kLead = 0.25;
constexpr double kBeat = 0.5;
constexpr int kBars = 5;
constexpr double kToneHertz = 500;

// Clicks on the beats of 120 BPM, then a steady tone whose pitch is easy to count.
QString writeClicksThenTone(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("clicks.wav"));
    TestSound sound;
    sound.silence(kLead).beats(60 / kBeat, kBars, false, 0.6f).tone(2.0, kToneHertz, 0.05f);
    sound.writeWav(path);
    return path;
}

struct Heard {
    std::vector<double> clicks;  // where each click first reaches a fifth of the loudest
    double toneHertz = 0;
};

Heard listen(const std::vector<double>& samples, int rate, double playRate) {
    Heard heard;
    double loudest = 0;
    for (double sample : samples) loudest = std::max(loudest, std::fabs(sample));
    const double clicksEnd = (kLead + kBars * 4 * kBeat) / playRate;
    for (size_t i = 0; i < samples.size() && double(i) / rate < clicksEnd; ++i) {
        if (std::fabs(samples[i]) < loudest / 5) continue;
        heard.clicks.push_back(double(i) / rate);
        i += size_t(0.2 * rate);
    }
    // Rising zero crossings over the tone's middle second.
    const auto from = size_t((clicksEnd + 0.5 / playRate) * rate);
    const auto to = std::min(samples.size(), from + size_t(rate));
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (samples[i - 1] < 0 && samples[i] >= 0) ++crossings;
    heard.toneHertz = double(crossings) * rate / double(to - from);
    return heard;
}

// Opened as the show opens the next track: at its rate, ahead of time, waiting paused.
void preloadAt(MpvPlayer& player, const QString& file, double playRate) {
    player.setRate(playRate);
    player.preload(file);
    ASSERT_TRUE(waitUntil([&] { return !player.preloading(); }, 5000));
    waitFor(300);
}

Heard played(const QString& file, double playRate, bool preloaded) {
    QTemporaryDir dir;
    const QString wav = playedToWav(file, dir.path(), [&](MpvPlayer& player) {
        if (preloaded)
            preloadAt(player, file, playRate);
        else
            player.setRate(playRate);
    });
    int rate = 0;
    const std::vector<double> samples = firstChannel(wav, rate);
    return rate > 0 ? listen(samples, rate, playRate) : Heard{};
}

// A song mixed on the beat plays at another rate with its pitch kept, and its beats must sound
// where its position says: mpv's own stretch put them up to 25 ms late.
TEST(MpvRate, ASongAtAnotherRateKeepsItsPitchAndSoundsItsBeatsWhereItsPositionSays) {
    QTemporaryDir dir;
    const QString file = writeClicksThenTone(dir);
    const Heard asRecorded = played(file, 1.0, false);
    ASSERT_EQ(asRecorded.clicks.size(), size_t(kBars * 4));
    // The detector's own lateness, the same at every rate.
    const double bias = asRecorded.clicks.front() - kLead;
    for (const bool preloaded : {false, true})
        for (const double playRate : {0.96, 1.008, 1.042, 1.06}) {
            SCOPED_TRACE(testing::Message() << playRate << (preloaded ? " preloaded" : " opened"));
            const Heard heard = played(file, playRate, preloaded);
            ASSERT_EQ(heard.clicks.size(), size_t(kBars * 4));
            for (size_t k = 0; k < heard.clicks.size(); ++k) {
                const double due = (kLead + double(k) * kBeat) / playRate + bias;
                EXPECT_NEAR(heard.clicks[k], due, 0.003) << "click " << k;
            }
            EXPECT_NEAR(heard.toneHertz, kToneHertz, kToneHertz * 0.005);
        }
}

}  // namespace
