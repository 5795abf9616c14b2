/*
 * Turns an analysis into song information and stores it without overwriting what a person entered.
 * songInfoValues() spells the values, and writeAnalysis() merges them into the song's section next
 * to a record of what the analyser itself wrote. A later forced run compares that record with the
 * stored values: equal means still the analyser's own, different means changed by someone.
 * needsAnalysis() looks at the marker that writeAnalysis() leaves.
 */
#include "analysis/song_info_writer.h"

#include <QMap>
#include <algorithm>
#include <cmath>

#include "core/settings_keys.h"
#include "library/track_identity.h"
#include "settings/settings_store.h"

namespace {

constexpr double kLeadingSilence = 0.5;

// Reads the record back, such as "BPM=120.0;FirstBeat=0.512". Entries without a key or "=" are
// skipped, and the last of two equal keys wins.
QMap<QString, QString> parseWritten(const QString& text) {
    QMap<QString, QString> written;
    for (const QString& entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        if (equals > 0) written.insert(entry.left(equals), entry.mid(equals + 1));
    }
    return written;
}

}  // namespace

QList<QPair<QString, QString>> songInfoValues(const SongAnalysis& analysis) {
    QList<QPair<QString, QString>> values;
    if (analysis.outcome != SongAnalysis::Outcome::Measured) return values;
    if (analysis.tempo > 0) values.append({kBPMKey, QString::number(analysis.tempo, 'f', 1)});
    if (analysis.tempo > 0 && analysis.firstBeat >= 0) {
        values.append({kFirstBeatKey, QString::number(analysis.firstBeat, 'f', 3)});
        if (analysis.outroStart >= 0)
            values.append({kOutroStartKey, QString::number(analysis.outroStart, 'f', 3)});
        if (analysis.introEnd >= 0)
            values.append({kIntroEndKey, QString::number(analysis.introEnd, 'f', 3)});
    }
    if (!analysis.levels.isEmpty()) values.append({kLevelsKey, analysis.levels});
    // Only ever quieter: a quiet song stays as it is rather than being pushed into clipping.
    const long centibels = std::lround((kTargetLoudness - analysis.loudness) * 100);
    values.append({kVolumeKey, volumeLevelText(double(std::clamp(centibels, -10000L, 0L)))});
    // Rounded down to hundredths, so that the start does not fall after the first audible block.
    if (analysis.firstAudible > kLeadingSilence)
        values.append(
            {kSongStartKey, QString::number(std::floor(analysis.firstAudible * 100) / 100)});
    return values;
}

// Any stored marker counts as analysed, whichever analyser version it names.
bool needsAnalysis(const SettingsStore& store, const QString& path, bool force) {
    return force || store.ReadSetting(songInfoSection(path), kAnalyzedKey).isEmpty();
}

QStringList writeAnalysis(SettingsStore& store, const QString& path, const SongAnalysis& analysis,
                          bool force) {
    using Outcome = SongAnalysis::Outcome;
    // Too short and silent songs go on: they yield no values but still get the marker, so they are
    // not decoded again on each run.
    if (analysis.outcome == Outcome::Unreadable || analysis.outcome == Outcome::Stopped) return {};
    const QString section = songInfoSection(path);
    const QMap<QString, QString> before =
        parseWritten(store.ReadSetting(section, kAnalyzedValuesKey));
    // An empty value is free to fill. Otherwise, with "BPM=120.0" on record, a forced run replaces
    // a stored 120.0 but leaves 121.0. A key missing from the record compares as empty and so
    // never matches.
    auto ours = [&](const QString& key) {
        const QString current = store.ReadSetting(section, key);
        return current.isEmpty() || (force && before.value(key) == current);
    };

    QStringList written;
    // Starts from the old record, so entries this run does not touch stay known as the analyser's.
    QMap<QString, QString> record = before;
    // The values and their record go in together: values without the record would pass for
    // a person's, which a forced analysis never redoes.
    SettingsStore::Batch batch(store);
    const auto values = songInfoValues(analysis);
    for (const auto& [key, value] : values) {
        if (!ours(key)) continue;
        store.WriteSetting(section, key, value);
        written.append(key);
        record.insert(key, value);
    }
    // A value the analyser wrote before and finds no longer (no steady beat this time) goes.
    for (auto it = before.cbegin(); force && it != before.cend(); ++it) {
        const bool stillGiven = std::any_of(values.cbegin(), values.cend(),
                                            [&](const auto& v) { return v.first == it.key(); });
        // A value changed since it was recorded is a person's and stays, even though the analysis
        // no longer gives one.
        if (stillGiven || store.ReadSetting(section, it.key()) != it.value()) continue;
        store.RemoveSetting(section, it.key());
        record.remove(it.key());
    }
    // parseWritten() must be able to split this again, so keys may hold neither "=" nor ";", and
    // values no ";".
    QStringList entries;
    for (auto it = record.cbegin(); it != record.cend(); ++it)
        entries.append(it.key() + QLatin1Char('=') + it.value());
    store.WriteSetting(section, kAnalyzedValuesKey, entries.join(QLatin1Char(';')));
    store.WriteSetting(section, kAnalyzedKey, kAnalyserVersion);
    batch.commit();
    // Removed keys and the record itself are not reported to the caller.
    written.append(kAnalyzedKey);
    return written;
}
