/*
 * Writes each input to disk, has LoadMix read it, and checks that the playlist array, its count
 * and the list box still agree. One engine serves the whole run, so count, entries and box are
 * reset first.
 */
#include <QFile>

#include "fuzz_engine.h"
#include "library/mix_file.h"

// One input is one mix file; its first byte sets how full the queue is before the read.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzEngine fuzz;
    if (size == 0) return 0;
    Engine& dj = fuzz.dj();
    sharedVariables& sv = dj.sv;
    // A byte of 250 starts with 1000 entries, leaving one free slot; 251 and above are capped at
    // 1001, a full queue.
    const int start = std::min(data[0] * 4, 1001);
    sv.intPlaylistCount = start;
    for (PlaylistEntry& entry : sv.arrPlaylist) entry.fill(QString());
    fuzz.lstPlayList.Clear();
    for (int i = 0; i < start; ++i) fuzz.lstPlayList.AddItem(QString());

    const QString path = fuzz.folder() + QStringLiteral("/input.pla");
    {
        // The file must be closed, and so flushed, before LoadMix opens it.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return 0;
        file.write(reinterpret_cast<const char*>(data) + 1, static_cast<qint64>(size - 1));
    }
    LoadMix(dj, path);

    require(sv.arrPlaylist.size() == 1001);
    require(sv.intPlaylistCount >= start && sv.intPlaylistCount <= 1001);
    require(sv.intPlaylistCount - start <= kMaxMixLines);
    require(fuzz.lstPlayList.ListCount() == sv.intPlaylistCount);
    for (int i = start; i < sv.intPlaylistCount; ++i)
        require(fuzz.lstPlayList.List(i) == sv.arrPlaylist[static_cast<size_t>(i)][2]);
    return 0;
}
