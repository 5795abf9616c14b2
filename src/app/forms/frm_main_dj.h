#pragma once

#include <functional>
#include <memory>

#include "hosts/qt/form_window.h"

class HostFactory;
class MediaPlayer;
class MovieHost;

/// The stage window: the character movie, the song-title strip, the side movies, the pulse
/// strip and the voice and effect player.
class FrmMainDJ : public FormWindow {
    Q_OBJECT
public:
    FrmMainDJ(const ScreenMetrics& screen, HostFactory& hosts);
    ~FrmMainDJ() override;

    std::unique_ptr<MovieHost> swfNewGrooza;
    std::unique_ptr<MovieHost> swfBottom;
    std::unique_ptr<MovieHost> swfAnimationsRight;
    std::unique_ptr<MovieHost> swfAnimationsLeft;
    std::unique_ptr<MovieHost> swfPulse;
    std::unique_ptr<MediaPlayer> ctlPlayer3;

    std::function<void()> onMouseDown;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
