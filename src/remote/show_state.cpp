/*
 * Turns the state of the running show into JSON for scripts. Two tables map the names a script may
 * use to movies and to functions that read one value from the engine at the moment of the call;
 * nothing is cached. Unknown names give null or undefined, which the server turns into errors,
 * while a known value with nothing to tell is JSON null. The remaining functions build the events
 * that the server sends to its observers, with the track read by the same code as for a request.
 */
#include "remote/show_state.h"

#include <QJsonArray>
#include <cmath>

#include "core/engine.h"
#include "remote/script_library.h"

namespace {

// `host` points to a member of Movies, not to a movie, so the table can be constant and a lookup
// finds the movie the engine holds at that time. `shortName` is null for a movie that answers to
// its control name only.
struct MovieName {
    const char* control;
    const char* shortName;
    MovieHost* Movies::*host;
};

const MovieName kMovies[] = {
    {"swfSplash", "splash", &Movies::swfSplash},
    {"swfNewGrooza", "stage", &Movies::swfNewGrooza},
    {"swfBottom", nullptr, &Movies::swfBottom},
    {"swfAnimationsRight", nullptr, &Movies::swfAnimationsRight},
    {"swfAnimationsLeft", nullptr, &Movies::swfAnimationsLeft},
    {"swfPulse", "pulse", &Movies::swfPulse},
    {"swfController", "controller", &Movies::swfController},
    {"swfPlayer", nullptr, &Movies::swfPlayer},
    {"swfPlayer2", nullptr, &Movies::swfPlayer2},
    {"swfMarquee", "marquee", &Movies::swfMarquee},
    {"swfModal", "modal", &Movies::swfModal},
    {"swfConsole", "console", &Movies::swfConsole},
    {"swfDJPreview", nullptr, &Movies::swfDJPreview},
};

QJsonValue track(const QString& path, const QString& artist, const QString& title,
                 const QString& genre) {
    // An empty path means that there is no track. Null says so within a successful answer;
    // undefined would be reported as an unknown property.
    if (path.isEmpty()) return QJsonValue::Null;
    return QJsonObject{{QLatin1String("path"), path},
                       {QLatin1String("artist"), artist},
                       {QLatin1String("title"), title},
                       {QLatin1String("genre"), genre},
                       {QLatin1String("video"), isVideoPath(path)}};
}

QJsonValue currentTrack(const sharedVariables& sv) {
    return track(sv.strCurrentTrackPath, sv.strCurrentArtist, sv.strSongTitle, sv.strCurrentGenre);
}

QJsonValue playState(const Engine& dj) {
    // A show without a player gets the state 0, so the switch needs no case of its own for it.
    // Whatever is neither playing nor paused reads "stopped".
    const int state = dj.objCurrentPlayer ? dj.objCurrentPlayer->PlayState() : 0;
    switch (state) {
        case MediaPlayer::kPlaying:
            return QStringLiteral("playing");
        case MediaPlayer::kPaused:
            return QStringLiteral("paused");
        default:
            return QStringLiteral("stopped");
    }
}

QJsonValue queue(const sharedVariables& sv) {
    QJsonArray entries;
    // The entries keep the order of the playlist. An id is made from the entry's path, as in the
    // library's answers, so the two match when the path is spelled the same.
    for (const PlaylistEntry& entry : sv.arrPlaylist) {
        entries.append(QJsonObject{
            {QLatin1String("id"), songId(entry.path)},
            {QLatin1String("name"), entry.name},
            {QLatin1String("genre"), entry.genre},
            {QLatin1String("path"), entry.path},
            {QLatin1String("video"), isVideoPath(entry.path)},
            {QLatin1String("requester"), entry.requester.isEmpty() ? QJsonValue(QJsonValue::Null)
                                                                   : QJsonValue(entry.requester)}});
    }
    return entries;
}

QJsonValue volume(const sharedVariables& sv) {
    bool isNumber = false;
    // The volume is kept as text. The flag tells a real "0" from text that is no number, such as
    // "undefined", which becomes null.
    const double value = sv.strControllerVolume.toDouble(&isNumber);
    return isNumber ? QJsonValue(value) : QJsonValue::Null;
}

// `read` is a plain function pointer: a lambda in the table may capture nothing and must return
// exactly QJsonValue, hence the explicit wrapping in the rows below.
struct ValueRow {
    const char* name;
    QJsonValue (*read)(const Engine& dj);
};

const ValueRow kValues[] = {
    {"currentTrack", [](const Engine& dj) { return currentTrack(dj.sv); }},
    {"nextTrack",
     [](const Engine& dj) {
         const sharedVariables& sv = dj.sv;
         return track(sv.strNextTrackPath, sv.strNextArtist, sv.strNextTitle, sv.strNextGenre);
     }},
    {"playState", playState},
    {"position",
     [](const Engine& dj) {
         // -1 marks a missing player, since 0 would read as the start of a track.
         return QJsonValue(dj.objCurrentPlayer ? dj.objCurrentPlayer->CurrentPosition() : -1.0);
     }},
    {"queue", [](const Engine& dj) { return queue(dj.sv); }},
    {"genre", [](const Engine& dj) { return QJsonValue(dj.sv.strCurrentGenre); }},
    {"scene", [](const Engine& dj) { return QJsonValue(dj.sv.intSceneIndex); }},
    {"volume", [](const Engine& dj) { return volume(dj.sv); }},
    {"genres",
     [](const Engine& dj) { return QJsonValue(QJsonArray::fromStringList(scriptGenres(dj))); }},
    {"clock",
     [](const Engine& dj) {
         const ShowClock& clock = dj.DJTimer;
         return QJsonValue(
             QJsonObject{{QLatin1String("steps"), clock.steps()},
                         {QLatin1String("wakeUps"), clock.wakeUps()},
                         {QLatin1String("dropped"), clock.dropped()},
                         {QLatin1String("stageFrames"),
                          dj.movies.swfNewGrooza ? dj.movies.swfNewGrooza->framesDrawn() : 0}});
     }},
};

// Observers are matched by the exact text of these names, so showEventNames() and the event
// builders must share the constants.
const QString kTrackStarted = QStringLiteral("track-started");
const QString kCrossfadeStarted = QStringLiteral("crossfade-started");
const QString kSceneChanged = QStringLiteral("scene-changed");

}  // namespace

// Names are compared with case; "swfController" and "controller" give the same movie. Null also
// comes back for a known name whose movie does not exist at the moment, and the server answers
// both cases alike.
MovieHost* movieByName(const Engine& dj, const QString& name) {
    for (const MovieName& movie : kMovies)
        if (name == QLatin1String(movie.control) ||
            (movie.shortName && name == QLatin1String(movie.shortName)))
            return dj.movies.*movie.host;
    return nullptr;
}

// A row's function must not return undefined itself: the server would report the name as unknown.
QJsonValue showValue(const Engine& dj, const QString& name) {
    for (const ValueRow& row : kValues)
        if (name == QLatin1String(row.name)) return row.read(dj);
    return QJsonValue::Undefined;
}

QStringList showEventNames() { return {kTrackStarted, kCrossfadeStarted, kSceneChanged}; }

ShowEvent trackStartedEvent(const Engine& dj) {
    // Without a current track the value is null, and toObject() makes an empty object of it.
    return {kTrackStarted, currentTrack(dj.sv).toObject()};
}

// The phase error is sent only for a beat-matched fade; a 0 in the other case would look like a
// perfect match. 12.34 becomes 123.4, is rounded to 123 and goes out as 12.3.
ShowEvent crossFadeStartedEvent(const QString& from, const QString& to, bool beatMatched,
                                double phaseErrorMs) {
    QJsonObject fields{{QLatin1String("from"), from},
                       {QLatin1String("to"), to},
                       {QLatin1String("beatMatched"), beatMatched}};
    // Rounded to a tenth: the players report positions no finer.
    if (beatMatched)
        fields.insert(QLatin1String("phaseErrorMs"), std::round(phaseErrorMs * 10) / 10);
    return {kCrossfadeStarted, fields};
}

ShowEvent sceneChangedEvent(int scene) {
    return {kSceneChanged, QJsonObject{{QLatin1String("scene"), scene}}};
}
