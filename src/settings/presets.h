#pragma once

#include <QString>
#include <QStringList>

/// The pack suffix a DJ description gets when it holds none.
inline constexpr QLatin1String kDefaultPackSuffix(" Packs:Default; Default");
/// `description` with exactly one pack suffix: as it is when it holds "Packs:", otherwise
/// followed by the default suffix.
QString withPackSuffix(const QString& description);

/// The thirteen elements of a DJ record, in their order ("hairColor" ... "jerseyNumber").
inline constexpr int kDJFieldCount = 13;
QLatin1String djFieldName(int index);

/// The preset DJ profiles, in the order they are seeded: (name, description text).
struct PresetProfile {
    QString name;
    QString description;
};
const QList<PresetProfile>& presetProfiles();

/// The description text of "DJ Grooza Classic", rewritten at every start.
QString classicPresetText();

/// The DJ put on stage when the default profile cannot be found or read.
QString fallbackDJText();
