#include "playback/beat_mix.h"

#include <algorithm>
#include <cmath>

#include "core/convert.h"
#include "core/engine.h"
#include "core/file_kinds.h"
#include "core/settings_keys.h"
#include "library/track_identity.h"
#include "playback/deck.h"
#include "selection/next_track.h"
#include "settings/settings_store.h"

namespace {

using Phase = BeatMixState::Phase;

constexpr double kPi = 3.14159265358979323846;
// Real time between choosing the bar and hearing it: enough for the paused player's seek.
constexpr double kLeadSeconds = 0.3;
// The incoming position is read this long after its start, once the player reports it steadily.
constexpr double kMeasureAfterSeconds = 0.5;
// The one correction: a rate nudge this strong for errors up to kLargestNudgedMs, a seek beyond.
// A seek of a playing track makes an error of its own (tens of ms with a sound server), so the
// nudge takes what a start can miss by: a late start of 40 ms is made up in 1 s, heard after
// the players' buffers.
constexpr double kNudge = 0.04;
constexpr double kLargestNudgedMs = 150;
constexpr double kLongestStartLeadSeconds = 0.1;
constexpr double kTickSeconds = 0.01;
// The start is set from the last tick before it, two ticks ahead: a tick may come late.
constexpr double kStartAheadSeconds = 2 * kTickSeconds;
constexpr int kDefaultBars = 8;
constexpr int kSilent = -7000;
// A track waits at its start within this (mpv may report a few microseconds in).
constexpr double kAtStartSeconds = 0.01;
// The longest lead-in a track plays through, under the outgoing one, rather than seek past it:
// a song start skips what sounds like silence, and a second or two of that is not heard.
constexpr double kLongestLeadInSeconds = 2;
// Rates this close are the same speed: a difference in the last digits of a rate read back.
constexpr double kSameRate = 1e-6;

double storedNumber(const SettingsStore& store, const QString& section, const QString& key,
                    double missing) {
    bool ok = false;
    const double value = store.ReadSetting(section, key).toDouble(&ok);
    return ok && std::isfinite(value) ? value : missing;
}

bool beatMixOn(const SettingsStore& store) {
    return store.ReadSetting(kSettingsSection, kBeatMixKey) != QLatin1String("0");
}

int fadeBars(const SettingsStore& store) {
    const int bars = int(storedNumber(store, kSettingsSection, kBeatMixBarsKey, kDefaultBars));
    return bars >= 1 ? bars : kDefaultBars;
}

// Both songs play on through the whole fade from the entry.
bool lastsTheFade(Engine& dj, double outDuration, double inDuration, const BeatEntry& entry,
                  double outRate, const BeatGrid& out) {
    const double fadeSeconds = fadeBars(dj.store) * out.barSeconds();
    return outDuration - entry.outAnchor >= fadeSeconds &&
           inDuration - entry.inAnchor >= fadeSeconds * entry.inRate / outRate;
}

bool isVideo(const QString& path) { return fileKind(path, LetterCase::Any) == FileKind::Video; }

// Both songs can be mixed on the beat, whatever their lengths: grids, audio, close tempos.
bool matchable(const BeatGrid& out, double outRate, const BeatGrid& in, const QString& outPath,
               const QString& inPath) {
    return out.valid() && in.valid() && !isVideo(outPath) && !isVideo(inPath) &&
           tempoMultiple(out.bpm * outRate, in.bpm).has_value();
}

void showComing(Engine& dj) {
    dj.movies.swfController->SetVariable(QStringLiteral("beatMixVar"), dj.beatMix.nextMatched
                                                                           ? QStringLiteral("1")
                                                                           : QStringLiteral("0"));
}

void refreshDue(Engine& dj) {
    BeatMixState& mix = dj.beatMix;
    const QString& current = dj.sv.strCurrentTrackPath;
    const QString& next = dj.sv.strNextTrackPath;
    if (mix.dueCurrent == current && mix.dueNext == next) return;
    mix.dueCurrent = current;
    mix.dueNext = next;
    mix.dueAt = -1;
    const BeatGrid out = beatGridOf(dj.store, current);
    const BeatGrid in = beatGridOf(dj.store, next);
    const double rate = dj.objCurrentPlayer ? dj.objCurrentPlayer->Rate() : 1;
    mix.nextMatched = !current.isEmpty() && !next.isEmpty() && beatMixOn(dj.store) &&
                      matchable(out, rate, in, current, next);
    // Early by the incoming track's way from its start to its first downbeat.
    if (mix.nextMatched && out.outroStart > 0)
        mix.dueAt = out.outroStart - (kLeadSeconds + std::max(0.0, in.firstBeat)) * rate -
                    kTickSeconds * rate;
    showComing(dj);
}

// Equal power across the bars: the outgoing track falls as a cosine to silence; the incoming one
// rises as a sine from 6 dB under its target, where the usual fade also starts it.
void setVolumes(Engine& dj, double progress) {
    auto& sv = dj.sv;
    const BeatMixState& mix = dj.beatMix;
    const double x = std::clamp(progress, 0.0, 1.0);
    const int target = SetCurrentVolume(dj, sv.strControllerVolume);
    const double rise = std::max(std::sin(x * kPi / 2), std::pow(10.0, -600.0 / 2000));
    sv.intCurrentVolume = toInt16(target + 2000 * std::log10(rise));
    const double fall = std::cos(x * kPi / 2);
    sv.intOtherVolume =
        x >= 1 || fall <= 0
            ? kSilent - 1
            : std::max<int>(kSilent, toInt16(mix.outgoingStartVolume + 2000 * std::log10(fall)));
}

void setTempoRatio(Engine& dj, double rate) {
    auto& sv = dj.sv;
    const double base = toNumber(sv.strBaseRate);
    sv.strTempoRatio = toText(base != 0 ? (rate - toNumber(sv.strTempoOffset)) / base : rate);
}

// One reading of the phase error a tick; the correction once there are enough. A position read
// on a busy machine can be off by tens of ms for a moment, and the one correction must not
// follow such a reading for the rest of the fade.
void measure(Engine& dj, double outPosition) {
    BeatMixState& mix = dj.beatMix;
    MediaPlayer& incoming = *dj.objCurrentPlayer;
    const double expected = mix.inAnchor + (outPosition - mix.outAnchor) * mix.inRate / mix.outRate;
    mix.readings[mix.readingCount++] = (incoming.CurrentPosition() - expected) / mix.inRate * 1000;
    if (mix.readingCount < int(mix.readings.size())) return;
    const auto middle = mix.readings.begin() + mix.readings.size() / 2;
    std::nth_element(mix.readings.begin(), middle, mix.readings.end());
    mix.phaseErrorMs = *middle;
    const double size = std::fabs(mix.phaseErrorMs);
    if (size > kLargestNudgedMs) {
        incoming.setCurrentPosition(expected);
    } else {
        // A quarter of each new error goes into the lead, since a nudge is heard only after the
        // players' buffers: what a sound server adds to a start is learnt, and one start that
        // missed does not move the next one far.
        mix.startLead = std::clamp(mix.startLead - mix.phaseErrorMs / 4000,
                                   -kLongestStartLeadSeconds, kLongestStartLeadSeconds);
        // Ahead slows down, behind speeds up, until the error is used up.
        mix.nudge = mix.phaseErrorMs > 0 ? 1 - kNudge : 1 + kNudge;
        mix.nudgeTicks = int(std::lround(size / 1000 / (kNudge * kTickSeconds)));
    }
    mix.phase = Phase::Fading;
    Q_EMIT dj.events.crossFadeStarted(mix.from, mix.to, true, mix.phaseErrorMs);
}

void endFade(Engine& dj) {
    BeatMixState& mix = dj.beatMix;
    // The outgoing track stopped before the phase could be measured: announced unmeasured.
    if (mix.phase == Phase::Started)
        Q_EMIT dj.events.crossFadeStarted(mix.from, mix.to, true, mix.phaseErrorMs);
    mix.nudgeTicks = 0;
    if (mix.glideSeconds > 0 && mix.inRate != 1) {
        mix.glideFrom = toNumber(dj.sv.strTempoRatio);
        mix.glideStart = dj.objCurrentPlayer->CurrentPosition();
        mix.phase = Phase::Gliding;
    } else {
        mix.phase = Phase::Idle;
    }
}

void glide(Engine& dj) {
    BeatMixState& mix = dj.beatMix;
    const double done =
        (dj.objCurrentPlayer->CurrentPosition() - mix.glideStart) / mix.glideSeconds;
    if (done >= 1) {
        dj.sv.strTempoRatio = QStringLiteral("1");
        mix.phase = Phase::Idle;
        return;
    }
    dj.sv.strTempoRatio = toText(mix.glideFrom + (1 - mix.glideFrom) * std::max(0.0, done));
}

}  // namespace

BeatGrid beatGridOf(const SettingsStore& store, const QString& path) {
    BeatGrid grid;
    if (path.isEmpty()) return grid;
    const QString section = songInfoSection(path);
    const double bpm = storedNumber(store, section, kBPMKey, 0);
    const double first = storedNumber(store, section, kFirstBeatKey, -1);
    if (bpm <= 0 || first < 0) return grid;
    grid.bpm = bpm;
    grid.firstBeat = first;
    grid.outroStart = storedNumber(store, section, kOutroStartKey, -1);
    return grid;
}

std::optional<double> tempoMultiple(double outTempo, double bpm) {
    for (const double factor : {1.0, 0.5, 2.0})
        if (std::fabs(bpm * factor - outTempo) < kTempoMatchRange) return factor;
    return std::nullopt;
}

std::optional<BeatEntry> planBeatEntry(const BeatGrid& out, double outRate, double outPosition,
                                       const BeatGrid& in, double inStart, double leadSeconds) {
    if (!out.valid() || !in.valid() || outRate <= 0) return std::nullopt;
    const auto factor = tempoMultiple(out.bpm * outRate, in.bpm);
    if (!factor) return std::nullopt;
    BeatEntry entry;
    // The incoming beats, counted at the multiple, come as fast as the outgoing ones sound.
    entry.inRate = out.bpm * outRate / (in.bpm * *factor);
    const double outBar = out.barSeconds();
    const double earliest = outPosition + leadSeconds * outRate;
    // Bars are counted from the mix-out point where there is one: the stored tempo is rounded,
    // and a grid laid from the song's start would drift by the outro.
    const double origin = out.outroStart >= 0 ? out.outroStart : out.firstBeat;
    entry.outAnchor = origin + std::ceil((earliest - origin) / outBar) * outBar;
    const double inBar = in.barSeconds();
    entry.inAnchor =
        in.firstBeat + std::max(0.0, std::ceil((inStart - in.firstBeat) / inBar)) * inBar;
    return entry;
}

double BeatMixOpeningRate(Engine& dj) {
    if (!dj.objCurrentPlayer || !NextTransitionBeatMixed(dj)) return 1;
    // The rate the current track keeps once a nudge is over.
    const double rate = dj.objCurrentPlayer->Rate() / dj.beatMix.rateFactor();
    const auto entry = planBeatEntry(beatGridOf(dj.store, dj.sv.strCurrentTrackPath), rate, 0,
                                     beatGridOf(dj.store, dj.sv.strNextTrackPath), 0, 0);
    return entry ? entry->inRate : 1;
}

bool NextTransitionBeatMixed(Engine& dj) {
    refreshDue(dj);
    return dj.beatMix.nextMatched;
}

bool BeatMixDue(Engine& dj, double position) {
    refreshDue(dj);
    BeatMixState& mix = dj.beatMix;
    if (mix.phase != Phase::Idle || mix.dueAt <= 0 || position < mix.dueAt) return false;
    // Known only now that the next track is open: whether both songs last the fade. A pair
    // that does not waits for the usual fade point.
    const MediaPlayer& idle = *dj.objOtherPlayer;
    const MediaPlayer& current = *dj.objCurrentPlayer;
    const BeatGrid out = beatGridOf(dj.store, mix.dueCurrent);
    const auto entry = planBeatEntry(out, current.Rate(), position,
                                     beatGridOf(dj.store, mix.dueNext), 0, kLeadSeconds);
    if (idle.FileName() != mix.dueNext || !entry ||
        !lastsTheFade(dj, current.Duration(), idle.Duration(), *entry, current.Rate(), out)) {
        mix.dueAt = -1;
        mix.nextMatched = false;
        showComing(dj);
        return false;
    }
    return true;
}

bool StartBeatMix(Engine& dj, MediaPlayer& incoming, const QString& from) {
    BeatMixState& mix = dj.beatMix;
    const bool armed = mix.armed;
    mix.armed = false;
    mix.phase = Phase::Idle;
    mix.nudgeTicks = 0;
    const QString& to = dj.sv.strLoadedTrack;
    const MediaPlayer& outgoing = *dj.objCurrentPlayer;
    if (!armed || !beatMixOn(dj.store) || outgoing.PlayState() != MediaPlayer::kPlaying ||
        outgoing.FileName() != from || incoming.FileName() != to || incoming.preloading() ||
        incoming.PlayState() != MediaPlayer::kStopped || incoming.Duration() <= 0)
        return false;
    const BeatGrid out = beatGridOf(dj.store, from);
    const BeatGrid in = beatGridOf(dj.store, to);
    const double outRate = outgoing.Rate();
    if (!matchable(out, outRate, in, from, to)) return false;
    const double inStart = dj.sv.strSongStart.isEmpty() ? 0 : zeroPrefixed(dj.sv.strSongStart);
    const double outPosition = outgoing.CurrentPosition();
    auto entry = planBeatEntry(out, outRate, outPosition, in, inStart, kLeadSeconds);
    if (!entry) return false;
    // A track opened at its entry rate plays from its beginning, where it waits, through its
    // lead-in to the bar, also where its song start would skip a short lead-in: a seek of a
    // stretched track lands up to a decoder frame (tens of ms) from where mpv says.
    const double waitsAt = incoming.CurrentPosition();
    const bool rolls = waitsAt < kAtStartSeconds &&
                       std::fabs(incoming.Rate() - entry->inRate) < kSameRate &&
                       entry->inAnchor - waitsAt <= kLongestLeadInSeconds;
    double rollSeconds = 0;
    if (rolls) {
        rollSeconds = (entry->inAnchor - waitsAt) / entry->inRate;
        entry = planBeatEntry(out, outRate, outPosition, in, inStart, kLeadSeconds + rollSeconds);
    }
    if (!lastsTheFade(dj, outgoing.Duration(), incoming.Duration(), *entry, outRate, out))
        return false;
    const double fadeSeconds = fadeBars(dj.store) * out.barSeconds();

    mix.from = from;
    mix.to = to;
    mix.outAnchor = entry->outAnchor;
    mix.inAnchor = entry->inAnchor;
    mix.outRate = outRate;
    mix.inRate = entry->inRate;
    mix.startAt = entry->outAnchor - rollSeconds * outRate;
    mix.fadeSeconds = fadeSeconds;
    const bool glides =
        dj.store.ReadSetting(kSettingsSection, kBeatMixGlideKey) == QLatin1String("1");
    mix.glideSeconds = glides ? fadeBars(dj.store) * in.barSeconds() : 0;
    mix.outgoingStartVolume = dj.sv.intCurrentVolume;
    mix.phaseErrorMs = 0;
    mix.readingCount = 0;
    mix.phase = Phase::Waiting;
    setTempoRatio(dj, entry->inRate);
    if (!rolls) {
        incoming.setRate(entry->inRate);
        incoming.setCurrentPosition(entry->inAnchor);
    }
    return true;
}

bool BeatMixStep(Engine& dj) {
    BeatMixState& mix = dj.beatMix;
    if (mix.nudgeTicks > 0) --mix.nudgeTicks;
    switch (mix.phase) {
        case Phase::Idle:
            return false;
        case Phase::Gliding:
            glide(dj);
            return false;
        default:
            break;
    }
    const MediaPlayer& outgoing = *dj.objOtherPlayer;
    const double position = outgoing.CurrentPosition();
    if (mix.phase == Phase::Waiting) {
        const bool outgoingPlays = outgoing.PlayState() == MediaPlayer::kPlaying;
        const double wait = (mix.startAt - position) / mix.outRate - mix.startLead;
        if (outgoingPlays && wait > kStartAheadSeconds) {
            setVolumes(dj, 0);
            return true;
        }
        // On the player's own timer: a tick's 10 ms is a flam on the beat.
        dj.objCurrentPlayer->playAfter(outgoingPlays ? wait : 0);
        mix.phase = Phase::Started;
    }
    if (mix.phase == Phase::Started &&
        position >= mix.outAnchor + kMeasureAfterSeconds * mix.outRate)
        measure(dj, position);
    const double progress = (position - mix.outAnchor) / mix.fadeSeconds;
    setVolumes(dj, progress);
    if (progress >= 1 || outgoing.PlayState() != MediaPlayer::kPlaying) endFade(dj);
    return true;
}
