#pragma once

#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/program.h"
#include "core/engine.h"
#include "hosts/qml/qml_movies.h"
#include "hosts/qt/form_style.h"
#include "hosts/qt/qt_services.h"
#include "packs/pack_registry.h"
#include "settings/settings_store.h"
#include "support/fake_hosts.h"
#include "support/fake_platform.h"
#include "support/wait.h"

/// The program's own movies with players that make no sound.
class MoviesWithSilentPlayers : public HostFactory {
public:
    std::unique_ptr<MovieHost> makeMovieHost(QWidget* parent, const QString& name) override {
        return m_movies.makeMovieHost(parent, name);
    }
    std::unique_ptr<MediaPlayer> makeMediaPlayer(QWidget* parent, const QString& name) override {
        return m_players.makeMediaPlayer(parent, name);
    }

private:
    QmlMovies m_movies;
    FakeHostFactory m_players;
};

/// A whole program on the test's virtual screen, with its content packs registered and the
/// look the program gives its forms.
class FormsFixture : public ::testing::Test {
protected:
    FormsFixture() {
        static bool styled = false;
        if (!styled) applyFormStyle(*qApp);
        styled = true;
        platform = fakes.platform();
        platform.screen = &screen;
        auto store = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("s.sqlite3")));
        registerPacks(*store, QStringLiteral(DJ_PROGRAM_FOLDER));
        m_store = store.get();
        m_owned = std::move(store);
    }

    /// Builds the program; the platform may be changed before.
    Program& program() {
        if (!m_program)
            m_program =
                std::make_unique<Program>(std::move(m_owned), hosts, platform,
                                          QStringLiteral(DJ_PROGRAM_FOLDER), QString(), dir.path());
        return *m_program;
    }
    Engine& dj() { return program().engine(); }
    SettingsStore& store() { return *m_store; }

    /// The widget that shows the movie `name`.
    QQuickWidget* view(QWidget& form, const char* name) {
        return form.findChild<QQuickWidget*>(QLatin1String(name));
    }

    /// The item of the movie shown by `view` whose objectName is `name`.
    static QQuickItem* item(QQuickWidget* view, const QString& name) {
        QList<QQuickItem*> open{view->quickWindow()->contentItem()};
        while (!open.isEmpty()) {
            QQuickItem* next = open.takeFirst();
            if (next->objectName() == name && next->isVisible()) return next;
            open.append(next->childItems());
        }
        return nullptr;
    }

    /// A real click on the movie's item `name`.
    static void click(QQuickWidget* view, const QString& name) {
        QQuickItem* target = item(view, name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        const QPointF centre = target->mapToScene(target->boundingRect().center());
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    /// Lets the movies draw what they were told.
    static void settle(int ms = 150) {
        waitUntil([] { return false; }, ms);
    }

    QTemporaryDir dir;
    MoviesWithSilentPlayers hosts;
    FakePlatform fakes;
    QtScreenMetrics screen;
    Platform platform;

private:
    std::unique_ptr<SettingsStore> m_owned;
    SettingsStore* m_store = nullptr;
    std::unique_ptr<Program> m_program;
};
