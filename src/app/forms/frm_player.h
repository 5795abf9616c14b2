#pragma once

#include <memory>

#include "hosts/qt/form_window.h"

class HostFactory;
class MediaPlayer;
class MovieHost;

/// A video window: a deck player and the frame overlay movie.
class FrmPlayer : public FormWindow {
    Q_OBJECT
public:
    /// `number` 1 makes frmPlayer with ctlPlayer/swfPlayer, 2 frmPlayer2 with
    /// ctlPlayer2/swfPlayer2.
    FrmPlayer(const ScreenMetrics& screen, HostFactory& hosts, int number);
    ~FrmPlayer() override;

    std::unique_ptr<MediaPlayer> player;
    std::unique_ptr<MovieHost> overlay;
};
