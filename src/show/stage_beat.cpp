/*
 * Keeps the stage in time with the music. Each step picks the player that leads, looks its song up
 * in a two-entry cache and sends the stage a clock that it can run on by itself. The m_sent fields
 * hold what the last message was built from, so a step with the same song, tempo, rate and delay
 * sends nothing until the resend interval has passed.
 */
#include "show/stage_beat.h"

#include <cmath>

#include "core/engine.h"
#include "core/failure.h"
#include "core/file_kinds.h"
#include "core/logging.h"
#include "core/media_player.h"
#include "core/movie_host.h"
#include "core/settings_keys.h"
#include "library/track_identity.h"

namespace {

// A stored value that is no positive number counts as none ("???" is a tempo not found).
double storedNumber(Engine& dj, const QString& path, const QString& key) {
    bool ok = false;
    const double value = GetText(dj, path, key).toDouble(&ok);
    return ok && std::isfinite(value) && value > 0 ? value : 0;
}

// The other player wins only while it plays and the current one is either not playing or strictly
// quieter; at equal volumes the current one stays. The result is null only when both are null.
const MediaPlayer* louder(const MediaPlayer* current, const MediaPlayer* other) {
    if (!current) return other;
    if (!other || other->PlayState() != MediaPlayer::kPlaying) return current;
    if (current->PlayState() != MediaPlayer::kPlaying) return other;
    return other->Volume() > current->Volume() ? other : current;
}

}  // namespace

const StageBeat::Song& StageBeat::songOf(Engine& dj, const QString& path) {
    for (const Song& song : m_songs)
        if (song.path == path) return song;
    Song& song = m_songs[m_nextSlot];
    m_nextSlot = 1 - m_nextSlot;
    // Reset before the reads, so nothing of the slot's former song stays behind if one of them
    // fails.
    song = Song{path, 0, 0, {}};
    if (!path.isEmpty())
        attempt(lcShow, [&] {
            song.bpm = storedNumber(dj, path, kBPMKey);
            song.firstBeat = storedNumber(dj, path, kFirstBeatKey);
            song.levels = GetText(dj, path, kLevelsKey);
        });
    return song;
}

void StageBeat::step(Engine& dj) {
    MovieHost* stage = dj.movies.swfNewGrooza;
    const MediaPlayer* player = louder(dj.objCurrentPlayer, dj.objOtherPlayer);
    if (!stage || !player) return;
    const QString path = player->FileName();
    const Song& song = songOf(dj, path);
    const double position = player->CurrentPosition();
    const bool moving = player->PlayState() == MediaPlayer::kPlaying && position >= 0;
    const double rate = moving ? player->Rate() : 0;
    ++m_ticksSinceSent;
    // m_sentBpm starts at -1, which no looked-up tempo can be, so the first step with a player
    // always sends.
    const bool changed = path != m_sentPath || song.bpm != m_sentBpm ||
                         std::fabs(rate - m_sentRate) > 1e-4 || m_delay != m_sentDelay;
    if (!changed && !(moving && m_ticksSinceSent >= kResendTicks)) return;
    if (path != m_sentPath)
        stage->SetVariable(QStringLiteral("_level0.levels"),
                           song.levels.isEmpty()
                               ? QString()
                               : QStringLiteral("%1;%2").arg(kLevelsPerSecond).arg(song.levels));
    m_sentPath = path;
    m_sentBpm = song.bpm;
    m_sentRate = rate;
    m_sentDelay = m_delay;
    m_ticksSinceSent = 0;
    // A music video's position is its picture's, which the players hold back as long already.
    const bool video = fileKind(path, LetterCase::Any) == FileKind::Video;
    // The delay is real time and the rate turns it into song time: at position 10 with delay 2 and
    // rate 1.05 the guests hear 7.9. Closer to the start than the delay, the result is negative.
    const double heard = moving && !video ? position - m_delay * rate : std::max(0.0, position);
    stage->SetVariable(QStringLiteral("_level0.beatClock"), QStringLiteral("%1;%2;%3;%4")
                                                                .arg(song.bpm, 0, 'f', 3)
                                                                .arg(song.firstBeat, 0, 'f', 3)
                                                                .arg(heard, 0, 'f', 3)
                                                                .arg(rate, 0, 'f', 4));
}

void StageBeat::setSoundDelay(double seconds) { m_delay = std::max(0.0, seconds); }
