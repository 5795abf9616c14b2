#pragma once

#include <QString>
#include <QStringList>
#include <vector>

/// What ffmpeg makes of a media file's sound, decoded to mono at kProbeRate.
struct DecodedSound {
    bool ok = false;  ///< ffmpeg ran to the end and reported no error
    QString errors;   ///< what ffmpeg reported
    std::vector<float> samples;
    double seconds() const;
    /// Root mean square level in dB below full scale (-inf for silence).
    double rmsDb() const;
};
inline constexpr int kProbeRate = 8000;
DecodedSound decodeSound(const QString& path);

/// A stream property as ffprobe reports it ("codec_name", "duration"...), or empty text.
QString probeStream(const QString& path, const QString& stream, const QString& entry);
/// A tag of the file ("title", "artist"), or empty text.
QString probeTag(const QString& path, const QString& tag);

/// The tempo in [lowBpm, highBpm] whose bar (four beats) best repeats the sound's onsets.
double barTempo(const DecodedSound& sound, double lowBpm, double highBpm);

/// The files of `folder` whose names match `pattern` (a wildcard), sorted.
QStringList filesMatching(const QString& folder, const QString& pattern);
