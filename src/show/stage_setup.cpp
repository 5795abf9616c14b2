/*
 * Sets up the stage movie and reads the packs of clips and pictures from the settings store.
 * DJScreenSetup turns the default profile into a DJ description, keeps it with its pack suffix in
 * the shared show state and hands the movie its texts as "_level0" variables. The pack loaders and
 * GetEffects fill lists and counts in the same state; PopulateSoundLists copies two of those lists
 * into the controller, so it has to run after GetVoice and GetFX. SetRandomBackground later edits
 * the stored description and sends it to the movie again.
 */
#include "show/stage_setup.h"

#include <QDir>

#include "core/engine.h"
#include "core/failure.h"
#include "core/file_kinds.h"
#include "core/folders.h"
#include "core/logging.h"
#include "core/settings_keys.h"
#include "settings/presets.h"
#include "settings/settings_store.h"
#include "show/dj_description.h"

namespace {

// Keys keep the order in which the store lists them. An empty pack gives an empty string, which
// SetRandomBackground counts as no scenes instead of one.
QString joinedKeys(const SettingList& rows) {
    QStringList keys;
    keys.reserve(rows.size());
    for (const SettingRow& row : rows) keys.append(row.first);
    return keys.join(u';');
}

void loadPack(Engine& dj, const QString& section, SettingList& list, int& count) {
    // Zeroed before the read: if the read throws, the count says 0 although the list still holds
    // the pack loaded before.
    count = 0;
    list = dj.store.ListSettings(section);
    count = static_cast<int>(list.size());
}

// Strips only the space character, at both ends; tabs and line breaks stay, unlike with
// QString::trimmed().
QString trimSpaces(QString text) {
    qsizetype begin = 0;
    while (begin < text.size() && text.at(begin) == u' ') ++begin;
    qsizetype end = text.size();
    while (end > begin && text.at(end - 1) == u' ') --end;
    return text.mid(begin, end - begin);
}

// SetRandomBackground builds both its search text and its replacement here, so the two differ in
// nothing but the index.
QString backgroundElement(const QString& index) {
    return QStringLiteral("<backgroundIndex>%1</backgroundIndex>").arg(index);
}

}  // namespace

void DJScreenSetup(Engine& dj) {
    auto& sv = dj.sv;
    MovieHost& stage = *dj.movies.swfNewGrooza;
    const QString baseMovie = sv.strGraphicsPath + QStringLiteral("base.swf");
    attempt(lcShow, [&] {
        stage.setMovie(baseMovie);
        stage.setLoop(true);
        stage.setMenu(false);
        stage.setScale(QStringLiteral("ShowAll"));
        stage.setBGColor(QStringLiteral("333333"));
        stage.setEmbedMovie(false);
    });

    QString profile;
    attempt(lcShow, [&] { profile = dj.store.ReadSetting(kSettingsSection, kDefaultDJKey); });
    QString description;
    attempt(lcShow, [&] {
        if (!profile.isEmpty()) description = dj.store.ReadSetting(kDJProfilesSection, profile);
    });
    // The description is empty when no default profile is stored or when that profile has no
    // entry; both end in the fallback text. A stored one goes through usableDJ first, with the
    // profile's name to say where it came from.
    description =
        description.isEmpty()
            ? fallbackDJText()
            : usableDJ(dj, description, QStringLiteral("the profile \"%1\"").arg(profile));

    // GetPacks below needs the suffix, so it reads the shared copy; the movie gets the text
    // without it.
    sv.strCurrentDJ = withPackSuffix(description);
    attempt(lcShow, [&] { sv.strLogoPack = GetPacks(sv.strCurrentDJ, 1); });
    QString logos;
    attempt(lcShow, [&] {
        sv.strBackgroundList = GetBackGrounds(dj, QStringLiteral("Default"));
        logos = GetLogos(dj, QStringLiteral("Default"));
    });

    // The movie takes the folder as a plain path: "/" needs no escaping there.
    attempt(lcShow, [&] {
        stage.SetVariable(QStringLiteral("_level0.bgFolder"), sv.strBackgroundFolder);
        // The extra first entry shifts the stored backgrounds by one: "a;b" becomes
        // "randomize.swf;a;b", with "a" at position 1.
        stage.SetVariable(QStringLiteral("_level0.bgPathStr"),
                          QStringLiteral("randomize.swf;") + sv.strBackgroundList);
        stage.SetVariable(QStringLiteral("_level0.logoPaths"), logos);
        stage.SetVariable(QStringLiteral("_level0.xmlString"), description);
    });
    attempt(lcShow, [&] { dj.movies.swfDJPreview->setMovie(baseMovie); });
}

QString GetPacks(const QString& strXML, int intPack) {
    // The 6 is the length of "Packs:". From "Packs:x; y;z" entry 1 is " y", returned as "y";
    // without the marker, or for a negative entry, the result is empty.
    const qsizetype at = strXML.indexOf(QLatin1String("Packs:"));
    if (at < 0 || intPack < 0) return {};
    const QStringList entries = strXML.mid(at + 6).split(u';');
    return intPack < entries.size() ? trimSpaces(entries.at(intPack)) : QString();
}

QString GetBackGrounds(Engine& dj, const QString& strPack) {
    return joinedKeys(dj.store.ListSettings(kScenePackSectionPrefix + strPack));
}

QString GetLogos(Engine& dj, const QString& strPack) {
    return joinedKeys(dj.store.ListSettings(kLogoPackSectionPrefix + strPack));
}

void GetFX(Engine& dj, const QString& strPack) {
    loadPack(dj, kSoundPackSectionPrefix + strPack, dj.sv.arrFXClips, dj.sv.intFXCount);
}

void GetVoice(Engine& dj, const QString& strPack) {
    loadPack(dj, kVoicePackSectionPrefix + strPack, dj.sv.arrVoiceClips, dj.sv.intVoiceCount);
}

void GetTransition(Engine& dj, const QString& strPack) {
    loadPack(dj, kTransitionPackSectionPrefix + strPack, dj.sv.arrTransitionClips,
             dj.sv.intTransitionCount);
}

void GetEffects(Engine& dj) {
    auto& sv = dj.sv;
    // Entry 0 is an empty placeholder, so the files are numbered from 1 up to the count: two
    // videos make a list of three and a count of 2.
    sv.arrEffects = QStringList{QString()};
    sv.intEffectCount = 0;
    const QDir folder(folderAnyCase(sv.strAppPath, QStringLiteral("Effects")));
    const QStringList files = folder.entryList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& file : files) {
        if (fileKind(file, LetterCase::Any, ExtensionDot::Required) != FileKind::Video) continue;
        sv.arrEffects.append(file);
        ++sv.intEffectCount;
    }
}

void PopulateSoundLists(Engine& dj) {
    for (const SettingRow& row : dj.sv.arrVoiceClips)
        if (!row.first.isEmpty()) dj.controls.lstWords->AddItem(row.first);
    for (const SettingRow& row : dj.sv.arrFXClips)
        if (!row.first.isEmpty()) dj.controls.lstSounds->AddItem(row.first);
}

void SetRandomBackground(Engine& dj) {
    auto& sv = dj.sv;
    // Entries are separators plus one, except in an empty list. With three scenes and a draw below
    // 1, r is 0, 1 or 2.
    const int scenes =
        sv.strBackgroundList.isEmpty() ? 0 : static_cast<int>(sv.strBackgroundList.count(u';')) + 1;
    const int r = static_cast<int>(dj.random().Rnd() * scenes);
    sv.lngRandomIndex = r;
    // A draw of 0, or of the background already shown, leaves the description and the movie alone,
    // but lngRandomIndex has taken the draw by then.
    if (r == 0 || QString::number(r) == sv.strBackgroundIndex) return;
    sv.strCurrentDJ = withPackSuffix(usableDJ(dj, sv.strCurrentDJ, QStringLiteral("the stage")));
    sv.strCurrentDJ.replace(backgroundElement(sv.strBackgroundIndex),
                            backgroundElement(QString::number(r)));
    dj.movies.swfNewGrooza->SetVariable(QStringLiteral("_level0.xmlString"), sv.strCurrentDJ);
}
