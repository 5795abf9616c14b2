#pragma once

#include <QString>
#include <QStringList>

#include "analysis/song_analysis.h"

class SettingsStore;

/// The analyser's version, written as "Analyzed"; raised when its measures change.
inline const QString kAnalyserVersion = QStringLiteral("2");

/// The values a song's analysis gives, as the song information spells them: "BPM" (one
/// decimal), "Volume" (hundredths of a dB to the target loudness, below 0 and never "0") and
/// "SongStart" (seconds, only after more than half a second of silence); with a tempo, the
/// beat grid: "FirstBeat", "OutroStart" and "IntroEnd" (seconds, three decimals).
QList<QPair<QString, QString>> songInfoValues(const SongAnalysis& analysis);

/// Whether `path` is still to be analysed: it has no "Analyzed", or `force`.
bool needsAnalysis(const SettingsStore& store, const QString& path, bool force);

/// Writes the values of `analysis` that the song lacks, and "Analyzed", in one commit. With
/// `force` it also replaces (or removes) the values the analyser wrote before and nobody has
/// changed since; a value a person set is never touched. An unreadable or stopped analysis
/// writes nothing. Returns the keys written.
QStringList writeAnalysis(SettingsStore& store, const QString& path, const SongAnalysis& analysis,
                          bool force);
