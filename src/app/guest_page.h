#pragma once

#include <QString>
#include <memory>

#include "app/guest_card.h"
#include "guest/guest_server.h"

class Engine;
struct CommandLine;

/// The guest page while it runs, and the card that shows guests how to join.
struct GuestPage {
    std::unique_ptr<GuestServer> server;
    std::unique_ptr<GuestCard> card;
};

/// Starts the guest page when the command line or the settings ask for it: on the local
/// network's addresses, with the settings' party code or a new one. A port that cannot be
/// opened is reported on standard error and the show goes on without the page.
GuestPage startGuestPage(Engine& dj, const CommandLine& commandLine);
