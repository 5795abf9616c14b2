#pragma once

#include <gtest/gtest.h>
#include <sys/time.h>
#include <utime.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>

#include "core/engine.h"
#include "core/start_values.h"
#include "selection/install_selection.h"
#include "support/test_engine.h"

/// An engine with the selection layer installed, the start values the choice relies on, and
/// helpers for a small music tree whose file and folder dates set each song's popularity.
class SelectionTest : public ::testing::Test {
public:
    SelectionTest() {
        installSelection(dj());
        applyStartValues(dj());
        sv().blnFilterExplicit = true;
        dj().procedures.PlayStop = [this] { ++playStops; };
    }

    Engine& dj() { return t.dj(); }
    sharedVariables& sv() { return t.sv(); }
    ScriptedRandom& random() { return t.fakes().random; }

    /// The date of every genre folder; a song `months` older scores 100 − 5 × months.
    static QDateTime folderDate() { return QDateTime(QDate(2026, 6, 15), QTime(12, 0)); }

    static void setDate(const QString& path, const QDateTime& date) {
        const time_t seconds = date.toSecsSinceEpoch();
        const utimbuf times{seconds, seconds};
        ASSERT_EQ(utime(QFile::encodeName(path).constData(), &times), 0) << path.toStdString();
    }

    /// Creates the genre folder `name` under the music root holding `files` (each `months`
    /// older than the folder), dates the folder, and appends its row to varGenreFolders.
    QString addGenre(const QString& name, const QStringList& files, int months = 0) {
        const QString folder = t.musicRoot() + u'/' + name;
        QDir().mkpath(folder);
        for (const QString& file : files) addFile(folder, file, months);
        setDate(folder, folderDate());
        sv().varGenreFolders.push_back({folder, name});
        return folder;
    }

    static void addFile(const QString& folder, const QString& file, int months = 0) {
        const QString path = folder + u'/' + file;
        QFile handle(path);
        ASSERT_TRUE(handle.open(QIODevice::WriteOnly));
        handle.close();
        setDate(path, folderDate().addMonths(-months));
    }

    /// The draw that picks `file` from the listing of `folder`.
    static double drawFor(const QString& folder, const QString& file);

    void queue(const QStringList& paths);
    /// Empties the request queue, so that the last pick is no longer the song queued last.
    void emptyQueue() {
        sv().arrPlaylist.clear();
        t.lstPlayList.Clear();
    }
    QStringList queuedNames();
    /// The playlist box shows exactly the queued display names.
    void expectBoxInStep() { EXPECT_EQ(t.lstPlayList.items(), queuedNames()); }
    QString upcoming() {
        return t.movie(QStringLiteral("swfController")).GetVariable("upcomingMusicVar");
    }
    bool musicLocationsShown() {
        return t.movie(QStringLiteral("swfModal")).GetVariable(QStringLiteral("txtTitle")) ==
               QLatin1String("Music Locations");
    }

    TestEngine t;
    int playStops = 0;
};
