/*
 * Runs song analyses on worker threads and posts each result back to the owner's event loop. The
 * mutex guards the waiting list, its lookup set and the count of running workers, while the done
 * and total counts are touched by the owner's calls and need no lock. Each round of work shares
 * one stop flag, which ends the workers and also silences results already posted.
 */
#include "analysis/analysis_queue.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QMetaObject>
#include <algorithm>

namespace {

// Linux gives each thread its own nice value; 19 yields to the show and the player at once.
void lowerThisThreadsPriority() { setpriority(PRIO_PROCESS, pid_t(gettid()), 19); }

}  // namespace

AnalysisQueue::AnalysisQueue(QObject* parent) : QObject(parent) {
    qRegisterMetaType<SongAnalysis>("SongAnalysis");
}

AnalysisQueue::~AnalysisQueue() { stop(); }

void AnalysisQueue::add(const QStringList& paths, int jobs, Priority priority) {
    std::lock_guard lock(m_mutex);
    if (*m_stopping) {
        // The previous workers were told to end; new ones need a flag of their own.
        m_stopping = std::make_shared<std::atomic<bool>>(false);
    }
    for (const QString& path : paths) {
        if (m_waitingSet.contains(path)) continue;
        m_waitingSet.insert(path);
        m_waiting.append(path);
        ++m_total;
    }
    // With no worker running, each one has already released the mutex for the last time, so
    // joining while holding it cannot deadlock.
    for (auto& worker : m_workers) {
        if (worker.joinable() && m_running == 0) worker.join();
    }
    std::erase_if(m_workers, [](const std::thread& worker) { return !worker.joinable(); });
    const int wanted = std::max(1, jobs);
    while (m_running < wanted && m_running < int(m_waiting.size())) {
        ++m_running;
        m_workers.emplace_back(&AnalysisQueue::work, this, priority == Priority::Background);
    }
}

void AnalysisQueue::stop() {
    {
        std::lock_guard lock(m_mutex);
        *m_stopping = true;
        m_waiting.clear();
        m_waitingSet.clear();
    }
    // The lock is released first, because a worker needs it to see the flag and leave.
    joinWorkers();
    // Songs that were dropped will never be delivered, so the total shrinks to match and busy()
    // turns false.
    m_total = m_done;
}

void AnalysisQueue::joinWorkers() {
    for (auto& worker : m_workers)
        if (worker.joinable()) worker.join();
    m_workers.clear();
    m_running = 0;
}

void AnalysisQueue::work(bool background) {
    if (background) lowerThisThreadsPriority();
    std::shared_ptr<std::atomic<bool>> stopping;
    for (;;) {
        QString path;
        {
            std::lock_guard lock(m_mutex);
            stopping = m_stopping;
            if (*stopping || m_waiting.isEmpty()) {
                --m_running;
                return;
            }
            path = m_waiting.takeFirst();
            m_waitingSet.remove(path);
        }
        SongAnalysis analysis = analyseSong(path, [&] { return !*stopping; });
        // The flag stays set, so the next pass leaves the loop.
        if (analysis.outcome == SongAnalysis::Outcome::Stopped) continue;
        QMetaObject::invokeMethod(
            this,
            [this, path, analysis, stopping] {
                // The captured flag belongs to this result's round: it stays true after add()
                // makes a new one, so a late result is still dropped.
                if (!*stopping) deliver(path, analysis);
            },
            Qt::QueuedConnection);
    }
}

void AnalysisQueue::deliver(const QString& path, const SongAnalysis& analysis) {
    ++m_done;
    Q_EMIT analysed(path, analysis);
    if (m_done == m_total) Q_EMIT finished();
}
