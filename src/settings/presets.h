#pragma once

#include <QString>
#include <QStringList>

/// The preset DJ profiles, in the order they are seeded: (name, description text).
struct PresetProfile {
    QString name;
    QString description;
};
const QList<PresetProfile>& presetProfiles();

/// The description text of "DJ Grooza Classic", rewritten at every start.
QString classicPresetText();
