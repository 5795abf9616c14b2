/*
 * Fills a settings store from what lies on disk: the built-in packs of a program folder, and the
 * folders and song tempos of a music library. For packs, defaultPacks only reads the disk and
 * returns the sections with their sorted keys; registerPacks then brings the store in line with
 * them, replacing a section whose keys differ. Library registration instead adds or updates single
 * entries and removes none. Both open a batch before their first write and commit it at the end,
 * and both compare with the stored rows first, so a repeated run on the same content writes
 * nothing.
 */
#include "packs/pack_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "core/settings_keys.h"
#include "settings/settings_store.h"

namespace {

const QString kPack = QStringLiteral("Default");
// A pack section carries its information in its keys, so each of them gets this same value and
// writeSection compares keys alone.
const QString kEntryValue = QStringLiteral("1");

// Moves `at` past the digits and returns them without leading zeros, keeping one digit so that
// "000" gives "0". The result is a view into `text`, which must outlive it.
QStringView digitRun(const QString& text, qsizetype& at) {
    const qsizetype start = at;
    while (at < text.size() && text[at].isDigit()) ++at;
    QStringView run = QStringView(text).mid(start, at - start);
    while (run.size() > 1 && run.front() == u'0') run = run.mid(1);
    return run;
}

/// Runs of digits compare by their value, everything else code unit by code unit; names that
/// differ only in leading zeros fall back to the plain order, so the order is total.
bool naturalLess(const QString& a, const QString& b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            const QStringView x = digitRun(a, i), y = digitRun(b, j);
            // With leading zeros gone, the longer run is the larger number: "2" sorts before "10"
            // by length 1 against 2. No conversion to an integer takes place, so a long run can't
            // overflow.
            if (x.size() != y.size()) return x.size() < y.size();
            if (const int order = x.compare(y); order != 0) return order < 0;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i;
        ++j;
    }
    // One name has run out here. If the other has text left, the shorter goes first; if neither
    // has, they differ at most in zeros, and the plain order puts "a01" before "a1".
    if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
    return a < b;
}

/// The names of the files in `folder` that `take` accepts, in natural order.
template <class Take>
QStringList filesIn(const QString& folder, Take take) {
    QStringList names;
    // A folder that doesn't exist lists no files, so its pack comes out empty rather than failing.
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        if (take(name)) names.append(name);
    }
    std::sort(names.begin(), names.end(), naturalLess);
    return names;
}

bool endsWithWav(const QString& name) {
    return name.endsWith(QStringLiteral(".wav"), Qt::CaseInsensitive);
}

/// The words folder may be spelt either way.
QString wordsFolder(const QString& programFolder) {
    const QString upper = programFolder + QStringLiteral("/DJWords");
    if (QFileInfo(upper).isDir()) return upper;
    return programFolder + QStringLiteral("/djwords");
}

QStringList keysOf(const SettingList& rows) {
    QStringList keys;
    for (const SettingRow& row : rows) keys.append(row.first);
    return keys;
}

void writeSection(SettingsStore& store, const PackSection& pack) {
    // The order counts too: the same keys in another sequence make the section be rewritten.
    // Removing it first drops stale keys and lets the new ones go in by pack order.
    if (keysOf(store.ListSettings(pack.section)) == pack.keys) return;
    store.RemoveSection(pack.section);
    for (const QString& key : pack.keys) store.WriteSetting(pack.section, key, kEntryValue);
}

void writeIfChanged(SettingsStore& store, const QString& section, const QString& key,
                    const QString& value) {
    const SettingList rows = store.ListSettings(section);
    const bool same = std::any_of(rows.begin(), rows.end(), [&](const SettingRow& row) {
        return row.first == key && row.second == value;
    });
    if (!same) store.WriteSetting(section, key, value);
}

/// Name filters match without regard to case: SONG.MP3 counts as it does for the program.
bool holdsMusic(const QString& folder) {
    return !QDir(folder)
                .entryList({QStringLiteral("*.mp3"), QStringLiteral("*.mpg")}, QDir::Files)
                .isEmpty();
}

}  // namespace

QList<PackSection> defaultPacks(const QString& programFolder) {
    const QString graphics = programFolder + QStringLiteral("/DJGraphics");
    QStringList scenes;
    // Names are sorted with their .qml ending, then the four characters are swapped: "Scene 2.qml"
    // becomes "Scene 2.swf".
    for (const QString& name :
         filesIn(graphics + QStringLiteral("/backgrounds"), [](const QString& n) {
             return n.endsWith(QStringLiteral(".qml")) && n != QStringLiteral("randomize.qml");
         }))
        scenes.append(name.chopped(4) + QStringLiteral(".swf"));
    QStringList logos;
    for (const QString& name : filesIn(graphics + QStringLiteral("/logos"), [](const QString& n) {
             return n.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive);
         }))
        logos.append(QStringLiteral("logos/") + name);
    const QString words = wordsFolder(programFolder);
    auto clips = [&](const QString& prefix) {
        return filesIn(words,
                       [&](const QString& n) { return n.startsWith(prefix) && endsWithWav(n); });
    };
    return {
        {kScenePackSectionPrefix + kPack, scenes},
        {kLogoPackSectionPrefix + kPack, logos},
        {kSoundPackSectionPrefix + kPack, clips(QStringLiteral("FX - "))},
        {kVoicePackSectionPrefix + kPack, clips(QStringLiteral("Voice - "))},
        {kTransitionPackSectionPrefix + kPack, clips(QStringLiteral("Transition - "))},
    };
}

QList<PackSection> registerPacks(SettingsStore& store, const QString& programFolder) {
    const QList<PackSection> packs = defaultPacks(programFolder);
    // One commit for all: a registration that fails leaves the store as it was.
    SettingsStore::Batch batch(store);
    QStringList logos;
    for (const PackSection& pack : packs) {
        writeSection(store, pack);
        if (pack.section == kLogoPackSectionPrefix + kPack) logos = pack.keys;
    }
    writeIfChanged(store, kPacksSection, QLatin1String(kLogoListKey), logos.join(u';'));
    batch.commit();
    return packs;
}

LibraryRegistration registerMusicLibrary(SettingsStore& store, const QString& library) {
    // The paths below become keys in the store, so one library must yield one spelling, whether
    // given as relative, with ".." or with a trailing slash.
    const QString root = QDir::cleanPath(QFileInfo(library).absoluteFilePath());
    LibraryRegistration done;
    // One commit for all: a registration that fails leaves the store as it was.
    SettingsStore::Batch batch(store);
    QStringList genres = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(genres.begin(), genres.end(), naturalLess);
    for (const QString& genre : genres) {
        const QString folder = root + u'/' + genre;
        if (!holdsMusic(folder)) continue;
        writeIfChanged(store, kAvailableFoldersSection, folder, genre);
        writeIfChanged(store, kFoldersSection, folder, genre);
        done.folders.append(folder);
    }
    QFile tempos(root + u'/' + QLatin1String(kTemposFile));
    const bool hasTempos = tempos.open(QIODevice::ReadOnly | QIODevice::Text);
    while (hasTempos && !tempos.atEnd()) {
        const QString line = QString::fromUtf8(tempos.readLine()).trimmed();
        // Splitting at the last tab keeps tabs inside a file name intact. Trimming came first, so
        // a line lacking its name or its tempo has lost its tab and is skipped here.
        const qsizetype tab = line.lastIndexOf(u'\t');
        if (tab <= 0) continue;
        const QString song = root + u'/' + line.left(tab);
        const QString bpm = line.mid(tab + 1).trimmed();
        if (bpm.isEmpty() || !QFileInfo(song).isFile()) continue;
        // When a song is listed twice with different tempos, the later line wins.
        writeIfChanged(store, kSongInfoSectionPrefix + song, kBPMKey, bpm);
        ++done.tempos;
    }
    batch.commit();
    return done;
}
