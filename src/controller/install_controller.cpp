#include "controller/install_controller.h"

#include "controller/controller_commands.h"
#include "controller/controller_log.h"
#include "controller/genre_browser.h"
#include "core/engine.h"
#include "core/failure.h"

void installController(Engine& dj) {
    dj.procedures.RefreshGenreBrowser = [&dj] { cboGenres_Click(dj); };
    // A song started from the command line, or a volume set by a script or the desktop's media
    // controls, shows on the face as well as a press of its own buttons.
    // A track starts on the other player, which becomes the current one only after it started.
    for (auto event : {&ShowEvents::playStateChanged, &ShowEvents::trackStarted})
        QObject::connect(&dj.events, event,
                         [&dj] { attempt(lcController, [&] { reportPlayState(dj); }); });
    QObject::connect(&dj.events, &ShowEvents::volumeChanged, [&dj] { reportVolume(dj); });
}
