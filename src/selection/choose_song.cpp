#include "selection/choose_song.h"

#include <QDir>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/convert.h"
#include "core/engine.h"
#include "core/failure.h"
#include "core/file_kinds.h"
#include "core/logging.h"
#include "core/settings_keys.h"
#include "core/shared_variables.h"
#include "library/genres.h"
#include "library/popularity.h"
#include "library/track_identity.h"
#include "selection/folder_listings.h"
#include "selection/request_queue.h"
#include "settings/settings_store.h"

namespace {

const QString kMixFolderEnd = QChar(u'/') + kMixesFolderName + QChar(u'/');

constexpr int kWideningStep = 10;
constexpr int kWrapBelow = 10;
constexpr int kWrapTo = 60;
constexpr double kTempoCloseness = 5;
constexpr int kTempoBonus = 10;
// Candidates in a row refused for their artist after which the separation gives way: a library
// with too few artists still yields a song. Even the widest separation gives way entirely long
// before the choice would give up (kMaxWideningsPerChoice × kScansBeforeWidening draws).
constexpr int kArtistRefusalsInARow = 20;
static_assert(std::tuple_size_v<decltype(sharedVariables::arrPlayedArtists)> ==
              kMaxArtistSeparation);
static_assert(kArtistRefusalsInARow * kMaxArtistSeparation <
              kMaxWideningsPerChoice * kScansBeforeWidening);
const QString kArtistSeparator = QStringLiteral(" - ");

void giveUp(Engine& dj) {
    dj.procedures.ShowMusicLocationsMessage();
    dj.procedures.PlayStop();
}

void widenWindow(sharedVariables& sv) {
    if (sv.intMinimumPopularity < kWrapBelow) {
        sv.intRecentIndex = 0;
        sv.intMinimumPopularity = kWrapTo;
        sv.arrRecentSongs.fill(QString());
    } else {
        sv.intMinimumPopularity -= kWideningStep;
    }
}

bool isRecent(const sharedVariables& sv, const QString& name) {
    for (const QString& slot : sv.arrRecentSongs) {
        if (slot == name) return true;
    }
    return false;
}

void rememberRecent(sharedVariables& sv, const QString& name) {
    if (sv.intRecentIndex < 0 || sv.intRecentIndex >= kRecentRingLength) sv.intRecentIndex = 0;
    sv.arrRecentSongs[static_cast<size_t>(sv.intRecentIndex)] = name;
    if (++sv.intRecentIndex >= kRecentRingLength) sv.intRecentIndex = 0;
}

// Tempo texts that are not numbers never earn the bonus.
bool closeTempo(const QString& candidate, const QString& next) {
    bool close = false;
    attempt(lcSelection,
            [&] { close = std::fabs(toNumber(candidate) - toNumber(next)) <= kTempoCloseness; });
    return close;
}

int acceptanceDraw(Engine& dj) { return static_cast<int>(Int(dj.random().Rnd() * 100)) + 1; }

// Whether `popularity` can pass `draw`, with the bonus at most.
bool withinReach(const sharedVariables& sv, int popularity, int draw) {
    return popularity <= draw + kTempoBonus && popularity <= sv.intMaximumPopularity;
}

// The acceptance test once the popularity and the draw are known; the next track's tempo is
// read once per choice. The store is read only when the popularity alone does not decide.
bool passes(Engine& dj, const QString& strFile, int popularity, int draw, const QString& nextBpm) {
    const sharedVariables& sv = dj.sv;
    if (!withinReach(sv, popularity, draw) || popularity < sv.intMinimumPopularity) return false;
    if (sv.blnFilterExplicit && isMarkedExplicit(dj, strFile)) return false;
    if (!nextBpm.isEmpty()) {
        const QString bpm = GetText(dj, strFile, kBPMKey);
        if (!bpm.isEmpty() && bpm != QLatin1String("???") && closeTempo(bpm, nextBpm))
            draw += kTempoBonus;
    }
    return popularity <= draw;
}

// The acceptance test of a drawn candidate: the popularity of GetPopularity, measured against
// the folder's reference month. Hand picks only raise a popularity, so they are read only when
// the lowest popularity the song can have is still within reach of the draw.
bool candidatePasses(Engine& dj, const QString& file, const FolderListing& listing,
                     const QString& nextBpm) {
    const int fileMonth = fileModifiedMonth(file);
    const int draw = acceptanceDraw(dj);
    const int lowest = popularityOf(listing.referenceMonth, fileMonth, 0);
    if (!withinReach(dj.sv, lowest, draw)) return false;
    const int popularity = popularityOf(listing.referenceMonth, fileMonth, handPicks(dj, file));
    return passes(dj, file, popularity, draw, nextBpm);
}

bool isPlayableName(const QString& name) {
    const FileKind kind = fileKind(name, LetterCase::Any);
    return kind == FileKind::Audio || kind == FileKind::Video;
}

int artistSeparationSetting(Engine& dj) {
    int tracks = 0;
    attempt(lcSelection, [&] {
        tracks = dj.store.ReadSetting(kSettingsSection, kArtistSeparationKey, QStringLiteral("0"))
                     .trimmed()
                     .toInt();
    });
    return std::clamp(tracks, 0, kMaxArtistSeparation);
}

// The artists of the tracks a pick would follow, nearest first: the queue from its end, then
// the tracks that became current. Only the nearest `window` of them are refused.
class ArtistSeparation {
public:
    explicit ArtistSeparation(Engine& dj) {
        const int wanted = artistSeparationSetting(dj);
        if (wanted == 0) return;
        const sharedVariables& sv = dj.sv;
        const QString playing = QDir::cleanPath(sv.strCurrentTrackPath);
        for (int i = sv.intPlaylistCount() - 1; i >= 0 && m_artists.size() < wanted; --i) {
            const QString& path = sv.arrPlaylist.at(i).path;
            // A head that is being promoted is the track playing, already among the played.
            if (i == 0 && !playing.isEmpty() && QDir::cleanPath(path) == playing) continue;
            m_artists.append(trackArtist(path));
        }
        const int ring = static_cast<int>(sv.arrPlayedArtists.size());
        for (int back = 1; back <= ring && m_artists.size() < wanted; ++back) {
            const int slot = ((sv.intPlayedArtistIndex - back) % ring + ring) % ring;
            m_artists.append(sv.arrPlayedArtists[static_cast<size_t>(slot)]);
        }
        m_window = m_artists.size();
    }

    bool refuses(const QString& file) {
        if (m_window == 0) return false;
        const QString artist = trackArtist(file);
        if (!artist.isEmpty()) {
            for (qsizetype i = 0; i < m_window; ++i) {
                if (m_artists[i] != artist) continue;
                // Gives way from the farthest track in, just enough to let this artist in.
                if (++m_refusedInARow < kArtistRefusalsInARow) return true;
                m_refusedInARow = 0;
                m_window = i;
                return false;
            }
        }
        m_refusedInARow = 0;
        return false;
    }

private:
    QStringList m_artists;
    qsizetype m_window = 0;
    int m_refusedInARow = 0;
};

// The songs the pick would follow straight away: the one playing, and the last queue entry,
// after which the pick is appended. Requested songs never enter the ring of recent songs, so
// without this a song named on the command line could play twice in a row.
struct Neighbours {
    explicit Neighbours(const sharedVariables& sv)
        : playing(QDir::cleanPath(sv.strCurrentTrackPath)) {
        const int count = sv.intPlaylistCount();
        if (count > 0) queuedLast = QDir::cleanPath(sv.arrPlaylist.at(count - 1).path);
    }
    bool contains(const QString& file, const QString& name) const {
        // Most candidates differ in their file name: no cleaned copy for those.
        if (!playing.endsWith(name) && !queuedLast.endsWith(name)) return false;
        const QString path = QDir::cleanPath(file);
        return path == playing || path == queuedLast;
    }
    QString playing;
    QString queuedLast;
};

QString choose(Engine& dj, FolderListings& listings) {
    sharedVariables& sv = dj.sv;
    RandomSource& random = dj.random();
    const QString nextBpm = GetText(dj, sv.strNextTrackPath, kBPMKey);
    const Neighbours neighbours(sv);
    ArtistSeparation artists(dj);
    int scans = 0;
    int widenings = 0;
    for (;;) {
        ++sv.intChooseRestarts;
        if (sv.intChooseRestarts == kMaxChooseRestarts) {
            giveUp(dj);
            return {};
        }
        if (sv.intChooseRestarts > kMaxChooseRestarts) {
            sv.intChooseRestarts = 0;
            return {};
        }
        // Each turn is one draw; leaving this loop restarts the choice.
        for (;;) {
            const FolderTable& genres = sv.varGenreFolders;
            if (genres.empty()) break;
            // Every row can be drawn, the last one too; the mix folder's is passed over below.
            const auto row =
                static_cast<size_t>(Int(random.Rnd() * static_cast<double>(genres.size())));
            // A row emptied by validation names no folder: it lists nothing.
            const QString path = genres[row].path;
            if (path.isEmpty()) break;
            const QString folder = path + u'/';
            if (folder.endsWith(kMixFolderEnd)) break;
            const FolderListing& listing = listings.list(path);
            sv.strNewestSongDate = listing.folderDate;
            if (listing.names.isEmpty() || listing.names.first() == QLatin1String("mixes.txt"))
                break;
            sv.intChooseRestarts = 0;
            const auto count = listing.names.size();
            if (++scans > kScansBeforeWidening) {
                scans = 0;
                widenWindow(sv);
                if (++widenings >= kMaxWideningsPerChoice) {
                    giveUp(dj);
                    return {};
                }
            }
            qsizetype k = 0;
            if (count > 1)
                k = static_cast<qsizetype>(Int(static_cast<double>(count) * random.Rnd()));
            const QString name = listing.names[k];
            if (fileKind(name, LetterCase::Exact) == FileKind::Mix) break;
            const QString file = folder + name;
            // A name of three characters or fewer has no song name to remember.
            if (!isPlayableName(name) || name.size() < 4 || isRecent(sv, trackName(name)) ||
                neighbours.contains(file, name) || artists.refuses(file) ||
                !candidatePasses(dj, file, listing, nextBpm))
                continue;

            rememberRecent(sv, trackName(file));
            if (!AddRequest(dj, displayName(file), GetGenreName(QString(), file), file)) return {};
            return file;
        }
    }
}

}  // namespace

QString trackArtist(const QString& path) {
    const QStringView name = QStringView(path).mid(path.lastIndexOf(u'/') + 1);
    // A name too short for a track has no artist either.
    if (name.size() < 4) return {};
    const QString track = trackName(name);
    if (!track.contains(kArtistSeparator)) return {};
    return GetArtistName(track).trimmed().toCaseFolded();
}

void rememberPlayedArtist(sharedVariables& sv, const QString& path) {
    const int ring = static_cast<int>(sv.arrPlayedArtists.size());
    if (sv.intPlayedArtistIndex < 0 || sv.intPlayedArtistIndex >= ring) sv.intPlayedArtistIndex = 0;
    sv.arrPlayedArtists[static_cast<size_t>(sv.intPlayedArtistIndex)] = trackArtist(path);
    sv.intPlayedArtistIndex = (sv.intPlayedArtistIndex + 1) % ring;
}

QString ChooseSong(Engine& dj, FolderListings& listings) {
    QString chosen;
    attempt(lcSelection, [&] { chosen = choose(dj, listings); });
    return chosen;
}

QString ChooseSong(Engine& dj) {
    if (!dj.folderListings)
        dj.folderListings = std::make_shared<FolderListings>(
            [&dj](const QString& folder) { return GetNewestSongDate(dj, folder + u'/'); });
    return ChooseSong(dj, *dj.folderListings);
}

bool PlaySongMatrix(Engine& dj, const QString& strFile) {
    int popularity = 0;
    attempt(lcSelection, [&] { popularity = GetPopularity(dj, strFile); });
    const int draw = acceptanceDraw(dj);
    return passes(dj, strFile, popularity, draw, GetText(dj, dj.sv.strNextTrackPath, kBPMKey));
}
