/*
 * Drives the playlist queue as a Qt list model and checks its order, its change signal, its roles
 * and its capacity. Each test works on a fresh queue that is watched by a model tester and a
 * signal spy. The tester reports through Qt's warning messages, which a message handler puts in a
 * global list that two of the tests expect to be empty at the end.
 */
#include "core/playlist_queue.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringList>
#include <functional>

namespace {

// Global because a Qt message handler is a plain function and can't carry a pointer to the
// fixture.
QStringList g_complaints;

void recordComplaint(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg) g_complaints.append(message);
}

// Qt's model tester watches every change the test makes and complains of any that breaks the
// model's contract; the complaints are collected instead of ending the program.
class PlaylistQueueTest : public ::testing::Test {
protected:
    // m_previous is declared first, so the handler is in place before the queue and its tester are
    // built. The body runs after them and empties the list, which leaves a test with the
    // complaints raised from then on.
    PlaylistQueueTest() : m_previous(qInstallMessageHandler(recordComplaint)) {
        g_complaints.clear();
    }
    ~PlaylistQueueTest() override { qInstallMessageHandler(m_previous); }

    void queue(std::initializer_list<const char*> names) {
        for (const char* name : names)
            ASSERT_TRUE(m_queue.append({.genre = QStringLiteral("Rock"),
                                        .name = QLatin1String(name),
                                        .path = QStringLiteral("/m/%1.mp3").arg(name)}));
    }
    QStringList names() const {
        QStringList shown;
        for (int row = 0; row < m_queue.rowCount(); ++row)
            shown.append(m_queue.data(m_queue.index(row)).toString());
        return shown;
    }

    QtMessageHandler m_previous;
    PlaylistQueue m_queue;
    // Declared after m_queue because it keeps a pointer to it: members are destroyed in reverse
    // order, so the tester goes before the model it watches. The same holds for the spy.
    QAbstractItemModelTester m_tester{&m_queue,
                                      QAbstractItemModelTester::FailureReportingMode::Warning};
    QSignalSpy m_changed{&m_queue, &PlaylistQueue::changed};
};

TEST_F(PlaylistQueueTest, EveryChangeKeepsTheModelsContractAndIsAnnounced) {
    queue({"A", "B", "C", "D"});
    EXPECT_EQ(m_changed.count(), 4);
    // The steps build on one another, so their order matters. The second number of a move is the
    // row where the entry ends up: move(0, 2) turns D A B C into A B D C, and move(1, 3) then
    // gives A D C B.
    const struct {
        const char* what;
        std::function<void()> change;
        QStringList order;
        bool announced;
    } steps[] = {
        {"to the head", [&] { m_queue.move(3, 0); }, {"D", "A", "B", "C"}, true},
        {"down", [&] { m_queue.move(0, 2); }, {"A", "B", "D", "C"}, true},
        {"to the end", [&] { m_queue.move(1, 3); }, {"A", "D", "C", "B"}, true},
        {"onto itself", [&] { m_queue.move(2, 2); }, {"A", "D", "C", "B"}, false},
        {"past the end", [&] { m_queue.move(1, 4); }, {"A", "D", "C", "B"}, false},
        {"remove the head", [&] { m_queue.removeAt(0); }, {"D", "C", "B"}, true},
        {"remove outside", [&] { m_queue.removeAt(3); }, {"D", "C", "B"}, false},
        {"remove the last", [&] { m_queue.removeAt(2); }, {"D", "C"}, true},
        {"clear", [&] { m_queue.clear(); }, {}, true},
        {"clear an empty queue", [&] { m_queue.clear(); }, {}, false},
    };
    for (const auto& step : steps) {
        // Forgets the signals of earlier steps, so the count below is that of this step: one for a
        // real change, none for a move or removal that alters nothing.
        m_changed.clear();
        step.change();
        EXPECT_EQ(names(), step.order) << step.what;
        EXPECT_EQ(m_changed.count(), step.announced ? 1 : 0) << step.what;
        // The head's path follows from its name, and an empty queue must answer row 0 with an
        // empty path.
        EXPECT_EQ(m_queue.pathAt(0),
                  step.order.isEmpty() ? QString() : "/m/" + step.order[0] + ".mp3")
            << step.what;
    }
    EXPECT_EQ(g_complaints, QStringList());
}

TEST_F(PlaylistQueueTest, RowsShowTheirFieldsByRoleName) {
    ASSERT_TRUE(m_queue.append({.requester = QStringLiteral("Ann"),
                                .genre = QStringLiteral("Disco"),
                                .name = QStringLiteral("Band - Song"),
                                .path = QStringLiteral("/m/Band - Song.mp3")}));
    const QHash<int, QByteArray> roles = m_queue.roleNames();
    const QModelIndex row = m_queue.index(0);
    const QHash<QByteArray, QString> expected = {{"name", "Band - Song"},
                                                 {"genre", "Disco"},
                                                 {"path", "/m/Band - Song.mp3"},
                                                 {"requester", "Ann"}};
    ASSERT_EQ(roles.size(), expected.size());
    // Compares by role name, so role numbers may change freely while the names may not. A name
    // that isn't expected reads as an empty string here.
    for (auto role = roles.cbegin(); role != roles.cend(); ++role)
        EXPECT_EQ(m_queue.data(row, role.key()).toString(), expected.value(role.value()))
            << role.value().constData();
    // Row 1 is one past the only entry, so data() has to answer with an invalid value.
    EXPECT_FALSE(m_queue.data(m_queue.index(1)).isValid());
    EXPECT_EQ(g_complaints, QStringList());
}

TEST_F(PlaylistQueueTest, AFullQueueRefusesAnotherEntry) {
    for (int i = 0; i < PlaylistQueue::kCapacity; ++i)
        ASSERT_TRUE(m_queue.append({.name = QString::number(i)}));
    EXPECT_TRUE(m_queue.isFull());
    m_changed.clear();
    EXPECT_FALSE(m_queue.append({.name = QStringLiteral("late")}));
    EXPECT_EQ(m_queue.count(), PlaylistQueue::kCapacity);
    EXPECT_EQ(m_changed.count(), 0);
    // Entries are named by their position from 0, so the last name "1000" means a capacity of 1001
    // and shows that "late" replaced nothing.
    EXPECT_EQ(m_queue.at(PlaylistQueue::kCapacity - 1).name, QStringLiteral("1000"));
}

}  // namespace
