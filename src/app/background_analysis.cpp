/*
 * Finds songs without an analysis and has them analysed beside the show. analyseNewSongs starts a
 * folder walk on a thread of its own, which posts its list back to this object's thread; there
 * found and sift check the songs against the store in slices and hand the unanalysed ones to the
 * queue. Each result comes back through written, which stores it and refreshes the status line.
 * The walk threads touch no members: they work on copies and only post to the object.
 */
#include "app/background_analysis.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QEvent>
#include <QLoggingCategory>
#include <QThread>
#include <QTimer>

#include "analysis/song_files.h"
#include "analysis/song_info_writer.h"
#include "core/engine.h"
#include "core/failure.h"
#include "core/settings_keys.h"
#include "settings/settings_store.h"

// A line per song analysed is debug output: QT_LOGGING_RULES="djgrooza.analysis.debug=true".
Q_LOGGING_CATEGORY(lcAnalysis, "djgrooza.analysis", QtInfoMsg)

namespace {

// Songs checked against the store per turn of the event loop, so a library of thousands never
// holds up the show's tick.
constexpr int kSiftedPerTurn = 100;

}  // namespace

// Without a console or an anchor there is no status line, and the analysis runs all the same.
BackgroundAnalysis::BackgroundAnalysis(Engine& dj, QWidget* console, QWidget* anchor,
                                       SongWalk walk)
    : m_dj(dj), m_anchor(anchor), m_walk(walk ? std::move(walk) : SongWalk(songsUnder)) {
    if (console && anchor) {
        m_status = new QLabel(console);
        m_status->setWordWrap(true);
        m_status->setStyleSheet(QStringLiteral("color: #d8d8d8"));
        QFont small = m_status->font();
        small.setPointSizeF(7.5);
        m_status->setFont(small);
        m_status->setVisible(false);
        anchor->installEventFilter(this);
    }
    connect(&m_queue, &AnalysisQueue::analysed, this, &BackgroundAnalysis::written);
}

// A walk thread posts to this object when it finishes, so it has to be joined while the object
// still exists.
BackgroundAnalysis::~BackgroundAnalysis() {
    m_queue.stop();
    // Each walk is asked to stop and joined: it ends at the next file it looks at.
    m_walks.clear();
}

// Only the exact text "No" turns it off; an empty or unknown value leaves it on.
bool BackgroundAnalysis::enabled() const {
    bool on = true;
    attempt(lcAnalysis, [&] {
        on =
            m_dj.store.ReadSetting(kSettingsSection, kBackgroundAnalysisKey) != QLatin1String("No");
    });
    return on;
}

void BackgroundAnalysis::analyseNewSongs() {
    if (!enabled()) return;
    QStringList folders;
    for (const FolderRow& row : m_dj.sv.varMusicFolders)
        if (!row.path.isEmpty()) folders.append(row.path);
    if (folders.isEmpty()) return;
    // Walking a large library's folders takes seconds: it is done beside the show too. A walk
    // still going is superseded; one that has ended is joined, which no longer waits.
    for (Walk& walk : m_walks) walk.thread.request_stop();
    std::erase_if(m_walks, [](const Walk& walk) { return walk.ended->load(); });
    // Shared between the thread and its Walk entry, because entries move when m_walks grows or is
    // trimmed.
    auto ended = std::make_shared<std::atomic_bool>(false);
    std::jthread thread([this, folders, ended, walk = m_walk](std::stop_token stop) {
        // On Linux a thread id here lowers this thread alone; 19 is the weakest nice value.
        setpriority(PRIO_PROCESS, pid_t(gettid()), 19);
        QStringList songs = walk(folders, stop);
        QMetaObject::invokeMethod(
            this,
            [this, stop, songs = std::move(songs)] {
                // Asked again on the object's thread: a walk may have posted its list just before
                // a newer call superseded it, and that list must be dropped.
                if (!stop.stop_requested()) found(songs);
            },
            Qt::QueuedConnection);
        // Set last, so that joining a thread whose flag is up has next to nothing to wait for.
        ended->store(true);
    });
    m_walks.push_back({std::move(thread), std::move(ended)});
}

void BackgroundAnalysis::found(QStringList songs) {
    // Must be read before the songs are added. A list that is not empty already has a sift
    // scheduled, and a second call would start a second chain of turns.
    const bool idle = m_unsifted.isEmpty();
    m_unsifted += songs;
    if (idle) sift();
}

// Takes one slice per turn: 250 songs go in turns of 100, 100 and 50. On 8 processors the queue is
// given 7 workers, on a single one still 1.
void BackgroundAnalysis::sift() {
    QStringList waiting;
    const qsizetype count = std::min<qsizetype>(kSiftedPerTurn, m_unsifted.size());
    for (const QString& song : m_unsifted.mid(0, count)) {
        attempt(lcAnalysis, [&] {
            if (needsAnalysis(m_dj.store, song, false)) waiting.append(song);
        });
    }
    m_unsifted.remove(0, count);
    // One worker fewer than the processors: the show and the player keep a core.
    if (!waiting.isEmpty())
        m_queue.add(waiting, std::max(1, QThread::idealThreadCount() - 1),
                    AnalysisQueue::Priority::Background);
    showStatus();
    // A zero timer lets pending events run before the next slice, and with this object as its
    // context it does not fire once the object is gone.
    if (!m_unsifted.isEmpty()) QTimer::singleShot(0, this, [this] { sift(); });
}

void BackgroundAnalysis::written(const QString& path, const SongAnalysis& analysis) {
    if (analysis.outcome == SongAnalysis::Outcome::Unreadable) {
        ++m_problems;
        qCInfo(lcAnalysis) << path << describe(analysis);
    } else {
        qCDebug(lcAnalysis) << path << describe(analysis);
    }
    // Without force, values already in the store stay. An unreadable song gets no mark, so a later
    // walk offers it again.
    attempt(lcAnalysis, [&] { writeAnalysis(m_dj.store, path, analysis, false); });
    showStatus();
}

QString BackgroundAnalysis::statusText() const {
    // The empty text also hides the line, see showStatus.
    if (m_queue.total() == 0) return {};
    const QString unreadable =
        m_problems > 0 ? QStringLiteral(" (%1 could not be read)").arg(m_problems) : QString();
    if (m_queue.busy())
        return QStringLiteral("Analysing new songs: %1 of %2%3")
            .arg(m_queue.done())
            .arg(m_queue.total())
            .arg(unreadable);
    return QStringLiteral("New songs analysed: %1%2").arg(m_queue.done()).arg(unreadable);
}

void BackgroundAnalysis::showStatus() {
    // The console owns the label and may go first; the guarded pointers are then null.
    if (!m_status || !m_anchor) return;
    m_status->setText(statusText());
    m_status->setVisible(m_anchor->isVisible() && !m_status->text().isEmpty());
}

bool BackgroundAnalysis::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_anchor && m_status) {
        switch (event->type()) {
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::Move:
            case QEvent::Resize: {
                const QRect anchor = m_anchor->geometry();
                // With an anchor at top 100 and 20 high, bottom() is 119, so the line starts at
                // 129 and is 60 high. The anchor's geometry is relative to its parent, which
                // therefore has to share the console's origin.
                m_status->setGeometry(anchor.left(), anchor.bottom() + anchor.height() / 2,
                                      anchor.width(), anchor.height() * 3);
                showStatus();
                break;
            }
            default:
                break;
        }
    }
    // The event is only watched, not consumed, so the anchor still handles it.
    return QObject::eventFilter(watched, event);
}
