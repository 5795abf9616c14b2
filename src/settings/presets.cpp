/*
 * Turns rows of numbers into the description texts of DJ profiles, pairing each number with the
 * field name at the same position. The preset list and the fallback text are built on first use
 * and kept for the rest of the run.
 */
#include "settings/presets.h"

#include <array>

namespace {

// The order must match the values of every row. describe indexes those values by the length of
// this list, so the 13 in PresetRow has to change together with kDJFieldCount.
constexpr std::array<const char*, kDJFieldCount> kFields = {
    "hairColor", "hairStyle",   "eyeColor",    "glassesStyle",    "clothesStyle",
    "logoIndex", "beardStyle",  "beardColor",  "backgroundIndex", "shirtColor",
    "skinColor", "sleeveColor", "jerseyNumber"};

struct PresetRow {
    const char* name;
    const char* lastSaved;
    std::array<int, 13> values;
    bool packed;  // no separator before the elements
};

// The classic profile must stay first, because classicPresetText takes the front of the list.
constexpr std::array<PresetRow, 5> kPresets = {{
    {"DJ Grooza Classic",
     "Sat Feb 18 02:10:06 GMT-0500 2006",
     {6710886, 5, 6043959, 0, 5, -1, 3, 3355443, 1, 26112, 10053171, 26112, 30},
     true},
    {"DJ Marble Kite",
     "Mon Mar 6 23:13:11 GMT-0500 2006",
     {7488315, 3, 153, 3, 1, -1, 5, 7488315, 8, 16711680, 13408614, 13421772, 30},
     false},
    {"DJ Tin Harbor",
     "Mon Mar 6 22:58:44 GMT-0500 2006",
     {3355443, 1, 6043959, 0, 5, -1, 3, 3355443, 6, 26112, 10053171, 13421772, 30},
     false},
    {"DJ Quillon",
     "Mon Mar 6 23:04:51 GMT-0500 2006",
     {10053120, 4, 13209, 0, 0, -1, 1, 10053120, 5, 26112, 13408614, 13421772, 30},
     false},
    {"DJ Fennet",
     "Mon Mar 6 23:17:55 GMT-0500 2006",
     {7488315, 5, 0, 0, 3, 2, 0, 3355443, 11, 16711680, 16764006, 13421772, 30},
     false},
}};

QString describe(const PresetRow& row) {
    // The separator precedes each element, so an unpacked text has four spaces after the opening
    // tag but none before the closing one.
    const QString separator = row.packed ? QString() : QStringLiteral("    ");
    QString text = QStringLiteral("<DJ lastSaved='%1'>").arg(QLatin1String(row.lastSaved));
    for (size_t i = 0; i < kFields.size(); ++i) {
        const QString tag = QLatin1String(kFields[i]);
        // The tag fills both places of %1, then the number takes %2: in the first row, i = 1 gives
        // hairStyle the value 5.
        text += separator + QStringLiteral("<%1>%2</%1>").arg(tag).arg(row.values[i]);
    }
    return text + QStringLiteral("</DJ>");
}

}  // namespace

const QList<PresetProfile>& presetProfiles() {
    static const QList<PresetProfile> profiles = [] {
        QList<PresetProfile> list;
        for (const PresetRow& row : kPresets) list.append({QLatin1String(row.name), describe(row)});
        return list;
    }();
    return profiles;
}

// An index outside 0 to 12, negative ones included, makes at() throw std::out_of_range.
QLatin1String djFieldName(int index) { return QLatin1String(kFields.at(index)); }

QString classicPresetText() { return presetProfiles().front().description; }

// Matches the "DJ Quillon" row except for beardStyle (5, not 1) and jerseyNumber (5, not 30).
// Being outside kPresets, it is not seeded as a profile.
QString fallbackDJText() {
    static const QString text =
        describe({"",
                  "Mon Mar 6 23:04:51 GMT-0500 2006",
                  {10053120, 4, 13209, 0, 0, -1, 5, 10053120, 5, 26112, 13408614, 13421772, 5},
                  false});
    return text;
}

// Applying it twice adds nothing more, since the default suffix itself contains "Packs:".
QString withPackSuffix(const QString& description) {
    return description.contains(QLatin1String("Packs:")) ? description
                                                         : description + kDefaultPackSuffix;
}
