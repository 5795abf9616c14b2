#pragma once

#include <cstdint>

/// What a playing track's position is between mpv's readings of it. mpv moves its position only
/// when its sound output asks for more (every 20 to 50 ms), so a reading is up to that stale;
/// a reading taken just after a step is fresh within a millisecond. The clock runs on, at the
/// playing rate, from the freshest of the readings of the last half second or so: long enough to
/// hold many steps, short enough to follow the sound when it was held up for a moment.
class PositionClock {
public:
    /// The position jumped or stopped, or its pace changed: the next reading starts again.
    void reset() { m_running = false; }
    /// The position at `nowNs` (a steady clock's nanoseconds), given mpv's `reading` then, for a
    /// track playing at `rate`.
    double read(std::int64_t nowNs, double reading, double rate);

private:
    void start(std::int64_t nowNs, double reading, double rate);
    double played(std::int64_t nowNs) const;

    bool m_running = false;
    double m_rate = 1;
    std::int64_t m_originNs = 0;
    // The readings less the time played since the origin: the highest of the current spell and
    // of the one before it.
    std::int64_t m_spellNs = 0;
    double m_best = 0;
    double m_bestBefore = 0;
};
