/*
 * Runs the library and queue commands of the scripting socket. A command is found by name in a
 * table, its argument count is checked there, and its function answers with an error text and, for
 * some commands, JSON data. Songs come from the script library; the commands that change the queue
 * check their arguments first and call RefreshPlaylist after the change. A separate check, which
 * runs nothing, decides whether a movie command of the controller may go ahead.
 */
#include "remote/script_commands.h"

#include <QJsonArray>
#include <QJsonObject>

#include "core/convert.h"
#include "core/engine.h"
#include "core/failure.h"
#include "core/file_kinds.h"
#include "remote/protocol.h"
#include "remote/script_library.h"
#include "selection/request_queue.h"

namespace {

QJsonArray songArray(const QList<ScriptSong>& songs) {
    QJsonArray array;
    for (const ScriptSong& song : songs) array.append(songObject(song));
    return array;
}

/// A queue entry named by its place, counted from 0, or the error that names none.
struct QueueIndex {
    // Stays -1 whenever `error` is set, so test `error` before using it.
    int value = -1;
    const char* error = nullptr;
};

// The flag is needed because toInt() also returns 0 for text that is no number. With three entries
// "2" gives 2, "3" gives kNoSuchEntry and "1.5" gives kNotAWholeNumber; an empty queue refuses
// every index.
QueueIndex queueIndex(const Engine& dj, const QString& text) {
    bool whole = false;
    const int index = text.toInt(&whole);
    if (!whole) return {-1, kNotAWholeNumber};
    if (index < 0 || index >= dj.sv.intPlaylistCount()) return {-1, kNoSuchEntry};
    return {index};
}

CommandResult listGenre(Engine& dj, const QStringList& args) {
    const std::optional<QList<ScriptSong>> songs = genreSongs(dj, args[0]);
    if (!songs) return {kUnknownGenre};
    return {kSuccess, songArray(*songs)};
}

CommandResult search(Engine& dj, const QStringList& args) {
    return {kSuccess, songArray(searchSongs(dj, args[0]))};
}

// A path starts at the root; anything else is an id.
CommandResult request(Engine& dj, const QStringList& args) {
    const QString& target = args[0];
    // An id consists of hex digits only, so it can never be taken for a path.
    const bool byPath = target.startsWith(u'/');
    const std::optional<ScriptSong> song = byPath ? songAtPath(dj, target) : songById(dj, target);
    if (!song) return {byPath ? kNotInLibrary : kUnknownSong};
    // Checked here: the queue's own refusal is a message box that would wait for a person.
    if (playlistIsFull(dj)) return {kQueueFull};
    auto& sv = dj.sv;
    // Taken before the request is added, as the index of the first new entry and the base of the
    // count: 4 entries before and 7 after are reported as index 4, count 3.
    const int first = sv.intPlaylistCount();
    // The name is shown in the queue's lines, which a line break would split.
    if (!AddRequest(dj, song->name, song->genre, song->path, args.value(1).simplified()))
        return {kQueueFull};
    if (fileKind(song->path, LetterCase::Any) != FileKind::Mix) countHandPick(dj, song->path);
    RefreshPlaylist(dj);
    return {kSuccess, QJsonObject{{QLatin1String("index"), first},
                                  {QLatin1String("count"), sv.intPlaylistCount() - first}}};
}

CommandResult move(Engine& dj, const QStringList& args) {
    const QueueIndex from = queueIndex(dj, args[0]);
    const QueueIndex to = queueIndex(dj, args[1]);
    // Both places are checked before the queue changes; when both are wrong, the first one's error
    // is reported.
    if (from.error || to.error) return {from.error ? from.error : to.error};
    SwitchSong(dj, from.value, to.value);
    RefreshPlaylist(dj);
    return {kSuccess};
}

CommandResult remove(Engine& dj, const QStringList& args) {
    const QueueIndex index = queueIndex(dj, args[0]);
    if (index.error) return {index.error};
    removeEntry(dj, index.value);
    RefreshPlaylist(dj);
    return {kSuccess};
}

CommandResult playNext(Engine& dj, const QStringList& args) {
    const QueueIndex index = queueIndex(dj, args[0]);
    if (index.error) return {index.error};
    // Place 0 exists here: a valid index means that the queue is not empty.
    SwitchSong(dj, index.value, 0);
    RefreshPlaylist(dj);
    return {kSuccess};
}

// The counts leave out the command's name. A function may index `args` up to `minArgs` without a
// check; an optional argument has to go through value().
struct ScriptCommand {
    const char* name;
    qsizetype minArgs;
    qsizetype maxArgs;
    CommandResult (*run)(Engine& dj, const QStringList& args);
};

const ScriptCommand kCommands[] = {
    {"library", 1, 1, listGenre},   {"search", 1, 1, search},
    {"request", 1, 2, request},     {"queue-move", 2, 2, move},
    {"queue-remove", 1, 1, remove}, {"queue-play-next", 1, 1, playNext},
};

bool isVolume(const QString& args) {
    if (args == QLatin1String("undefined")) return true;
    double volume = 0;
    // `volume` is compared only once attempt() has returned true. Both ends belong to the range: 0
    // and 100 pass, 100.5 does not.
    return attempt([&] { volume = toNumber(args); }, [](const Failure&) {}) && volume >= 0 &&
           volume <= 100;
}

}  // namespace

// `words` must not be empty. No result means that the name is not in the table, and the server
// then tries its other commands; a known name with a wrong argument count ends the search with an
// error.
std::optional<CommandResult> runScriptCommand(Engine& dj, const QStringList& words) {
    for (const ScriptCommand& command : kCommands) {
        if (words.first() != QLatin1String(command.name)) continue;
        const qsizetype args = words.size() - 1;
        if (args < command.minArgs || args > command.maxArgs) return CommandResult{kWrongArguments};
        return command.run(dj, words.mid(1));
    }
    return std::nullopt;
}

const char* controllerCommandRefusal(const Engine& dj, const QString& command,
                                     const QString& args) {
    // This command depends on the pick list, those below on the play list; an index below 0 means
    // that no row is selected.
    if (command == QLatin1String("swfRequest"))
        return dj.controls.lstPickList->ListIndex() < 0 ? kNothingSelected : nullptr;
    for (const char* onQueueRow : {"swfPlaySongNext", "swfMoveUp", "swfMoveDown", "swfRemoveSong"})
        if (command == QLatin1String(onQueueRow))
            return dj.controls.lstPlayList->ListIndex() < 0 ? kNothingSelected : nullptr;
    if (command == QLatin1String("swfVolume") && !isVolume(args)) return kBadVolume;
    return nullptr;
}
