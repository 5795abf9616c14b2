#pragma once

#include <QString>
#include <utility>

#include "core/failure.h"
#include "core/logging.h"

class Engine;

/// Runs the statements of the start-up: failures 13 and 53 are passed over; any other ends
/// the sequence, and later statements then do nothing.
class StartupSequence {
public:
    template <class Statement>
    void operator()(Statement&& statement) {
        if (m_stopped) return;
        attempt(std::forward<Statement>(statement), [this](const Failure& failure) {
            if (failure.number() != kTypeMismatch && failure.number() != kFileNotFound)
                m_stopped = true;
            else
                logPassedOver(lcStartup(), failure);
        });
    }

private:
    bool m_stopped = false;
};

/// The `Load` event of the splash: twips per pixel, placement, the splash movie.
void frmSplash_Load(Engine& dj);
/// The splash movie's commands; returns true when the stage is to be loaded now.
bool swfSplash_FSCommand(Engine& dj, const QString& command);

/// The `Load` event of the stage window: the whole start-up sequence, in one piece.
/// Failures 13 and 53 are passed over; any other ends the sequence silently.
void frmMainDJ_Load(Engine& dj);

/// The operating system's name, written once into the store.
QString getVersion();

/// Idle period from the operating system; the stage cut to the screen, the marquee rounded.
void CreatePolygonMainDJ(Engine& dj);
/// Lays the stage window and its movies out over the stage's screen.
void placeStageWindow(Engine& dj);
/// Lays the whole stage out again, with its shape and its marquee (its screen changed).
void placeStage(Engine& dj);

/// Rows 1 to 5 of the CD drive table.
void FillCdDrives(Engine& dj);
