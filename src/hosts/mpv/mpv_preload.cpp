#include <mpv/client.h>
#include <pthread.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <thread>

#include "hosts/mpv/mpv_open.h"
#include "hosts/mpv/mpv_player.h"
#include "hosts/mpv/mpv_properties.h"

namespace {

constexpr double kAtStartSeconds = 0.01;

}  // namespace

// A preload is a loadfile that nobody waits for: its events arrive with all the others and move
// it from opening to ready or failed. setFileName of its path then only has to start it.

void MpvPlayer::preload(const QString& path) {
    m_startTimer.stop();
    m_fileName = path;
    m_preload.reset();
    // Paused before the file arrives, so that not a sample of it is heard until it is started.
    unload();
    fitStretch();
    writeFlag(mpvprop::kPause, true);
    if (!path.isEmpty()) {
        const QByteArray local = mpvLocalName(path);
        const char* command[] = {mpvcmd::kLoadFile, local.constData(), mpvcmd::kReplace, nullptr};
        Preload& preload = m_preload.emplace();
        preload.path = path;
        preload.reply = ++m_commandSerial;
        writeCommand(preload.reply, command);
    }
    setState(kStopped);
}

bool MpvPlayer::preloading() {
    if (!m_preload) return false;
    Preload& preload = *m_preload;
    if (!preload.waited.isValid()) preload.waited.start();
    if (preload.status == Preload::kOpening && preload.waited.elapsed() >= kOpenTimeoutMs)
        giveUpPreload();
    if (preload.status == Preload::kFailed && !preload.failure) {
        const int exists = preload.fileExists->load();
        if (exists < 0) return true;
        preload.failure = openFailure(preload.path, preload.mpvError, exists != 0);
    }
    return preload.status == Preload::kOpening;
}

bool MpvPlayer::startPreloaded(const QString& path) {
    if (m_preload && m_preload->path != path) m_preload.reset();
    // Nobody in the show's tick gets here while the preload is opening (the fade waits for it
    // tick by tick); a command of the user may, and waits as long as an open would.
    while (m_preload && preloading()) {
        const mpv_event* event = mpv_wait_event(m_mpv, 0.005);
        if (event->event_id != MPV_EVENT_NONE) handleEvent(*event);
    }
    if (!m_preload) return false;
    const Preload done = std::move(*m_preload);
    m_preload.reset();
    if (done.status == Preload::kFailed) throw *done.failure;
    // A file that broke after it had opened is opened again the usual way.
    if (!m_loaded) return false;
    // It waits at its start (mpv may report a few microseconds in) unless someone moved it.
    if (CurrentPosition() > kAtStartSeconds) setCurrentPosition(0);
    writeFlag(mpvprop::kPause, false);
    return true;
}

void MpvPlayer::followPreload(const mpv_event& event) {
    Preload& preload = *m_preload;
    if (preload.status != Preload::kOpening) return;
    switch (event.event_id) {
        case MPV_EVENT_COMMAND_REPLY:
            if (event.reply_userdata != preload.reply) break;
            if (event.error < 0) {
                preloadFailed(event.error);
                break;
            }
            preload.entryId = entryIdOf(static_cast<const mpv_event_command*>(event.data)->result);
            if (preload.entryId >= 0 && preload.loadedId == preload.entryId) preloadLoaded();
            break;
        case MPV_EVENT_START_FILE:
            preload.startedId =
                static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id;
            break;
        case MPV_EVENT_FILE_LOADED:
            preload.loadedId = preload.startedId;
            if (preload.entryId >= 0 && preload.loadedId == preload.entryId) preloadLoaded();
            break;
        case MPV_EVENT_END_FILE: {
            const auto* ended = static_cast<const mpv_event_end_file*>(event.data);
            if (preload.entryId < 0 || ended->playlist_entry_id != preload.entryId) break;
            if (ended->reason == MPV_END_FILE_REASON_STOP)
                m_preload.reset();  // unloaded by a later command: nothing to report
            else
                preloadFailed(ended->reason == MPV_END_FILE_REASON_ERROR
                                  ? ended->error
                                  : MPV_ERROR_UNKNOWN_FORMAT);
            break;
        }
        default:
            break;
    }
}

void MpvPlayer::preloadLoaded() {
    m_preload->status = Preload::kReady;
    m_loaded = true;
    m_entryId = m_preload->entryId;
    double duration = 0;
    if (mpv_get_property(m_mpv, mpvprop::kDuration, MPV_FORMAT_DOUBLE, &duration) >= 0)
        m_duration = std::max(0.0, duration);
    // A stretched file opened paused sounds about 50 ms off its position a second after it
    // starts; one seek back to its start sets the stretch right.
    if (m_stretched) seekTo(0);
}

void MpvPlayer::preloadFailed(int mpvError) {
    Preload& preload = *m_preload;
    preload.status = Preload::kFailed;
    preload.mpvError = mpvError;
    // A playlist or a folder expands into entries of its own: stop them too.
    unload();
    // Looking at the file can take as long as opening it did; the answer is collected by
    // preloading().
    std::erase_if(m_lookups, [](const Lookup& lookup) { return lookup.answer->load() >= 0; });
    preload.fileExists = std::make_shared<std::atomic_int>(-1);
    std::jthread lookup([exists = preload.fileExists,
                         path = QFile::decodeName(mpvLocalName(preload.path))] {
        exists->store(QFileInfo::exists(path) ? 1 : 0);
    });
    // Named, so that it can be told apart in a thread listing.
    pthread_setname_np(lookup.native_handle(), kFileLookupThreadName);
    m_lookups.push_back({std::move(lookup), preload.fileExists});
}

void MpvPlayer::giveUpPreload() {
    m_preload->status = Preload::kFailed;
    m_preload->failure = openTooSlow(m_preload->path);
    unload();
}
