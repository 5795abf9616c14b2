#pragma once

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

#include "analysis/analysis_queue.h"

class Engine;
class QWidget;

/// Analyses the songs of the music locations that were never analysed, on worker threads at
/// the lowest priority; the results come back to the user-interface thread, which alone writes
/// the store, one song at a time. Its progress shows in a line of the console's music tab.
/// That thread never waits on a worker: a walk of the folders that is no longer wanted is
/// stopped and left to end by itself; the threads are joined when the object goes.
class BackgroundAnalysis : public QObject {
    Q_OBJECT
public:
    /// Finds the songs under the folders; a stop request ends it early.
    using SongWalk = std::function<QStringList(const QStringList& folders, std::stop_token)>;

    /// The status line goes on `console` under `anchor`, and shows whenever `anchor` shows.
    /// `walk` finds the songs (a test's slow walk).
    BackgroundAnalysis(Engine& dj, QWidget* console, QWidget* anchor, SongWalk walk = {});
    ~BackgroundAnalysis() override;

    /// Whether the settings let it run ("Settings" "BackgroundAnalysis" is not "No").
    bool enabled() const;
    /// Looks through the music locations for songs not analysed yet and queues them; a walk
    /// of an earlier call still going is stopped and what it finds is dropped.
    void analyseNewSongs();

    const AnalysisQueue& queue() const { return m_queue; }
    QString statusText() const;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void found(QStringList songs);
    void sift();
    void written(const QString& path, const SongAnalysis& analysis);
    void showStatus();

    Engine& m_dj;
    AnalysisQueue m_queue;
    QPointer<QLabel> m_status;
    QPointer<QWidget> m_anchor;
    struct Walk {
        std::jthread thread;
        std::shared_ptr<std::atomic_bool> ended;
    };
    SongWalk m_walk;
    // The last is the walk that counts; those before it were stopped.
    std::vector<Walk> m_walks;
    QStringList m_unsifted;
    int m_problems = 0;
};
