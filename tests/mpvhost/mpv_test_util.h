#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <vector>

#include "support/wait.h"

class MpvPlayer;

/// Runs every player of the process on the silent audio output unless the environment names
/// another one.
void useSilentAudioUnlessSet();

/// A file of the generated test media.
QString testMedia(const char* name);

/// Runs the event loop for `ms` milliseconds.
void waitFor(int ms);

/// Writes a mono 16-bit sine of `seconds` at `frequency` Hz and peak `amplitude` (0..1).
void writeSineWav(const QString& path, double seconds, double frequency, double amplitude);

/// The RMS level in dB full scale of a WAV file's samples, leaving out `skipSeconds` at both
/// ends. NaN when the file cannot be read.
double rmsLevelDb(const QString& path, double skipSeconds);

/// The RMS levels in dB full scale of consecutive windows of `windowSeconds` over the first
/// `seconds` of a WAV file; empty when the file cannot be read.
QList<double> rmsLevelsDb(const QString& path, double windowSeconds, double seconds);

/// Plays `file` to its end through mpv's file output on a player `setUp` prepares, and returns
/// the WAV file it wrote in `folder`. The output writes into the working folder, so the run
/// sits in `folder` for as long as it plays.
QString playedToWav(const QString& file, const QString& folder,
                    const std::function<void(MpvPlayer&)>& setUp);

/// The first channel of a WAV file as values in [-1, 1], and its sample rate; empty when the file
/// cannot be read.
std::vector<double> firstChannel(const QString& path, int& rate);
