#pragma once

#include <QString>

class Engine;

// The popularity of GetPopularity, in pieces the automatic choice can compute cheaply: the
// reference month once per folder listing, the file's month from one stat, and the hand picks
// only when they can change the outcome. GetPopularity parses the reference date text on every
// call, which costs more than all the rest of a draw.

/// The calendar month (year × 12 + month) of a reference date text; -1 when it is no date.
int referenceMonth(const QString& dateText);

/// The calendar month of a file's modification date in local time; -1 when it cannot be read.
int fileModifiedMonth(const QString& path);

/// The song's hand picks in "Trends\MostPicked"; 0 when missing or not a number.
double handPicks(Engine& dj, const QString& path);

/// Popularity 5 to 100 of a song `months` older than the reference month and picked `picks`
/// times; either month -1 counts as no age.
int popularityOf(int reference, int file, double picks);
