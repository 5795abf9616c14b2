/*
 * Makes and measures the sound that player tests need: it writes sine files, plays a file through
 * an MpvPlayer into a WAV file and turns WAV files into levels or samples. The measuring functions
 * share one reader and answer an unreadable file with NaN or an empty list, so a caller has to
 * check for these. The sound output is chosen through the environment variable DJGROOZA_AO, which
 * must be set before a player is constructed.
 */
#include "mpv_test_util.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QList>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

#include "hosts/mpv/mpv_player.h"

void useSilentAudioUnlessSet() {
    // A value set from outside wins, so a run can be sent to another output.
    if (!qEnvironmentVariableIsSet("DJGROOZA_AO")) qputenv("DJGROOZA_AO", "null");
}

QString testMedia(const char* name) {
    return QStringLiteral(DJ_TEST_DATA_DIR "/") + QString::fromUtf8(name);
}

void waitFor(int ms) {
    // Unlike a sleep, the nested loop keeps timers and queued signals on this thread running, so
    // their handlers can run inside this call.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

namespace {

void put16(QByteArray& out, quint16 value) {
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 2);
}

void put32(QByteArray& out, quint32 value) {
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

quint16 read16(const char* at) { return qFromLittleEndian<quint16>(at); }
quint32 read32(const char* at) { return qFromLittleEndian<quint32>(at); }

}  // namespace

void writeSineWav(const QString& path, double seconds, double frequency, double amplitude) {
    constexpr int kRate = 8000;
    const int frames = static_cast<int>(seconds * kRate);
    QByteArray wav("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of header plus two per frame, so
    // one second (8000 frames) gives 16036.
    put32(wav, 36 + frames * 2);
    wav.append("WAVEfmt ");
    put32(wav, 16);
    put16(wav, 1);
    put16(wav, 1);
    put32(wav, kRate);
    put32(wav, kRate * 2);
    put16(wav, 2);
    put16(wav, 16);
    wav.append("data");
    put32(wav, frames * 2);
    for (int i = 0; i < frames; ++i) {
        const double value = amplitude * std::sin(2 * std::numbers::pi * frequency * i / kRate);
        // The cast to 16 bits does not clip, so the amplitude has to stay within 1; 0.5 peaks at
        // 16384.
        put16(wav, static_cast<quint16>(static_cast<qint16>(std::lround(value * 32767))));
    }
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(wav);
}

namespace {

// The samples of a WAV file, every channel interleaved, as values in [-1, 1].
struct Wav {
    int rate = 0;
    int channels = 0;
    std::vector<double> samples;
};

std::optional<Wav> readWav(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray wav = file.readAll();
    if (wav.size() < 12 || !wav.startsWith("RIFF")) return std::nullopt;
    int format = 0, channels = 0, rate = 0, bits = 0;
    // The writer may not have filled in the sizes: the data run to the end of the file.
    const char* samples = nullptr;
    qsizetype bytes = 0;
    for (qsizetype at = 12; at + 8 <= wav.size();) {
        const char* chunk = wav.constData() + at;
        const quint32 size = read32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && at + 24 <= wav.size()) {
            format = read16(chunk + 8);
            channels = read16(chunk + 10);
            rate = static_cast<int>(read32(chunk + 12));
            bits = read16(chunk + 22);
            // An extensible header keeps the real format code in the first two bytes of its
            // sub-format, 24 bytes into the chunk's body.
            if (format == 0xFFFE && at + 34 <= wav.size()) format = read16(chunk + 32);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            samples = chunk + 8;
            bytes = wav.size() - (at + 8);
            break;
        }
        // Chunks are padded to an even length: a body of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    if (!samples || channels <= 0 || rate <= 0 || (bits != 16 && bits != 32)) return std::nullopt;
    Wav result{rate, channels, {}};
    // The divisions drop an incomplete last frame: 1003 bytes of 16-bit stereo give 501 samples,
    // cut to 500.
    const qsizetype count = bytes / (bits / 8) / channels * channels;
    result.samples.reserve(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        const char* at = samples + i * bits / 8;
        if (bits == 16) {
            result.samples.push_back(static_cast<qint16>(read16(at)) / 32768.0);
        } else if (format == 3) {
            // Format 3 is floating point; reading it as an integer first puts the bytes in the
            // machine's order.
            const quint32 raw = read32(at);
            float f;
            std::memcpy(&f, &raw, sizeof f);
            result.samples.push_back(f);
        } else {
            result.samples.push_back(static_cast<qint32>(read32(at)) / 2147483648.0);
        }
    }
    return result;
}

// Ten times the logarithm of the mean square, which equals the RMS level: a full-scale sine
// averages 0.5, about -3 dB. Pure silence gives minus infinity, an empty range NaN.
double levelDb(const std::vector<double>& samples, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += samples[i] * samples[i];
    return to > from ? 10 * std::log10(sum / static_cast<double>(to - from))
                     : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

// Leaves out skipSeconds at both ends; when nothing remains between them the result is NaN.
double rmsLevelDb(const QString& path, double skipSeconds) {
    const std::optional<Wav> wav = readWav(path);
    if (!wav) return std::numeric_limits<double>::quiet_NaN();
    // Truncating to frames before multiplying by the channels keeps the cut on a frame boundary.
    const size_t skip = static_cast<size_t>(skipSeconds * wav->rate) * wav->channels;
    const size_t end = wav->samples.size() > skip ? wav->samples.size() - skip : 0;
    return levelDb(wav->samples, skip, end);
}

QList<double> rmsLevelsDb(const QString& path, double windowSeconds, double seconds) {
    QList<double> levels;
    const std::optional<Wav> wav = readWav(path);
    if (!wav) return levels;
    const size_t window = static_cast<size_t>(windowSeconds * wav->rate) * wav->channels;
    const size_t end =
        std::min(wav->samples.size(), static_cast<size_t>(seconds * wav->rate) * wav->channels);
    // A window shorter than one frame would never advance, hence the check for zero. An incomplete
    // last window is dropped: 1 second in windows of 0.3 gives three levels.
    for (size_t from = 0; window > 0 && from + window <= end; from += window)
        levels << levelDb(wav->samples, from, from + window);
    return levels;
}

QString playedToWav(const QString& file, const QString& folder,
                    const std::function<void(MpvPlayer&)>& setUp) {
    // The pcm output writes audiodump.wav into the current folder. Folder and environment belong
    // to the whole process, so both are put back afterwards.
    const QString previousFolder = QDir::currentPath();
    const QByteArray previousOutput = qgetenv("DJGROOZA_AO");
    QDir::setCurrent(folder);
    qputenv("DJGROOZA_AO", "pcm");
    {
        // The block ends the player before the settings are restored and the caller gets the path.
        MpvPlayer player(nullptr, QStringLiteral("ctlPlayer"));
        // Runs before the file opens, so its settings apply from the first sample.
        setUp(player);
        player.setFileName(file);
        EXPECT_TRUE(waitUntil([&] { return player.PlayState() == MediaPlayer::kStopped; }, 30000));
    }
    qputenv("DJGROOZA_AO", previousOutput);
    QDir::setCurrent(previousFolder);
    return QDir(folder).filePath(QStringLiteral("audiodump.wav"));
}

// On an unreadable file rate keeps the caller's value.
std::vector<double> firstChannel(const QString& path, int& rate) {
    std::vector<double> mono;
    const std::optional<Wav> wav = readWav(path);
    if (!wav) return mono;
    rate = wav->rate;
    for (size_t i = 0; i < wav->samples.size(); i += wav->channels) mono.push_back(wav->samples[i]);
    return mono;
}
