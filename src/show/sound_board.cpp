/*
 * Turns double-clicks in two lists into a DJ action with sound. A word goes through the speech
 * code, which chooses the scene itself; an effect starts its scene here and is played directly.
 */
#include "show/sound_board.h"

#include "core/engine.h"
#include "core/failure.h"
#include "playback/clips.h"
#include "show/camera.h"
#include "show/speech.h"
#include "show/stage.h"

namespace {

QString selectedRow(const ListBox& list) {
    const int row = list.ListIndex();
    return row < 0 ? QString() : list.List(row);
}

}  // namespace

void lstWords_DblClick(Engine& dj) {
    SetNewFlashCoordinates(dj, 400, 25, 115);
    dj.sv.blnDJTalking = true;
    SaySomething(dj, selectedRow(*dj.controls.lstWords));
}

void lstSounds_DblClick(Engine& dj) {
    SetAnimation(dj, Scene::Scratch, QString());
    const QString clip = dj.sv.strWordsPath + selectedRow(*dj.controls.lstSounds);
    const auto report = [&dj, clip](const Failure& failure) {
        if (dj.platform.errorLog)
            dj.platform.errorLog->append(QStringLiteral("The sound effect %1 cannot be played: %2")
                                             .arg(clip, failure.description()));
    };
    // The same report serves both a failure thrown by the call and one handed to the callback.
    attempt([&] { PlayClip(dj, clip, {}, report); }, report);
}
