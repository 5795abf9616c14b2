/*
 * Puts one string of markup into the variables that carry outside text into a movie, then inspects
 * the text items that show it. One parameterised test loads each movie in a real host with its
 * warnings recorded, lets virtual time pass and draws it once. Each text holding the string must
 * be set to plain text and have no link in its middle, and an attempt to load the image would
 * surface as a warning. The table of cases names the movies, their sizes and their variables.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QWidget>

#include "hosts/qml/qml_movie_host.h"
#include "support/animation_clock.h"

// Song titles, artists, genres, guests' names and pager messages come from files, tags and the
// network. Qt's Text takes anything that looks like markup as rich text, so a guest could put
// images and links on the host's screen: every movie must show such text as it is.

namespace {

const QString kGraphics = QStringLiteral(DJ_CONTENT_DIR "/DJGraphics");

// An image the renderer would try to load, a link, and formatting.
const QString kMarkup = QStringLiteral(
    "<img src=\"nothing-here.png\"><a href=\"http://example.invalid\">x</a><b>b</b>");

QStringList g_warnings;
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtDebugMsg && type != QtInfoMsg) g_warnings.append(text);
}

// Gathers texts from the whole item tree, hidden ones included. inherits() also accepts types
// derived from QQuickText.
void collectTexts(QQuickItem* item, QList<QQuickItem*>& texts) {
    if (item->inherits("QQuickText")) texts.append(item);
    for (QQuickItem* child : item->childItems()) collectTexts(child, texts);
}

struct Case {
    const char* movie;
    int width, height;
    /// The variables that carry outside text into this movie.
    QStringList variables;
};

// googletest finds this by its name and argument type and prints the movie's name instead of the
// raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.movie; }

class OutsideText : public ::testing::TestWithParam<Case> {};

TEST_P(OutsideText, IsShownAsPlainTextWithNoImageOrLink) {
    const Case& c = GetParam();
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    {
        // The inner block ends before the handler is put back, so warnings given while the host
        // and the engine are destroyed count too.
        AnimationClock clock;
        QQmlEngine engine;
        QWidget window;
        QmlMovieHost host(engine, &window, QStringLiteral("swfFace"));
        window.resize(c.width, c.height);
        host.Move(0, 0, c.width * 15, c.height * 15);
        window.show();
        host.setMovie(kGraphics + QLatin1Char('/') + QLatin1String(c.movie));
        ASSERT_NE(host.movieItem(), nullptr);
        for (const QString& name : c.variables) host.SetVariable(name, kMarkup);
        for (int t = 0; t < 200; t += 20) {
            clock.advance(20);
            QCoreApplication::processEvents();
        }
        // The picture is thrown away; drawing it gives the movie a chance to warn about something
        // it cannot render.
        host.view()->grab();

        QList<QQuickItem*> texts;
        collectTexts(host.movieItem(), texts);
        int shown = 0;
        for (QQuickItem* text : texts) {
            const QString content = text->property("text").toString();
            // A movie may add its own text around the value, such as the number before a queue
            // row, so the string is searched for and not compared.
            if (!content.contains(kMarkup)) continue;
            ++shown;
            SCOPED_TRACE(text->objectName().toStdString());
            EXPECT_EQ(text->property("textFormat").toInt(), 0) << "Text.PlainText";
            QString link;
            // linkAt() is called by name through the meta-object, because the class of the text
            // item is not public. An empty answer means no link at that point.
            QMetaObject::invokeMethod(text, "linkAt", Q_RETURN_ARG(QString, link),
                                      Q_ARG(qreal, text->width() / 2),
                                      Q_ARG(qreal, text->height() / 2));
            EXPECT_TRUE(link.isEmpty()) << qPrintable(link);
        }
        // Without this count, a movie that ignored its variables would pass, since the loop would
        // have checked nothing.
        EXPECT_GE(shown, c.variables.size()) << "every variable reaches a text";
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_warnings.isEmpty()) << qPrintable(g_warnings.join(QLatin1Char('\n')));
}

const Case kCases[] = {
    {"largeplayer.swf",
     720,
     221,
     {QStringLiteral("songVar"), QStringLiteral("artistVar"), QStringLiteral("genreVar"),
      QStringLiteral("lyricsVar"), QStringLiteral("upcomingMusicVar")}},
    {"songtitle.swf", 1024, 64, {QStringLiteral("sSongTitle"), QStringLiteral("sSongArtist")}},
    {"base.swf",
     1024,
     543,
     {QStringLiteral("_level0.recordText"), QStringLiteral("_level0.pagerText")}},
    {"GroozaModal.swf", 379, 139, {QStringLiteral("txtTitle"), QStringLiteral("txtMainText")}},
    {"GroozaMessage.swf", 379, 139, {QStringLiteral("txtTitle"), QStringLiteral("txtMainText")}},
    {"GroozaOptionsPanel.swf", 403, 444, {QStringLiteral("strTitle")}},
};

INSTANTIATE_TEST_SUITE_P(EveryMovie, OutsideText, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             QString name = QLatin1String(info.param.movie);
                             // Test names may hold only letters, digits and underscores: the four
                             // characters of ".swf" are cut off and hyphens removed, so "base.swf"
                             // becomes "base".
                             name.chop(4);
                             return name.remove(QLatin1Char('-')).toStdString();
                         });

}  // namespace
