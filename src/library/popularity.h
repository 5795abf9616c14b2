#pragma once

#include <QDateTime>
#include <QString>

class ComboBox;
class Engine;

/// 5 to 100: five points off per calendar month that the file is older than strNewestSongDate,
/// one point back per hand pick ("Trends\MostPicked").
int GetPopularity(Engine& dj, const QString& strFile);

// The pieces of GetPopularity, for callers that know the reference month already (the automatic
// choice's folder listings keep it with each listing instead of parsing it per candidate).

/// The calendar month (year × 12 + month) of a reference date text; -1 when it is no date.
int referenceMonth(const QString& dateText);

/// The calendar month of a file's modification date in local time; -1 when it cannot be read.
int fileModifiedMonth(const QString& path);

/// The song's hand picks in "Trends\MostPicked"; 0 when missing or not a number.
double handPicks(Engine& dj, const QString& path);

/// Popularity 5 to 100 of a song `months` older than the reference month and picked `picks`
/// times; either month -1 counts as no age.
int popularityOf(int reference, int file, double picks);

/// Whether the file's modification date lies within the age box's entry (in calendar days of
/// the present moment). A file whose date cannot be read throws the file-not-found failure.
bool GetAgeCriteria(Engine& dj, const QString& strFile);

/// The modification time of `strFolder` (a folder path with its trailing "/"), or with empty
/// text the newest time over the music locations; "01/01/1971" when there is none.
QString GetNewestSongDate(Engine& dj, const QString& strFolder);

/// Fills the age box with its six entries and selects "Any Date".
void fillAgeBox(ComboBox& cboAge);

/// The stored text of a date and time, and its reading (invalid for text that is no date).
QString dateText(const QDateTime& moment);
QDateTime readDateText(const QString& text);
