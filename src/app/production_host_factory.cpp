/*
 * Supplies the program's movie hosts from one shared QmlMovies object and a separate MpvPlayer for
 * each media player, and reads the frame rate setting.
 */
#include "app/production_host_factory.h"

#include "core/movie_host.h"
#include "core/settings_keys.h"
#include "hosts/mpv/mpv_player.h"
#include "settings/settings_store.h"

namespace {
constexpr int kDefaultFrameRate = 30;
}

int movieFrameRate(const SettingsStore& store) {
    bool number = false;
    // The flag tells unreadable text from a number: "60" gives 60, while "abc", "0" and "121" all
    // fall back to 30.
    const int rate = store.ReadSetting(kSettingsSection, kFrameRateKey).toInt(&number);
    return number && rate >= 1 && rate <= 120 ? rate : kDefaultFrameRate;
}

std::unique_ptr<MovieHost> ProductionHostFactory::makeMovieHost(QWidget* parent,
                                                                const QString& name) {
    return m_movies.makeMovieHost(parent, name);
}

std::unique_ptr<MediaPlayer> ProductionHostFactory::makeMediaPlayer(QWidget* parent,
                                                                    const QString& name) {
    return std::make_unique<MpvPlayer>(parent, name);
}
