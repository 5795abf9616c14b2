#pragma once

#include <QDateTime>
#include <QString>

class ComboBox;
class Engine;

/// 5 to 100: five points off per calendar month that the file is older than strNewestSongDate,
/// one point back per hand pick ("Trends\MostPicked").
int GetPopularity(Engine& dj, const QString& strFile);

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
