#include "controller/install_controller.h"

#include "controller/genre_browser.h"
#include "core/engine.h"

void installController(Engine& dj) {
    dj.procedures.RefreshGenreBrowser = [&dj] { cboGenres_Click(dj); };
}
