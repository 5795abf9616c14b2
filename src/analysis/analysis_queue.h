#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "analysis/song_analysis.h"

/// Analyses songs on worker threads and hands each result to the thread that owns the queue,
/// through its event loop, so that only that thread writes the store.
class AnalysisQueue : public QObject {
    Q_OBJECT
public:
    enum class Priority { Normal, Background };

    explicit AnalysisQueue(QObject* parent = nullptr);
    ~AnalysisQueue() override;

    /// Adds songs to analyse, starting up to `jobs` workers; a song already waiting is not
    /// added again. Background workers run at the lowest CPU priority.
    void add(const QStringList& paths, int jobs, Priority priority);
    /// Drops the songs not yet started and ends the songs in progress; no result follows.
    void stop();

    int done() const { return m_done; }
    int total() const { return m_total; }
    bool busy() const { return m_done < m_total; }

Q_SIGNALS:
    /// One song, on the owner's thread.
    void analysed(const QString& path, const SongAnalysis& analysis);
    /// The last song added so far is done.
    void finished();

private:
    void work(bool background);
    void deliver(const QString& path, const SongAnalysis& analysis);
    void joinWorkers();

    std::mutex m_mutex;
    QStringList m_waiting;
    QSet<QString> m_waitingSet;
    std::vector<std::thread> m_workers;
    int m_running = 0;
    std::shared_ptr<std::atomic<bool>> m_stopping = std::make_shared<std::atomic<bool>>(false);
    int m_done = 0;
    int m_total = 0;
};
