#pragma once

#include <QString>

class Engine;

/// Fills the next-track record for `strFilename`. An empty name asks the automatic choice
/// first and gets its answer written back; when there is still none the record is left as it
/// was. Failures (a file name shorter than four characters) go to the caller.
void GetTrackInfo(Engine& dj, QString& strFilename);
