#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QWidget>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <memory>

#include "hosts/qml/qml_movie_host.h"
#include "settings/presets.h"
#include "support/animation_clock.h"
#include "support/wait.h"

namespace {

const QString kGraphics = QStringLiteral(DJ_CONTENT_DIR "/DJGraphics");
// The order is part of the record's format: parseRecord() compares the elements with this list one
// by one, and lookOf() takes its keys from it by position.
const QStringList kFields = {QStringLiteral("hairColor"),       QStringLiteral("hairStyle"),
                             QStringLiteral("eyeColor"),        QStringLiteral("glassesStyle"),
                             QStringLiteral("clothesStyle"),    QStringLiteral("logoIndex"),
                             QStringLiteral("beardStyle"),      QStringLiteral("beardColor"),
                             QStringLiteral("backgroundIndex"), QStringLiteral("shirtColor"),
                             QStringLiteral("skinColor"),       QStringLiteral("sleeveColor"),
                             QStringLiteral("jerseyNumber")};

// Items made by a Repeater are not QObject children of the movie: walk the item tree.
QQuickItem* findItem(QQuickItem* item, const QString& name) {
    // The first match in depth-first order wins, and the item itself comes before its children.
    // Null means that no item has the name.
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findItem(child, name)) return found;
    return nullptr;
}

// Shared by the fixtures because a Qt message handler is a plain function without a context; each
// new fixture empties it.
QStringList g_warnings;
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtDebugMsg && type != QtInfoMsg) g_warnings.append(text);
}

struct Command {
    QString command, args;
    qint64 at;  // virtual milliseconds
};

/// One movie in the real host on a shown window, with every QML clock on virtual time and
/// every warning recorded.
struct MovieFixture {
    explicit MovieFixture(const QString& movie, int width = 160, int height = 85) {
        g_warnings.clear();
        // Installed before the movie is loaded, so that warnings from loading are recorded too.
        previous = qInstallMessageHandler(recordWarning);
        window.resize(width, height);
        // The host is placed in twips, 15 to a pixel: the default width of 160 is passed as 2400.
        host.Move(0, 0, width * 15, height * 15);
        QObject::connect(&host, &MovieHost::FSCommand, [this](const QString& c, const QString& a) {
            // The time is taken as the command arrives, so it is only as fine as the step of the
            // run() in progress.
            commands.append({c, a, clock.elapsed()});
        });
        window.show();
        host.setMovie(kGraphics + QLatin1Char('/') + movie);
        run(50);
    }
    // The members are destroyed after this, so messages from the movie's teardown go to the
    // earlier handler.
    ~MovieFixture() { qInstallMessageHandler(previous); }

    // The step sets how finely the movie sees time: small steps give exact times, large ones make
    // long shows quick. A duration that is no multiple of the step is rounded up, so run(50)
    // advances by 60.
    void run(int ms, int step = 20) {
        for (int t = 0; t < ms; t += step) {
            clock.advance(step);
            QCoreApplication::processEvents();
        }
    }
    QQuickItem* root() const { return host.movieItem(); }
    QQuickItem* item(const QString& name) const {
        QQuickItem* found = findItem(root(), name);
        // Records a failure for a missing item but still returns null, so a caller that uses the
        // result at once relies on the item being there.
        EXPECT_NE(found, nullptr) << qPrintable(name);
        return found;
    }
    QVariantMap look() const { return root()->property("look").toMap(); }
    // Lets no time pass by itself; the tests call run() before they read the result.
    void set(const QString& name, const QString& value) { host.SetVariable(name, value); }
    // Empties the list, so each check sees only what came since the previous one.
    QList<Command> take() { return std::exchange(commands, {}); }

    // Presses and releases the left button on the middle of a movie item, through the view.
    void click(const QString& name) {
        QQuickItem* target = item(name);
        ASSERT_NE(target, nullptr) << qPrintable(name);
        // The middle of the item is mapped into the scene and sent to the view, so the click takes
        // the normal way through the movie and anything lying on top would catch it.
        const QPointF at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, host.view()->mapToGlobal(at.toPoint()), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(host.view(), &event);
        }
        run(40);
    }

    // The host takes the engine and the window and must be declared after them, so that it is
    // destroyed first. The clock is built before all of them.
    AnimationClock clock;
    QtMessageHandler previous = nullptr;
    QQmlEngine engine;
    QWidget window;
    QmlMovieHost host{engine, &window, QStringLiteral("swfNewGrooza")};
    QList<Command> commands;
};

QString preset(int i) { return presetProfiles().at(i).description; }

// The values of a DJ record, read with an XML reader: exactly the thirteen elements in order.
struct ParsedRecord {
    QString lastSaved;
    QList<int> values;
    QString error;
};
// Stops at the first element that is out of order or beyond the thirteenth. Elements missing at
// the end are no error here, so a caller that needs all thirteen checks the number of values as
// well.
ParsedRecord parseRecord(const QString& text) {
    ParsedRecord out;
    QXmlStreamReader xml(text);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("DJ")) {
        out.error = QStringLiteral("no DJ element");
        return out;
    }
    out.lastSaved = xml.attributes().value(QLatin1String("lastSaved")).toString();
    int i = 0;
    while (xml.readNextStartElement()) {
        if (i >= kFields.size() || xml.name() != kFields[i]) {
            out.error = QStringLiteral("unexpected element %1").arg(xml.name());
            return out;
        }
        bool ok = false;
        // A text that is not a number is still appended, as 0, so that the later values keep their
        // positions; the error tells that it happened.
        out.values.append(xml.readElementText().toInt(&ok));
        if (!ok) out.error = QStringLiteral("%1 is not a number").arg(kFields[i]);
        ++i;
    }
    if (xml.hasError()) out.error = xml.errorString();
    return out;
}

// The map has the shape of the movie's look property, so the two can be compared whole. Parse
// errors are dropped: a bad record gives a shorter map, and the comparison then fails.
QVariantMap lookOf(const QString& record) {
    QVariantMap map;
    const ParsedRecord parsed = parseRecord(record);
    for (int i = 0; i < parsed.values.size(); ++i) map.insert(kFields[i], parsed.values[i]);
    return map;
}

QString withValue(QString record, const QString& field, int value) {
    // The sign is optional in the pattern because a logo index may be -1. A field that is not in
    // the record leaves the text unchanged without a word.
    record.replace(QRegularExpression(QStringLiteral("<%1>-?\\d+</%1>").arg(field)),
                   QStringLiteral("<%1>%2</%1>").arg(field).arg(value));
    return record;
}

// Where a movie item and everything visible in it lie, in stage pixels.
QRectF visibleBounds(const QQuickItem* item, const QQuickItem* stage) {
    QRectF bounds;
    // A hidden or fully transparent item ends the search here, so its children add nothing. An
    // empty rectangle is neutral in the union made below.
    if (!item->isVisible() || item->opacity() == 0) return bounds;
    if (item->width() > 0 && item->height() > 0)
        bounds = item->mapRectToItem(stage, QRectF(0, 0, item->width(), item->height()));
    // Children may reach beyond their parent, and a parent without a size of its own is measured
    // by its children alone.
    for (const QQuickItem* child : item->childItems()) bounds |= visibleBounds(child, stage);
    return bounds;
}

QStringList backgroundFiles() {
    return QDir(kGraphics + QStringLiteral("/backgrounds"))
        .entryList({QStringLiteral("*.qml")}, QDir::Files, QDir::Name);
}

QList<Command> onlyNamed(const QList<Command>& all, const QString& name) {
    QList<Command> out;
    for (const Command& c : all)
        if (c.command == name) out.append(c);
    return out;
}

}  // namespace

TEST(StageMovies, EveryMovieLoadsAndDrawsWithoutAWarning) {
    QStringList movies = {QStringLiteral("base.swf"), QStringLiteral("marquee.swf"),
                          QStringLiteral("songtitle.swf")};
    for (const QString& file : backgroundFiles())
        movies.append(QStringLiteral("backgrounds/") + file);
    for (const QString& file :
         QDir(kGraphics + QStringLiteral("/logos")).entryList({QStringLiteral("*.qml")}))
        movies.append(QStringLiteral("logos/") + file);
    // Also keeps the loop from passing on an empty folder.
    ASSERT_GE(backgroundFiles().size(), 7);  // six scenes at least, and the random entry
    for (const QString& movie : movies) {
        SCOPED_TRACE(movie.toStdString());
        MovieFixture f(movie);
        ASSERT_NE(f.root(), nullptr);
        // Long enough for animations to begin, so that a warning from a later moment is seen as
        // well as one from loading.
        f.run(1500);
        const QImage picture = f.host.view()->grabFramebuffer();
        EXPECT_FALSE(picture.isNull());
        EXPECT_EQ(g_warnings, QStringList());
    }
}

TEST(StageMovies, StageShowsTheDjBackgroundAndLogoItIsGiven) {
    MovieFixture f(QStringLiteral("base.swf"));
    const QString folder = kGraphics + QStringLiteral("/backgrounds/");
    f.set(QStringLiteral("_level0.bgFolder"), folder);
    // An index counts from 0 in this list, and entry 0 is the random one: index 2 means
    // Lasers.swf, which the movie loads as Lasers.qml from the folder given before.
    f.set(QStringLiteral("_level0.bgPathStr"),
          QStringLiteral("randomize.swf;Beams.swf;Lasers.swf;Skyline.swf"));
    f.set(QStringLiteral("_level0.logoPaths"),
          QStringLiteral("logos/Star.qml;logos/Vinyl.qml;logos/Bolt.qml"));
    // Takes logo 1, the second of the list, and background 2, so that neither is the first entry
    // that a movie ignoring the index might show.
    QString record = withValue(preset(4), QStringLiteral("logoIndex"), 1);
    record = withValue(record, QStringLiteral("backgroundIndex"), 2);
    // The text after the closing DJ tag belongs to the message but not to the record; the movie
    // must read past it.
    f.set(QStringLiteral("_level0.xmlString"), record + QStringLiteral(" Packs:Default; Default"));
    f.run(200);

    EXPECT_EQ(f.look(), lookOf(record));
    EXPECT_EQ(f.item(QStringLiteral("jerseyNumber"))->property("text").toString(),
              QStringLiteral("30"));
    const QList<Command> changes = onlyNamed(f.take(), QStringLiteral("swfBGChange"));
    ASSERT_FALSE(changes.isEmpty());
    // Only the last change counts, since the movie may have reported a background before the
    // record came.
    EXPECT_EQ(changes.last().args, QStringLiteral("2"));
    EXPECT_EQ(f.item(QStringLiteral("background"))->property("source").toUrl(),
              QUrl::fromLocalFile(folder + QStringLiteral("Lasers.qml")));
    QQuickItem* logo = f.item(QStringLiteral("logo"));
    bool vinylShown = false;
    // The plate keeps several children for the kinds of logo, so it is enough that one of them has
    // the file as its source.
    for (QQuickItem* child : logo->childItems())
        vinylShown |= child->property("source").toUrl().toString().endsWith(
            QStringLiteral("logos/Vinyl.qml"));
    EXPECT_TRUE(vinylShown);

    // Texts of the record sleeve (artist, carriage return, quoted title) and the pager.
    f.set(QStringLiteral("_level0.recordText"), QStringLiteral("Daft Sandwich\r\"Kitchen\""));
    f.set(QStringLiteral("_level0.pagerText"), QStringLiteral("Happy birthday Maya!"));
    f.run(40);
    // The carriage return of the message is shown as a line feed.
    EXPECT_EQ(f.item(QStringLiteral("recordText"))->property("text").toString(),
              QStringLiteral("Daft Sandwich\n\"Kitchen\""));
    EXPECT_EQ(f.item(QStringLiteral("pagerText"))->property("text").toString(),
              QStringLiteral("Happy birthday Maya!"));
    EXPECT_EQ(g_warnings, QStringList());
}

TEST(StageMovies, BackgroundIndexPicksWrapsOrRandomizes) {
    MovieFixture f(QStringLiteral("base.swf"));
    const QString list = QStringLiteral("randomize.swf;A.swf;B.swf;C.swf;D.swf");
    f.set(QStringLiteral("_level0.bgFolder"), kGraphics + QStringLiteral("/backgrounds/"));
    f.set(QStringLiteral("_level0.bgPathStr"), list);
    // Past the end the index wraps over the four scenes and leaves out the random entry: 5 becomes
    // 1, and 11 becomes (11 - 1) % 4 + 1 = 3.
    struct Case {
        int index;
        QString shown;  // empty: any of 1..4
    } cases[] = {{3, QStringLiteral("3")},
                 {4, QStringLiteral("4")},
                 {5, QStringLiteral("1")},
                 {11, QStringLiteral("3")},
                 {0, QString()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Drops earlier commands, so that the single change counted below belongs to this index.
        f.take();
        f.set(QStringLiteral("_level0.xmlString"),
              withValue(preset(1), QStringLiteral("backgroundIndex"), c.index));
        f.run(60);
        const QList<Command> changes = onlyNamed(f.take(), QStringLiteral("swfBGChange"));
        // Holds for index 0 only if the random choice avoids the scene already on show, as showing
        // it again would be no change.
        ASSERT_EQ(changes.size(), 1);
        if (!c.shown.isEmpty())
            EXPECT_EQ(changes[0].args, c.shown);
        else
            EXPECT_TRUE(QStringList({"1", "2", "3", "4"}).contains(changes[0].args));
    }
    // Random backgrounds: the program sends the same description again to move on; every
    // send shows another scene of the list, never the random entry itself.
    QString last = f.root()->property("backgroundShown").toString();
    for (int i = 0; i < 6; ++i) {
        f.set(QStringLiteral("_level0.xmlString"),
              withValue(preset(1), QStringLiteral("backgroundIndex"), 0));
        f.run(60);
        const QList<Command> changes = onlyNamed(f.take(), QStringLiteral("swfBGChange"));
        ASSERT_EQ(changes.size(), 1);
        EXPECT_NE(changes[0].args, last);
        EXPECT_NE(changes[0].args, QStringLiteral("0"));
        last = changes[0].args;
    }
    // The same background again is no change.
    f.set(QStringLiteral("_level0.xmlString"),
          withValue(preset(1), QStringLiteral("backgroundIndex"), 2));
    // Another preset with the same background: the DJ changes, but no background command may
    // follow.
    f.run(60);
    f.take();
    f.set(QStringLiteral("_level0.xmlString"),
          withValue(preset(2), QStringLiteral("backgroundIndex"), 2));
    f.run(60);
    EXPECT_TRUE(onlyNamed(f.take(), QStringLiteral("swfBGChange")).isEmpty());
}

TEST(StageMovies, MalformedDescriptionKeepsTheLastGoodDj) {
    MovieFixture f(QStringLiteral("base.swf"));
    f.set(QStringLiteral("_level0.xmlString"), preset(3));
    f.run(40);
    const QVariantMap good = f.look();
    ASSERT_EQ(good, lookOf(preset(3)));
    // Covers an empty text, no XML, a record without elements, one left unclosed, one lacking
    // eyeColor, a value that is no number and a wrong outer element. The hairStyle entry depends
    // on preset 0 having the value 5: otherwise nothing would be replaced and the good record
    // would change the look.
    const QString bad[] = {
        QString(),
        QStringLiteral("garbage"),
        QStringLiteral("<DJ lastSaved='x'></DJ>"),
        QString(preset(0)).remove(QStringLiteral("</DJ>")),
        QString(preset(0)).remove(QRegularExpression(QStringLiteral("<eyeColor>.*</eyeColor>"))),
        QString(preset(0)).replace(QStringLiteral("<hairStyle>5<"),
                                   QStringLiteral("<hairStyle>x<")),
        QStringLiteral("<XDJ>") + preset(0),
    };
    for (const QString& text : bad) {
        SCOPED_TRACE(text.toStdString());
        f.set(QStringLiteral("_level0.xmlString"), text);
        f.run(40);
        // The good look is that of preset 3 while the broken texts come from preset 0, so even a
        // partly applied record would show.
        EXPECT_EQ(f.look(), good);
    }
    EXPECT_EQ(g_warnings, QStringList());
}

TEST(StageMovies, LogoIsDrawnOnlyForAnExistingEntry) {
    MovieFixture f(QStringLiteral("base.swf"));
    f.set(QStringLiteral("_level0.logoPaths"), QStringLiteral("logos/Star.qml;logos/Missing.png"));
    // The plate holds a picture (PNG) or a movie (QML): drawn when either has something.
    const auto drawn = [&f] {
        // Relies on the order of the children: the picture first, the movie second.
        const QList<QQuickItem*> shown = f.item(QStringLiteral("logo"))->childItems();
        return shown.at(0)->property("status").toInt() == 1 /* Image.Ready */ ||
               shown.at(1)->property("item").value<QObject*>() != nullptr;
    };
    // A logo index of -1, one past the list and a missing file all draw nothing.
    for (int index : {-1, 2, 1, 0}) {
        SCOPED_TRACE(index);
        f.set(QStringLiteral("_level0.xmlString"),
              withValue(preset(0), QStringLiteral("logoIndex"), index));
        f.run(60);
        // Index 0 comes last on purpose in the list: it shows that the plate draws again after
        // three indexes that drew nothing.
        EXPECT_EQ(drawn(), index == 0);
    }
    EXPECT_EQ(f.look().value(QStringLiteral("logoIndex")), 0);
}

TEST(StageMovies, EverySceneReportsItsStartAndReturnsToRest) {
    MovieFixture f(QStringLiteral("base.swf"));
    f.run(200);
    // Throws away what loading the stage sent, so that each scene starts with an empty list.
    f.take();
    for (int scene = 1; scene <= 12; ++scene) {
        SCOPED_TRACE(scene);
        const qint64 start = f.clock.elapsed();
        f.set(QStringLiteral("_level0.sceneIndex"), QString::number(scene));
        // Waits for the end of the scene in slices of 100 ms, for at most 8 seconds. The clock
        // moves by 50 ms, which is also how exact the measured times are.
        for (int t = 0; t < 8000 && onlyNamed(f.commands, "swfDefaultScene").isEmpty(); t += 100)
            f.run(100, 50);
        const QList<Command> got = f.take();
        // One start and one end: a scene that reported twice, or changed the background, would
        // fail.
        ASSERT_EQ(got.size(), 2);
        EXPECT_EQ(got[0].command, QStringLiteral("swfSceneIndex"));
        EXPECT_EQ(got[0].args, QString::number(scene));
        EXPECT_EQ(got[1].command, QStringLiteral("swfDefaultScene"));
        EXPECT_EQ(got[1].args, QString());
        // A few seconds each.
        EXPECT_GE(got[1].at - start, 2000);
        EXPECT_LE(got[1].at - start, 6000);
        // At rest nothing is left in the hands.
        for (const char* held : {"mic", "recordSleeve", "pager"})
            EXPECT_FALSE(f.item(QLatin1String(held))->isVisible()) << held;
    }
    // Numbers that are no scene start nothing.
    for (const char* value : {"0", "13", "-2", "", "two"}) {
        // None of the values is -1, which is no scene either but opens the builder.
        f.set(QStringLiteral("_level0.sceneIndex"), QLatin1String(value));
        f.run(200);
    }
    EXPECT_TRUE(f.take().isEmpty());
    EXPECT_EQ(g_warnings, QStringList());
}

TEST(StageMovies, ANewSceneCutsTheRunningOneShort) {
    MovieFixture f(QStringLiteral("base.swf"));
    f.set(QStringLiteral("_level0.sceneIndex"), QStringLiteral("3"));
    // Scenes last at least 2 seconds, so scene 3 is still running when the next one comes.
    f.run(1000);
    f.set(QStringLiteral("_level0.sceneIndex"), QStringLiteral("7"));
    f.run(7000);
    QList<Command> got;
    for (const Command& c : f.take())
        if (c.command != QLatin1String("swfBGChange")) got.append(c);
    // The interrupted scene sends no end of its own: the three are the start of 3, the start of 7
    // and one swfDefaultScene. An end for scene 3 would make them four.
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[0].args, QStringLiteral("3"));
    EXPECT_EQ(got[1].command, QStringLiteral("swfSceneIndex"));
    EXPECT_EQ(got[1].args, QStringLiteral("7"));
    EXPECT_EQ(got[2].command, QStringLiteral("swfDefaultScene"));
}

// The camera's fixed shots frame what their scene is about, whole.
TEST(StageMovies, CloseUpsHoldTheirSubjectWhole) {
    // Each row gives the moment after the scene's start at which the subject is measured. The
    // first shot covers x from 80 to 560 and y from 275 to 275 + 254.4 = 529.4.
    struct Case {
        int scene, atMs;
        const char* subject;
        QRectF shot;  // width, left, top as the camera asks; height 0.53 of the width
    } cases[] = {
        {3, 1500, "deck0", {80, 275, 480, 480 * 0.53}},
        {3, 1500, "deck1", {80, 275, 480, 480 * 0.53}},
        {3, 1500, "leftHand", {80, 275, 480, 480 * 0.53}},
        {3, 1500, "face", {80, 275, 480, 480 * 0.53}},
        {5, 2200, "recordSleeve", {50, 165, 500, 500 * 0.53}},
        {2, 1600, "mic", {25, 115, 400, 400 * 0.53}},
        {2, 1600, "head", {25, 115, 400, 400 * 0.53}},
        {4, 1400, "rightHand", {145, 90, 600, 600 * 0.53}},
        {4, 1400, "head", {145, 90, 600, 600 * 0.53}},
        {7, 2200, "pager", {45, 210, 460, 460 * 0.53}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject);
        // A new stage for each row, so that no scene begins in the remains of another.
        MovieFixture f(QStringLiteral("base.swf"));
        f.set(QStringLiteral("_level0.xmlString"), preset(1));
        f.set(QStringLiteral("_level0.sceneIndex"), QString::number(c.scene));
        f.run(c.atMs);
        const QRectF bounds = visibleBounds(f.item(QLatin1String(c.subject)), f.root());
        // An empty rectangle means the subject is hidden at that moment, and the check after it
        // would say nothing useful.
        ASSERT_FALSE(bounds.isEmpty());
        EXPECT_TRUE(c.shot.contains(bounds))
            << bounds.x() << "," << bounds.y() << " " << bounds.width() << "x" << bounds.height();
    }
}

// The props the stage names as worth a shot of their own, and the DJ's face, in stage pixels.
QList<std::pair<QString, QRectF>> subjects(const QQuickItem* item, const QQuickItem* stage) {
    QList<std::pair<QString, QRectF>> found;
    if (!item->isVisible()) return found;
    // An item without that property gives an invalid value, which reads as false. The children of
    // a subject are searched as well, so subjects may lie inside one another.
    if (item->property("subject").toBool())
        found.append({item->objectName(), visibleBounds(item, stage)});
    for (const QQuickItem* child : item->childItems()) found += subjects(child, stage);
    return found;
}

// A shot the camera picks at random (its width, left and top drawn as the show draws them, its
// height 0.53 of the width) holds the DJ's face or another subject whole, wherever it falls.
TEST(StageMovies, EveryRandomShotFramesASubjectWhole) {
    MovieFixture f(QStringLiteral("base.swf"));
    f.set(QStringLiteral("_level0.xmlString"), preset(1));
    f.set(QStringLiteral("_level0.beatClock"), QStringLiteral("124;0.1;10;1"));
    f.run(1000);
    // The bounds are taken once, so the shots are all judged against the same moment of the
    // animation.
    const auto all = subjects(f.root(), f.root());
    ASSERT_GE(all.size(), 12);
    // A fixed seed draws the same 500 shots on each run, so a failure can be repeated.
    QRandomGenerator random(28);
    int framed = 0;
    for (int i = 0; i < 500; ++i) {
        // The draw keeps the shot on the stage. At the smallest width, 410, left stays below 614
        // and top below 307, so the lower edge stays above 307 + 217.3 = 524.3; at the full width
        // of 1024 both are 0.
        const int width = 410 + static_cast<int>(random.generateDouble() * 614.4);
        const int left = static_cast<int>(random.generateDouble() * (1024 - width));
        const int top = static_cast<int>(random.generateDouble() * (1024 - width) * 0.5);
        const QRectF shot(left, top, width, width * 0.53);
        const bool holds = std::any_of(all.begin(), all.end(), [&](const auto& subject) {
            return shot.contains(subject.second);
        });
        EXPECT_TRUE(holds) << left << "," << top << " " << width;
        framed += holds;
    }
    EXPECT_EQ(framed, 500);
}

// Adds up the differences of the three channels and leaves alpha out. Being off by 8 in each
// channel gives 24 and still counts as the same colour; 9 in each gives 27 and does not.
bool sameColour(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b)) <=
           24;
}

// How many pixels lie between the flat colour at (x, y) and the next flat colour to its left
// (four pixels alike): the drawn outline between them, with its edges.
int pixelsToNextFill(const QImage& image, int x, int y) {
    const QRgb inside = image.pixel(x, y);
    while (x > 0 && sameColour(image.pixel(x - 1, y), inside)) --x;
    // The leftmost pixel that still has the colour of the starting point.
    const int edge = x;
    // Needs three more pixels to the left, so it stops at 3. With the edge at 50 and the next flat
    // run starting at 47, the pixels 49 and 48 lie between, and the result is 50 - 47 - 1 = 2.
    for (x = edge - 1; x >= 3; --x) {
        const QRgb c = image.pixel(x, y);
        if (sameColour(c, image.pixel(x - 1, y)) && sameColour(c, image.pixel(x - 2, y)) &&
            sameColour(c, image.pixel(x - 3, y)))
            return edge - x - 1;
    }
    // No flat run found: the whole distance to the border is returned, a number large enough to
    // fail the caller's limit.
    return edge;
}

// Close-ups draw the vector stage at the size shown, not an enlarged picture of it: the ring
// inside a woofer (2 stage pixels of outline) is as wide as its outline and at most a pixel of
// edge on either side, in the full view and at twice and three times the size.
TEST(StageMovies, OutlinesStaySharpAtEveryZoom) {
    MovieFixture f(QStringLiteral("base.swf"), 960, 509);
    f.host.setScale(QStringLiteral("NoBorder"));
    f.set(QStringLiteral("_level0.xmlString"), preset(1));
    f.run(300);
    // Measured in stage pixels, which the zoom does not change, so once is enough for the three
    // views.
    const QRectF woofer = visibleBounds(f.item(QStringLiteral("woofer0")), f.root());
    for (const double zoom : {1.0, 2.0, 3.0}) {
        SCOPED_TRACE(zoom);
        const double width = 1024 / zoom;
        // Centres the shot on the woofer, but moves it back inside the stage at the left and
        // right: at zoom 1 the width is the whole stage and left can only be 0.
        const double left = std::clamp(woofer.center().x() - width / 2, 0.0, 1024 - width);
        const double top = woofer.center().y() - width * 0.53 / 2;
        // The zoom rectangle is given by its four edges in twips, not by a corner and a size.
        f.host.SetZoomRect(qRound(left * 15), qRound(top * 15), qRound((left + width) * 15),
                           qRound((top + width * 0.53) * 15));
        f.run(100);
        const QImage picture = f.host.view()->grabFramebuffer();
        const QTransform toScreen = f.host.movieTransform();
        const QPointF centre = toScreen.map(woofer.center());
        const double scale = toScreen.m11();
        // The limit grows with the scale, unlike the blur of an enlarged picture. At zoom 1 a
        // stage pixel is about 0.94 screen pixels, which allows 2 + 2 = 4; at zoom 3 it is about
        // 2.8, which allows 6 + 2 = 8.
        EXPECT_LE(pixelsToNextFill(picture, qRound(centre.x()), qRound(centre.y())),
                  std::ceil(2 * scale) + 2);
    }
}

// Where the DJ's body is lowest in each beat, over `ms` of virtual time sampled every 5 ms. The
// idle motion moves in steps: a pose held for several samples counts once, from its start.
QList<qint64> lowestPoints(MovieFixture& f, int ms) {
    QQuickItem* head = f.item(QStringLiteral("head"));
    QList<std::pair<qint64, double>> samples;
    for (int t = 0; t < ms; t += 5) {
        f.run(5, 5);
        const double bottom = visibleBounds(head, f.root()).bottom();
        if (samples.isEmpty() || samples.last().second != bottom)
            samples.append({f.clock.elapsed(), bottom});
    }
    QList<qint64> lows;
    for (int i = 1; i + 1 < samples.size(); ++i)
        if (samples[i].second > samples[i - 1].second &&
            samples[i].second > samples[i + 1].second &&
            samples[i].second - std::min(samples[i - 1].second, samples[i + 1].second) > 0.05)
            lows.append(samples[i].first);
    return lows;
}

// The DJ bobs to the song: at rest his lowest points fall on the song's beats as the program
// hands them over (tempo, first beat, position, rate), also once the rate has changed.
TEST(StageMovies, TheBobFallsOnTheSongsBeats) {
    // The third case changes the rate while the song plays; in the others the second message
    // merely repeats the rate with a new position.
    struct Case {
        double bpm, firstBeat, rateBefore, rate;
    } cases[] = {{100, 0.25, 1, 1}, {128, 0.1, 1, 1}, {128, 0.1, 1, 1.06}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bpm * c.rate);
        MovieFixture f(QStringLiteral("base.swf"));
        f.set(QStringLiteral("_level0.xmlString"), preset(1));
        f.run(500);
        const auto send = [&](double position, double rate) {
            // The message reads tempo, first beat in seconds, position in seconds and rate, as in
            // "128;0.1;30;1".
            f.set(
                QStringLiteral("_level0.beatClock"),
                QStringLiteral("%1;%2;%3;%4").arg(c.bpm).arg(c.firstBeat).arg(position).arg(rate));
        };
        send(30, c.rateBefore);
        f.run(3000);
        // As the show sends it when the player's rate changes: the position reached so far.
        const double position = 30 + 3 * c.rateBefore;
        // Taken before sending, because the position in the message is true for exactly this
        // moment and later times count from it.
        const qint64 sentAt = f.clock.elapsed();
        send(position, c.rate);
        const QList<qint64> lows = lowestPoints(f, 20000);
        const double songBeatMs = 60000 / c.bpm;
        // A faster rate shortens the real beat. At 100 beats a minute it is 600 ms, so about 33
        // lows fall into 20 seconds; at 128 and a rate of 1.06 it is 442 ms, so about 45.
        EXPECT_NEAR(lows.size(), 20000 / (songBeatMs / c.rate), 2);
        for (const qint64 at : lows) {
            // The song's time at that moment, and how far it lies from its nearest beat.
            const double songMs = position * 1000 + (at - sentAt) * c.rate - c.firstBeat * 1000;
            double off = std::fmod(songMs, songBeatMs);
            // The remainder alone would call a low just before a beat almost a whole beat late:
            // 590 of 600 is turned into -10.
            if (off > songBeatMs / 2) off -= songBeatMs;
            // Divided by the rate to get from song time back to the time a viewer sees, where 30
            // ms either way are allowed.
            EXPECT_LE(std::abs(off / c.rate), 30) << "at " << at;
        }
    }
}

// The equaliser's bars stand as high as the music is loud where the song has got to, from the
// levels the analysis measured; a song without them has its bars driven by the beat alone.
TEST(StageMovies, TheEqualiserFollowsTheSongsMeasuredLevel) {
    MovieFixture f(QStringLiteral("base.swf"));
    f.set(QStringLiteral("_level0.xmlString"), preset(1));
    QQuickItem* screen = f.item(QStringLiteral("videoScreen"));
    ASSERT_NE(screen, nullptr);
    const auto bars = [&] {
        double total = 0;
        for (QQuickItem* bar : screen->childItems())
            if (bar->property("level").isValid()) total += bar->height();
        return total;
    };
    // Two seconds at the song's loudest, two seconds 20 dB down, from 10 s into the song.
    f.set(QStringLiteral("_level0.levels"), QStringLiteral("10;") + QString(100, QLatin1Char('z')) +
                                                QString(20, QLatin1Char('z')) +
                                                QString(20, QLatin1Char('f')));
    f.set(QStringLiteral("_level0.beatClock"), QStringLiteral("120;0;10;1"));
    f.run(1000);
    const double loud = bars();
    f.run(2000);
    const double quiet = bars();
    EXPECT_GT(loud, 2.5 * quiet) << loud << " then " << quiet;

    // The next song has none: the beat drives the bars at about the loud song's height.
    f.set(QStringLiteral("_level0.levels"), QString());
    f.run(500);
    EXPECT_GT(bars(), 0.4 * loud);
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(QLatin1Char('\n')).toStdString();
}

// The stage moves in steps of a fifteenth of a second, the way cartoons are drawn on twos,
// so that it needs drawing half as often as the frame rate: at rest, in a scene, and with a
// background that moves all the time. Only the camera moves at the frame rate.
TEST(StageMovies, TheStageChangesFifteenTimesASecondAtMost) {
    struct Case {
        const char* what;
        int background, scene;
    } cases[] = {{"at rest", 1, 0},
                 {"a wave with the head tilted", 1, 4},
                 {"the dance", 1, 5},
                 {"bubbles rising", 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MovieFixture f(QStringLiteral("base.swf"), 480, 255);
        f.set(QStringLiteral("_level0.bgPathStr"),
              QStringLiteral("randomize.swf;Beams.swf;Bubbles.swf"));
        f.set(QStringLiteral("_level0.xmlString"),
              withValue(preset(1), QStringLiteral("backgroundIndex"), c.background));
        f.set(QStringLiteral("_level0.beatClock"), QStringLiteral("124;0.1;10;1"));
        f.run(1000);
        if (c.scene) f.set(QStringLiteral("_level0.sceneIndex"), QString::number(c.scene));
        QImage last = f.host.view()->grabFramebuffer();
        int changes = 0;
        for (int frame = 0; frame < 60; ++frame) {
            f.run(33, 33);
            const QImage now = f.host.view()->grabFramebuffer();
            changes += now != last;
            last = now;
        }
        EXPECT_GE(changes, 20) << "the stage moves";
        EXPECT_LE(changes, 32) << "in 2 s";
    }
}

// Without a tempo, or with the music stopped, the DJ sways slowly instead.
TEST(StageMovies, ASongWithoutATempoGetsACalmSway) {
    MovieFixture f(QStringLiteral("base.swf"));
    f.set(QStringLiteral("_level0.xmlString"), preset(1));
    f.set(QStringLiteral("_level0.beatClock"), QStringLiteral("0;0;12;1"));
    f.run(500);
    // Six lows in 12 seconds is one every 2 seconds at most, while a song of 100 beats a minute
    // would give about 20.
    EXPECT_LE(lowestPoints(f, 12000).size(), 6);
    EXPECT_EQ(g_warnings, QStringList());
}

TEST(StageMovies, BuilderEditsEveryValueAndHandsOverTheRecord) {
    MovieFixture f(QStringLiteral("base.swf"), 1024, 543);
    f.set(QStringLiteral("_level0.bgPathStr"),
          QStringLiteral("randomize.swf;Beams.swf;Lasers.swf;Skyline.swf"));
    f.set(QStringLiteral("_level0.logoPaths"), QStringLiteral("logos/Star.qml;logos/Vinyl.qml"));
    f.set(QStringLiteral("_level0.xmlString"), preset(0));
    f.run(100);
    f.take();
    // Scene index -1 opens the builder. It is sent twice, and the single swfOpenPanel checked
    // below shows that the second is ignored while the panel is open.
    f.set(QStringLiteral("_level0.sceneIndex"), QStringLiteral("-1"));
    f.run(100);
    f.set(QStringLiteral("_level0.sceneIndex"), QStringLiteral("-1"));
    f.run(100);
    QList<Command> got = f.take();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].command, QStringLiteral("swfOpenPanel"));
    ASSERT_TRUE(f.item(QStringLiteral("builder"))->isVisible());

    // Classic: hairStyle 5, glasses 0, clothes 5, logo -1, beard 3, background 1, number 30.
    QVariantMap expected = lookOf(preset(0));
    // Several steps cross the end of a range: hairStyle goes from 5 on to 0 and glassesStyle from
    // 0 back to 3. The logo starts at -1, none, and needs two steps to reach 1. The rows build on
    // each other, so their order matters.
    struct Step {
        const char* control;
        const char* field;
        int value;  // for a swatch: -1, the value is the swatch's own colour
    } steps[] = {
        {"hairColor.swatch3", "hairColor", -1},     {"hairStyle.next", "hairStyle", 0},
        {"eyeColor.swatch2", "eyeColor", -1},       {"glassesStyle.prev", "glassesStyle", 3},
        {"clothesStyle.prev", "clothesStyle", 4},   {"logoIndex.next", "logoIndex", 0},
        {"logoIndex.next", "logoIndex", 1},         {"beardStyle.next", "beardStyle", 4},
        {"beardColor.swatch5", "beardColor", -1},   {"backgroundIndex.next", "backgroundIndex", 2},
        {"shirtColor.swatch4", "shirtColor", -1},   {"skinColor.swatch1", "skinColor", -1},
        {"sleeveColor.swatch7", "sleeveColor", -1}, {"jerseyNumber.next", "jerseyNumber", 31},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.control);
        f.click(QLatin1String(step.control));
        int value = step.value;
        // The expected colour is read from the swatch itself. The mask removes alpha, as the
        // record holds plain RGB: opaque red, 0xFFFF0000, becomes 0xFF0000.
        if (value < 0)
            value =
                int(f.item(QLatin1String(step.control))->property("color").value<QColor>().rgb() &
                    0xFFFFFF);
        expected[QLatin1String(step.field)] = value;
        // The DJ on stage is the live preview.
        EXPECT_EQ(f.look(), expected);
    }
    got = f.take();
    // One message for each step on the logo and the background, and the background change itself
    // is reported once as well.
    EXPECT_EQ(onlyNamed(got, QStringLiteral("swfLogo")).size(), 2);
    EXPECT_EQ(onlyNamed(got, QStringLiteral("swfBackgrounds")).size(), 1);
    const QList<Command> bg = onlyNamed(got, QStringLiteral("swfBGChange"));
    ASSERT_EQ(bg.size(), 1);
    EXPECT_EQ(bg[0].args, QStringLiteral("2"));

    f.click(QStringLiteral("done"));
    got = f.take();
    // Closing sends the record and nothing else.
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].command, QStringLiteral("StoreXML"));
    const ParsedRecord record = parseRecord(got[0].args);
    EXPECT_EQ(record.error, QString());
    // Has to be checked separately, because parseRecord() does not complain about missing elements
    // at the end.
    ASSERT_EQ(record.values.size(), 13);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(record.values[i], expected[kFields[i]]) << kFields[i].toStdString();
    // The names of days and months must be English in any locale, the day has no leading zero
    // forced on it, and the year comes after the time zone.
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral(
                        "^(Sun|Mon|Tue|Wed|Thu|Fri|Sat) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|"
                        "Nov|Dec) \\d{1,2} \\d\\d:\\d\\d:\\d\\d GMT[+-]\\d{4} \\d{4}$"))
                    .match(record.lastSaved)
                    .hasMatch())
        << record.lastSaved.toStdString();
    EXPECT_TRUE(got[0].args.startsWith(QStringLiteral("<DJ lastSaved='")));
    EXPECT_TRUE(got[0].args.endsWith(QStringLiteral("</DJ>")));
    EXPECT_FALSE(f.item(QStringLiteral("builder"))->isVisible());
    EXPECT_EQ(f.look(), expected);

    // Opened again, the save button asks for a save and closes with the record.
    f.set(QStringLiteral("_level0.sceneIndex"), QStringLiteral("-1"));
    f.run(100);
    f.click(QStringLiteral("save"));
    got = f.take();
    // Nothing was taken since the builder was opened again, so the opening is the first of the
    // three. Save must come before the record.
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[0].command, QStringLiteral("swfOpenPanel"));
    EXPECT_EQ(got[1].command, QStringLiteral("Save"));
    EXPECT_EQ(got[2].command, QStringLiteral("StoreXML"));
    EXPECT_EQ(lookOf(got[2].args), expected);
    EXPECT_EQ(g_warnings, QStringList());
}

TEST(StageMovies, SongTitleShowsItsTextsAndEntersOnPlay) {
    MovieFixture f(QStringLiteral("songtitle.swf"), 1024, 64);
    f.set(QStringLiteral("sSongTitle"), QStringLiteral("Around the Kitchen"));
    f.set(QStringLiteral("sSongArtist"), QStringLiteral("Daft Sandwich"));
    f.set(QStringLiteral("sSongFolder"), QStringLiteral("House"));
    // The texts are set first, because Play() starts the entry and they have to be there when the
    // strip comes in.
    f.host.Play();
    f.run(60);
    QQuickItem* title = f.item(QStringLiteral("title"));
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("Around the Kitchen"));
    EXPECT_EQ(f.item(QStringLiteral("artist"))->property("text").toString(),
              QStringLiteral("Daft Sandwich"));
    // The folder is shown in capitals, whatever the case it was given in.
    EXPECT_EQ(f.item(QStringLiteral("folder"))->property("text").toString(),
              QStringLiteral("HOUSE"));
    // Coming in from the left, then in place.
    EXPECT_LT(title->parentItem()->x(), -100);
    f.run(1000);
    EXPECT_EQ(title->parentItem()->x(), 0);
    // The timeline runs once and the strip stays in place until the next Play.
    ASSERT_TRUE(waitUntil([&f] { return !f.host.timeline().playing(); }, 5000));
    f.run(500);
    EXPECT_EQ(title->parentItem()->x(), 0);
    f.host.Play();
    // A second Play() starts from the left again; a strip that simply stayed would still be at 0.
    f.run(40);
    EXPECT_LT(title->parentItem()->x(), -100);
    EXPECT_EQ(g_warnings, QStringList());
}

// Ten minutes of a show as the program runs it: idle remarks when the DJ is at rest, scenes
// that interrupt him (track changes, videos), the camera moving and random backgrounds.
TEST(StageMovies, TenMinuteShowEndsEverySceneAtRest) {
    MovieFixture f(QStringLiteral("base.swf"));
    // The fixed seed makes the ten minutes the same on each run.
    QRandomGenerator random(20261213);
    f.set(QStringLiteral("_level0.xmlString"),
          withValue(preset(2), QStringLiteral("backgroundIndex"), 0));
    f.take();
    // Tells whether the DJ is at rest, as far as the commands seen so far tell it.
    bool idle = true;
    qint64 next = 2000;
    int scenes = 0;
    // The commands stay in the list for the final check, so this index marks how far they have
    // been looked at.
    qsizetype seen = 0;
    for (qint64 t = 0; t < 600'000; t += 80) {
        // One step of 80 ms in each pass keeps ten minutes down to 7500 steps; the recorded times
        // are that coarse.
        f.run(80, 80);
        for (; seen < f.commands.size(); ++seen) {
            if (f.commands[seen].command == QLatin1String("swfDefaultScene")) idle = true;
            if (f.commands[seen].command == QLatin1String("swfSceneIndex")) idle = false;
        }
        if (f.clock.elapsed() < next) continue;
        // Puts the next action 1500 to 5499 ms ahead, so some come while a scene is still running.
        next = f.clock.elapsed() + 1500 + random.bounded(4000);
        const int action = random.bounded(10);
        if (action < 6 && idle) {
            // Set at once, without waiting for the movie's own report; the loop above does the
            // same when swfSceneIndex arrives.
            idle = false;
            ++scenes;
            f.set(QStringLiteral("_level0.sceneIndex"), QString::number(1 + random.bounded(12)));
        } else if (action < 8) {
            // Also reached by an action below 6 when a scene is running, so eight actions in ten
            // start a scene either way. With an action about every 3.5 seconds, that makes well
            // over the 100 scenes required.
            ++scenes;
            f.set(QStringLiteral("_level0.sceneIndex"),
                  QString::number(QList<int>{3, 5, 10}[random.bounded(3)]));
        } else if (action == 8) {
            const int width = 410 + random.bounded(615);
            // bounded() excludes its limit, so a shot of full width, 1024, leaves only 0, and the
            // right edge never passes 1024.
            const int left = random.bounded(1025 - width);
            // The height of width * 8 twips is 8 / 15, about 0.53 of the width.
            f.host.SetZoomRect(left * 15, 0, (left + width) * 15, width * 8);
        } else {
            // The same record again makes the random background move on.
            f.set(QStringLiteral("_level0.xmlString"),
                  withValue(preset(2), QStringLiteral("backgroundIndex"), 0));
        }
    }
    // Longer than any scene may last, so the final one can come to its end.
    f.run(8000);
    EXPECT_GT(scenes, 100);
    // Every scene either ends at rest within six seconds or is cut short by the next one.
    const QList<Command> all = f.take();
    for (int i = 0; i < all.size(); ++i) {
        if (all[i].command != QLatin1String("swfSceneIndex")) continue;
        // Looks for whatever follows the start first, an end or another start. Running off the
        // list means that the scene did neither.
        int j = i + 1;
        while (j < all.size() && all[j].command != QLatin1String("swfSceneIndex") &&
               all[j].command != QLatin1String("swfDefaultScene"))
            ++j;
        ASSERT_LT(j, all.size()) << "scene " << all[i].args.toStdString() << " at " << all[i].at;
        EXPECT_LE(all[j].at - all[i].at, 6000);
    }
    const QList<Command> defaults = onlyNamed(all, QStringLiteral("swfDefaultScene"));
    const QList<Command> starts = onlyNamed(all, QStringLiteral("swfSceneIndex"));
    ASSERT_FALSE(defaults.isEmpty());
    // The last thing that happened to the DJ is a return to rest, so no scene is left hanging.
    EXPECT_GT(defaults.last().at, starts.last().at);
    EXPECT_EQ(g_warnings, QStringList());
}
