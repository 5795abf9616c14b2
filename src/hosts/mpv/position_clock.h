#pragma once

#include <cstdint>

/// What a playing track's position is between mpv's readings of it. mpv moves its position only
/// when its sound output asks for more (every 20 to 50 ms), so a reading is up to that stale;
/// a reading taken just after a step is fresh within a millisecond. The clock runs on from the
/// freshest reading it has seen, at the playing rate, and never falls behind a reading.
class PositionClock {
public:
    /// The position jumped or stopped, or its pace changed: the next reading starts again.
    void reset() { m_running = false; }
    /// The position at `nowNs` (a steady clock's nanoseconds), given mpv's `reading` then, for a
    /// track playing at `rate`.
    double read(std::int64_t nowNs, double reading, double rate);

private:
    bool m_running = false;
    std::int64_t m_sinceNs = 0;
    double m_since = 0;
    double m_rate = 1;
};
