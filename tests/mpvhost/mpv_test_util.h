#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "support/wait.h"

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
