/*
 * Decides whether the guest page is wanted, settles its port and party code, then starts the
 * server and shows the card. Each early return hands back a GuestPage with both pointers null, so
 * callers test a pointer to learn whether the page runs.
 */
#include "app/guest_page.h"

#include <cstdio>

#include "app/command_line.h"
#include "core/engine.h"
#include "core/settings_keys.h"
#include "settings/settings_store.h"

namespace {

constexpr quint16 kDefaultPort = 8088;

QString setting(Engine& dj, const QString& key) {
    return dj.store.ReadSetting(kSettingsSection, key, QString());
}

}  // namespace

GuestPage startGuestPage(Engine& dj, const CommandLine& commandLine) {
    GuestPage page;
    if (!commandLine.guestPage && setting(dj, kGuestPageKey) != QLatin1String("1")) return page;
    const QString portText =
        commandLine.guestPort.isEmpty() ? setting(dj, kGuestPortKey) : commandLine.guestPort;
    // An empty text counts as valid and takes the default port. Otherwise toUShort clears the flag
    // for text such as "abc" or "70000", which exceeds 65535.
    bool number = portText.isEmpty();
    const quint16 port = portText.isEmpty() ? kDefaultPort : portText.toUShort(&number);
    if (!number) {
        std::fprintf(stderr, "djgrooza: the guest page's port \"%s\" is not a port number\n",
                     qPrintable(portText));
        return page;
    }
    QString code = setting(dj, kPartyCodeKey).trimmed();
    // The new code is not saved here, so the setting stays empty for the next start.
    if (code.isEmpty()) code = newPartyCode();
    page.server = std::make_unique<GuestServer>(dj, code);
    QString problem;
    if (!page.server->listen(localNetworkAddresses(), port, &problem)) {
        std::fprintf(stderr, "djgrooza: %s\n", qPrintable(problem));
        page.server.reset();
        return page;
    }
    const QList<QUrl> urls = page.server->pageUrls();
    for (const QUrl& url : urls) std::printf("Guest page: %s\n", qPrintable(url.toString()));
    // Makes the addresses appear at once even when standard output is a pipe and therefore
    // buffered.
    std::fflush(stdout);
    // Guests reach the page on the network's address; the loopback one is for the host.
    page.card = std::make_unique<GuestCard>(urls.size() > 1 ? urls[1] : urls[0]);
    page.card->show();
    return page;
}
