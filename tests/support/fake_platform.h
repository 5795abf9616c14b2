/*
 * Stands in for the screen, dialogs, editor, log, random numbers, clock, drives and progress
 * display, so that code under test runs without user or machine. A test sets the answers
 * beforehand, runs the code through the interfaces, then reads back what was recorded.
 * FakePlatform owns one of each service and hands out a Platform of pointers to them, so the test
 * and the code share the same objects. Records only grow: no service here clears them.
 */
#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <deque>
#include <random>

#include "core/platform.h"

/// A screen of a given size in pixels and twips per pixel (1024 × 768 at 15 by default).
class FixedScreen : public ScreenMetrics {
public:
    // The defaults give 1024 × 15 = 15360 twips across and 768 × 15 = 11520 down; one factor
    // serves both axes.
    FixedScreen(int widthPixels = 1024, int heightPixels = 768, int twipsPerPixel = 15)
        : m_width(widthPixels), m_height(heightPixels), m_tpp(twipsPerPixel) {}
    int widthTwips() const override { return m_width * m_tpp; }
    int heightTwips() const override { return m_height * m_tpp; }
    int twipsPerPixelX() const override { return m_tpp; }
    int twipsPerPixelY() const override { return m_tpp; }

private:
    int m_width, m_height, m_tpp;
};

/// Records the questions and gives scripted answers (default: the first button).
class ScriptedMessageBox : public MessageBoxService {
public:
    struct Question {
        QString text, title;
        Buttons buttons;
        Icon icon;
    };
    Answer ask(const QString& text, const QString& title, Buttons buttons, Icon icon) override;
    // Answers queue up and each question uses one, in order. An answer is not checked against the
    // buttons offered, so the test must choose one that fits.
    void answerNext(Answer answer) { m_answers.push_back(answer); }
    const QList<Question>& questions() const { return m_questions; }

private:
    std::deque<Answer> m_answers;
    QList<Question> m_questions;
};

// Returns the same folder for each request until choose() changes it; before that the result is an
// empty string.
class FakeFolderBrowser : public FolderBrowser {
public:
    QString browse(const QString& title) override {
        m_titles.append(title);
        return m_choice;
    }
    void choose(const QString& folder) { m_choice = folder; }
    const QStringList& titles() const { return m_titles; }

private:
    QString m_choice;
    QStringList m_titles;
};

// Reports success for each path without touching the disk, so a missing file looks opened too.
class FakeEditor : public EditorLauncher {
public:
    bool open(const QString& filePath) override {
        m_opened.append(filePath);
        return true;
    }
    const QStringList& opened() const { return m_opened; }

private:
    QStringList m_opened;
};

class MemoryErrorLog : public ErrorLog {
public:
    void append(const QString& message) override { m_entries.append(message); }
    const QStringList& entries() const { return m_entries; }

private:
    QStringList m_entries;
};

/// Gives the scripted draws first, then draws of a fixed-seed generator.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(uint64_t seed = 12345) : m_engine(seed) {}
    double Rnd() override;
    // Only counts the call and leaves the generator's seed alone, so a run stays repeatable even
    // when the program randomizes.
    void Randomize() override { ++m_randomizeCalls; }
    // Adds behind draws still waiting: script({0.1}) and then script({0.2}) yields 0.1, 0.2.
    // Values are passed on as given, so the test keeps them in the range its code expects.
    void script(std::initializer_list<double> draws) {
        m_draws.insert(m_draws.end(), draws.begin(), draws.end());
    }
    void clearScript() { m_draws.clear(); }
    size_t scriptedLeft() const { return m_draws.size(); }
    // Counts scripted and generated draws alike; clearScript() does not reset it.
    int draws() const { return m_drawCount; }
    int randomizeCalls() const { return m_randomizeCalls; }

private:
    std::deque<double> m_draws;
    std::mt19937_64 m_engine;
    int m_drawCount = 0;
    int m_randomizeCalls = 0;
};

// Time stands still between calls of set(), so repeated readings are equal.
class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime now = QDateTime(QDate(2026, 12, 13), QTime(12, 0)))
        : m_now(std::move(now)) {}
    QDateTime now() const override { return m_now; }
    void set(const QDateTime& now) { m_now = now; }

private:
    QDateTime m_now;
};

class FakeDriveList : public DriveList {
public:
    QList<CdDrive> cdDrives() const override { return m_drives; }
    void setDrives(QList<CdDrive> drives) { m_drives = std::move(drives); }

private:
    QList<CdDrive> m_drives;
};

/// Records the texts shown; answers "cancelled" from the update numbered `cancelAt` (1-based).
class RecordingProgress : public ProgressDisplay {
public:
    void open(const QString& title) override {
        ++m_opened;
        m_title = title;
    }
    bool update(const QString& text) override {
        m_texts.append(text);
        // With cancelAt(3) the first two updates return true, the third and all later ones false.
        // Zero never cancels. The count runs on across open() calls, because the texts are kept.
        return m_cancelAt == 0 || m_texts.size() < m_cancelAt;
    }
    void close() override { ++m_closed; }
    void cancelAt(int update) { m_cancelAt = update; }
    const QStringList& texts() const { return m_texts; }
    const QString& title() const { return m_title; }
    int opened() const { return m_opened; }
    int closed() const { return m_closed; }

private:
    QStringList m_texts;
    QString m_title;
    int m_opened = 0;
    int m_closed = 0;
    qsizetype m_cancelAt = 0;
};

/// One of each fake service, and the Platform that points at them.
struct FakePlatform {
    FixedScreen screen;
    ScriptedMessageBox messageBox;
    FakeFolderBrowser folderBrowser;
    FakeEditor editor;
    MemoryErrorLog errorLog;
    ScriptedRandom random;
    FixedClock clock;
    FakeDriveList drives;
    RecordingProgress progress;

    // The result points into this object, which must therefore outlive it and stay in place. The
    // initializers follow the order of Platform's members, as C++ requires of designated ones.
    Platform platform() {
        return Platform{
            .screen = &screen,
            .messageBox = &messageBox,
            .folderBrowser = &folderBrowser,
            .editor = &editor,
            .errorLog = &errorLog,
            .random = &random,
            .clock = &clock,
            .drives = &drives,
            .progress = &progress,
        };
    }
};
