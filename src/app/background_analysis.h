#pragma once

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <thread>

#include "analysis/analysis_queue.h"

class Engine;
class QWidget;

/// Analyses the songs of the music locations that were never analysed, on worker threads at
/// the lowest priority; the results come back to the user-interface thread, which alone writes
/// the store, one song at a time. Its progress shows in a line of the console's music tab.
class BackgroundAnalysis : public QObject {
    Q_OBJECT
public:
    /// The status line goes on `console` under `anchor`, and shows whenever `anchor` shows.
    BackgroundAnalysis(Engine& dj, QWidget* console, QWidget* anchor);
    ~BackgroundAnalysis() override;

    /// Whether the settings let it run ("Settings" "BackgroundAnalysis" is not "No").
    bool enabled() const;
    /// Looks through the music locations for songs not analysed yet and queues them.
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
    std::thread m_walker;
    QStringList m_unsifted;
    int m_problems = 0;
};
