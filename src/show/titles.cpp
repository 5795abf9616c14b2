/*
 * Reads the current player's tags, falls back to the names in the shared show state, and sends the
 * result to the strip movie and the controller's caption; pager text goes to the stage as an
 * animation.
 */
#include "show/titles.h"

#include "core/engine.h"
#include "show/stage.h"

namespace {

constexpr int kTitleTag = 8;
constexpr int kAuthorTag = 9;

}  // namespace

void ShowTitle(Engine& dj) {
    auto& sv = dj.sv;
    MovieHost& strip = *dj.movies.swfBottom;
    const MediaPlayer& player = *dj.objCurrentPlayer;
    Window& controller = *dj.windows.frmController;

    QString title = player.GetMediaInfoString(kTitleTag);
    if (title.isEmpty()) title = sv.strSongTitle;
    strip.SetVariable(QStringLiteral("sSongTitle"), title);
    controller.setCaption(title);

    QString artist = player.GetMediaInfoString(kAuthorTag);
    if (artist.isEmpty()) artist = sv.strCurrentArtist;
    strip.SetVariable(QStringLiteral("sSongArtist"), artist);
    controller.setCaption(title + QStringLiteral(" - ") + artist);

    // The strip gets all three texts before it is told to play.
    strip.SetVariable(QStringLiteral("sSongFolder"), sv.strCurrentGenre);
    strip.Play();
}

void Pager(Engine& dj, const QString& strPagerMsg) {
    if (strPagerMsg.isEmpty()) return;
    dj.sv.strLastPagerMsg = strPagerMsg;
    SetAnimation(dj, Scene::Pager, strPagerMsg);
}
