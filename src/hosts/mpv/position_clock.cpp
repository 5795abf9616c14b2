#include "hosts/mpv/position_clock.h"

namespace {

// A reading this far behind the clock is not stale but a track held up (its sound ran dry, or it
// ended): longer than mpv's longest wait between steps.
constexpr double kLongestStepSeconds = 0.1;
// The clock runs this much slower than the rate, so that it lets a sound card's own clock, which
// may run slow by a few hundredths of a percent, pull it back at its readings.
constexpr double kSlack = 0.001;

}  // namespace

double PositionClock::read(std::int64_t nowNs, double reading, double rate) {
    const double ran = m_since + double(nowNs - m_sinceNs) / 1e9 * m_rate * (1 - kSlack);
    if (!m_running || rate != m_rate || reading > ran || ran - reading > kLongestStepSeconds) {
        m_running = true;
        m_sinceNs = nowNs;
        m_since = reading;
        m_rate = rate;
        return reading;
    }
    return ran;
}
