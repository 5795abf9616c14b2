// djgrooza-analyze: measures the tempo, loudness and leading silence of the songs in the given
// folders and writes what the songs' information lacks into the program's settings store.

#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <cstdio>
#include <memory>

#include "analysis/analysis_queue.h"
#include "analysis/song_files.h"
#include "analysis/song_info_writer.h"
#include "core/failure.h"
#include "settings/settings_store.h"

namespace {

// The program may be closing as the tool starts: give it this long to let go of the store.
constexpr int kStoreAttempts = 10;
// Ten attempts have nine pauses between them, so the wait is about 2.7 s at most.
constexpr unsigned kStoreRetryMicroseconds = 300000;

// Returns null only when the store is still held after the last attempt, with the message already
// printed. Other errors leave as exceptions for main() to report.
std::unique_ptr<SettingsStore> openStore(const QString& path) {
    for (int attempt = 1;; ++attempt) {
        try {
            return std::make_unique<SettingsStore>(path);
        } catch (const SettingsFileError& error) {
            // A held store is told from a damaged one by the wording of the reason, so this text
            // has to match the message the store gives.
            const bool held = error.reason().contains(QLatin1String("another DJ Grooza"));
            if (!held) throw;
            // Checked before the pause, so the last attempt gives up at once.
            if (attempt == kStoreAttempts) {
                std::fprintf(stderr,
                             "djgrooza-analyze: DJ Grooza is running and keeps its settings (%s) "
                             "to itself.\nClose DJ Grooza and run djgrooza-analyze again, or let "
                             "the running program analyse new songs itself (Music locations).\n",
                             qPrintable(path));
                return nullptr;
            }
            usleep(kStoreRetryMicroseconds);
        }
    }
}

// Rounds to the nearest second before splitting, so 59.6 gives "1:00" and never "0:60". Minutes
// are not turned into hours: 3600 gives "60:00".
QString clock(double seconds) {
    const auto whole = static_cast<long long>(seconds + 0.5);
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

// Counts the outcomes and shows progress. On a terminal it keeps one bar on the last line and
// prints only the songs with a problem above it; in a pipe or file it prints a line for every song
// and no bar.
class Report {
public:
    // The clock starts here, so the speed and the total time cover the analysis but not opening
    // the store or searching the folders.
    Report(int total, bool terminal) : m_total(total), m_terminal(terminal) { m_clock.start(); }

    void song(const QString& path, const SongAnalysis& analysis, const QStringList& written) {
        ++m_done;
        switch (analysis.outcome) {
            case SongAnalysis::Outcome::Measured:
                // A song can be measured and still have no tempo; it is counted as one without a
                // steady beat. Each song lands in exactly one counter, so the five add up to
                // `m_done`.
                ++(analysis.tempo > 0 ? m_measured : m_noBeat);
                break;
            case SongAnalysis::Outcome::TooShort:
                ++m_tooShort;
                break;
            case SongAnalysis::Outcome::Silent:
                ++m_silent;
                break;
            default:
                ++m_failed;
        }
        const bool problem = analysis.outcome != SongAnalysis::Outcome::Measured;
        if (!m_terminal || problem) {
            // Wipes the bar first, so the song's line takes its place and the bar is drawn again
            // below.
            clearLine();
            const QString keys = written.isEmpty() ? QStringLiteral("nothing written")
                                                   : written.join(QLatin1Char(' '));
            std::printf("%s: %s (%s)\n", qPrintable(path), qPrintable(describe(analysis)),
                        qPrintable(keys));
        }
        if (m_terminal) drawBar();
        // The bar ends without a line break, so buffered output would not show it until later.
        std::fflush(stdout);
    }

    void summary(int alreadyDone) {
        clearLine();
        const double seconds = m_clock.elapsed() / 1000.0;
        std::printf(
            "Analysed %d in %s: %d with a tempo, %d without a steady beat, %d too short, "
            "%d silent, %d not readable; %d done before.\n",
            m_done, qPrintable(clock(seconds)), m_measured, m_noBeat, m_tooShort, m_silent,
            m_failed, alreadyDone);
    }

    int failed() const { return m_failed; }

private:
    void clearLine() {
        // Goes back to the start of the line and erases it. Output that isn't a terminal gets no
        // control codes.
        if (m_terminal) std::printf("\r\033[K");
    }
    void drawBar() {
        // The lower limit keeps the division below from dividing by zero when the first song is
        // done at once.
        const double seconds = std::max(0.001, m_clock.elapsed() / 1000.0);
        const double rate = m_done / seconds;
        // With 30 of 120 songs done in 60 s the rate is 0.5 songs/s, so the 90 others need 180 s,
        // shown as "3:00".
        const double left = rate > 0 ? (m_total - m_done) / rate : 0;
        constexpr int kWidth = 30;
        // Whole-number division rounds down, so the bar is full only when all songs are done: 30
        // of 120 fills 7 of the 30 places.
        const int filled = m_total > 0 ? kWidth * m_done / m_total : kWidth;
        std::printf("\r\033[K[%s%s] %d/%d  %.1f songs/s  %s left",
                    QByteArray(filled, '#').constData(),
                    QByteArray(kWidth - filled, '-').constData(), m_done, m_total, rate,
                    qPrintable(clock(left)));
    }

    QElapsedTimer m_clock;
    int m_total;
    bool m_terminal;
    int m_done = 0;
    int m_measured = 0;
    int m_noBeat = 0;
    int m_tooShort = 0;
    int m_silent = 0;
    // Takes every outcome that song() doesn't name, and a count above 0 makes the tool exit with
    // 1.
    int m_failed = 0;
};

}  // namespace

// The exit code is 0 when all went well, 1 when a song could not be read or an error was caught, 2
// for wrong arguments and 3 when another program holds the store.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("djgrooza-analyze"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DJ_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Measures the tempo, loudness and leading silence of songs for DJ Grooza. A value a song "
        "already has is kept."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption forceOption(
        QStringLiteral("force"),
        QStringLiteral("Analyse songs done before too, replacing the values this tool wrote "
                       "(never a value set in the program)."));
    const QCommandLineOption jobsOption(QStringLiteral("jobs"),
                                        QStringLiteral("Songs analysed at once (default: one per "
                                                       "processor)."),
                                        QStringLiteral("N"));
    const QCommandLineOption storeOption(
        QStringLiteral("store"),
        QStringLiteral("The settings store (default: the program's own, $DJGROOZA_SETTINGS or "
                       "$XDG_CONFIG_HOME/DJGrooza/settings.sqlite3)."),
        QStringLiteral("file"));
    parser.addOption(forceOption);
    parser.addOption(jobsOption);
    parser.addOption(storeOption);
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("Folders of songs."),
                                 QStringLiteral("FOLDER..."));
    parser.process(app);
    const QStringList folders = parser.positionalArguments();
    // showHelp() ends the program, so from here on there is at least one folder.
    if (folders.isEmpty()) parser.showHelp(2);
    // All folders are checked before the store is opened, so a mistyped one stops the tool before
    // any work is done.
    for (const QString& folder : folders) {
        if (!QFileInfo(folder).isDir()) {
            std::fprintf(stderr, "djgrooza-analyze: %s is not a folder\n", qPrintable(folder));
            return 2;
        }
    }
    int jobs = QThread::idealThreadCount();
    if (parser.isSet(jobsOption)) {
        bool number = false;
        jobs = parser.value(jobsOption).toInt(&number);
        // Text such as "2.5" or "abc" fails the conversion, while 0 and negative numbers fail the
        // second test.
        if (!number || jobs < 1) {
            std::fprintf(stderr, "djgrooza-analyze: --jobs takes a whole number above 0\n");
            return 2;
        }
    }
    const bool force = parser.isSet(forceOption);
    const QString path =
        parser.isSet(storeOption) ? parser.value(storeOption) : SettingsStore::defaultPath();

    try {
        const std::unique_ptr<SettingsStore> store = openStore(path);
        if (!store) return 3;
        QStringList todo;
        const QStringList songs = songsUnder(folders);
        // Picked out beforehand, so the report knows its total and the summary can tell how many
        // songs were done before.
        for (const QString& song : songs)
            if (needsAnalysis(*store, song, force)) todo.append(song);

        Report report(int(todo.size()), isatty(fileno(stdout)) != 0);
        AnalysisQueue queue;
        // Connected before any song is queued, so no result is missed. writeAnalysis() runs first,
        // as an argument, and what it returns is what the report lists as written.
        QObject::connect(&queue, &AnalysisQueue::analysed,
                         [&](const QString& song, const SongAnalysis& analysis) {
                             report.song(song, analysis,
                                         writeAnalysis(*store, song, analysis, force));
                         });
        QObject::connect(&queue, &AnalysisQueue::finished, &app, &QCoreApplication::quit);
        // Only the queue's finished signal ends the event loop, so the loop is not entered when
        // there is nothing to queue.
        if (!todo.isEmpty()) {
            queue.add(todo, jobs, AnalysisQueue::Priority::Normal);
            app.exec();
        }
        // With 10 songs found and 4 to do, this reports 6 as done before.
        report.summary(int(songs.size() - todo.size()));
        // Songs that are silent, too short or without a beat don't count as failures here.
        return report.failed() > 0 ? 1 : 0;
    } catch (const SettingsFileError& error) {
        std::fprintf(stderr, "djgrooza-analyze: %s\n", qPrintable(error.message()));
        return 1;
    } catch (const Failure& failure) {
        std::fprintf(stderr, "djgrooza-analyze: %s: %s\n", qPrintable(path),
                     qPrintable(failure.description()));
        return 1;
    }
}
