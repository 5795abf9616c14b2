/*
 * Runs ffmpeg and ffprobe as child processes and turns their output into samples, text and a tempo
 * for the content tests. Decoding and probing share one runner. Failures come back as values,
 * either a false flag or empty text, so callers must check them.
 */
#include "media_probe.h"

#include <QDir>
#include <QProcess>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

struct Run {
    bool ok = false;
    QByteArray out;
    QString errors;
};

Run run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    Run result;
    // Also taken when the program cannot be started. The ok flag stays false, and a process still
    // running is killed as its object goes out of scope.
    if (!process.waitForFinished(120000)) return result;
    result.out = process.readAllStandardOutput();
    result.errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    result.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return result;
}

}  // namespace

double DecodedSound::seconds() const { return static_cast<double>(samples.size()) / kProbeRate; }

double DecodedSound::rmsDb() const {
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    if (samples.empty() || sum == 0) return -std::numeric_limits<double>::infinity();
    // Ten times the log of the mean square equals twenty times the log of the RMS: a steady 0.5
    // gives about -6 dB.
    return 10 * std::log10(sum / static_cast<double>(samples.size()));
}

DecodedSound decodeSound(const QString& path) {
    const Run ffmpeg =
        run(QStringLiteral("ffmpeg"), {"-nostdin", "-v", "error", "-i", path, "-vn", "-ac", "1",
                                       "-ar", QString::number(kProbeRate), "-f", "f32le", "-"});
    DecodedSound sound;
    // At this log level ffmpeg prints errors only, so text here means a problem even when the exit
    // code is 0.
    sound.ok = ffmpeg.ok && ffmpeg.errors.isEmpty();
    sound.errors = ffmpeg.errors;
    // Rounds down to whole floats: 10 bytes make 2 samples. The copy relies on a little-endian
    // machine, as the stream is f32le.
    sound.samples.resize(static_cast<size_t>(ffmpeg.out.size()) / sizeof(float));
    std::memcpy(sound.samples.data(), ffmpeg.out.constData(), sound.samples.size() * sizeof(float));
    return sound;
}

QString probeStream(const QString& path, const QString& stream, const QString& entry) {
    const Run ffprobe =
        run(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", stream, "-show_entries",
                                        "stream=" + entry, "-of", "default=nw=1:nk=1", path});
    return QString::fromUtf8(ffprobe.out).trimmed();
}

QString probeTag(const QString& path, const QString& tag) {
    const Run ffprobe = run(
        QStringLiteral("ffprobe"),
        {"-v", "error", "-show_entries", "format_tags=" + tag, "-of", "default=nw=1:nk=1", path});
    return QString::fromUtf8(ffprobe.out).trimmed();
}

double barTempo(const DecodedSound& sound, double lowBpm, double highBpm) {
    // Onset strength at 100 frames a second: the rise of the log energy.
    constexpr int kHop = kProbeRate / 100;
    std::vector<double> onset;
    double previous = 0;
    for (size_t at = 0; at + kHop <= sound.samples.size(); at += kHop) {
        // The floor keeps the logarithm finite in silent frames.
        double energy = 1e-9;
        for (size_t i = at; i < at + kHop; ++i) energy += sound.samples[i] * sound.samples[i];
        const double level = std::log(energy);
        onset.push_back(std::max(0.0, level - previous));
        previous = level;
    }
    // Reads between frames, as a bar is seldom a whole number of them: position 3.25 is three
    // quarters of frame 3 and one quarter of frame 4. Past the end it is 0.
    auto at = [&](double position) {
        const auto whole = static_cast<size_t>(position);
        if (whole + 1 >= onset.size()) return 0.0;
        const double part = position - static_cast<double>(whole);
        return onset[whole] * (1 - part) + onset[whole + 1] * part;
    };
    double best = lowBpm, bestScore = -1;
    for (double bpm = lowBpm; bpm <= highBpm; bpm += 0.1) {
        // At 120 BPM a bar is 200 frames, at 121 about 198.3. A single beat would shift by less
        // than half a frame, so the bar separates tempos more finely.
        const double bar = 4 * 60.0 * 100 / bpm;  // in onset frames
        double score = 0;
        for (size_t n = 0; n < onset.size(); ++n)
            score += onset[n] * at(static_cast<double>(n) + bar);
        // Strictly greater, so a tie keeps the slower tempo, and silence gives lowBpm.
        if (score > bestScore) {
            bestScore = score;
            best = bpm;
        }
    }
    return best;
}

QStringList filesMatching(const QString& folder, const QString& pattern) {
    QStringList names = QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
    for (QString& name : names) name = folder + u'/' + name;
    return names;
}
