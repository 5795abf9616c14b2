#include "hosts/mpv/position_clock.h"

#include <algorithm>
#include <limits>

namespace {

// A reading this far behind the clock is not stale but a track held up (its sound ran dry, or it
// ended): longer than mpv's longest wait between steps.
constexpr double kLongestStepSeconds = 0.1;
// A fresh reading counts for one to two spells. A reading can be ahead of the sound while the
// sound server runs dry, and the clock must not keep that.
constexpr std::int64_t kSpellNs = 250'000'000;

}  // namespace

void PositionClock::start(std::int64_t nowNs, double reading, double rate) {
    m_running = true;
    m_rate = rate;
    m_originNs = nowNs;
    m_spellNs = nowNs;
    m_best = reading;
    m_bestBefore = -std::numeric_limits<double>::infinity();
}

double PositionClock::played(std::int64_t nowNs) const {
    return double(nowNs - m_originNs) / 1e9 * m_rate;
}

double PositionClock::read(std::int64_t nowNs, double reading, double rate) {
    if (!m_running || rate != m_rate) {
        start(nowNs, reading, rate);
        return reading;
    }
    const double offset = reading - played(nowNs);
    if (std::max(m_best, m_bestBefore) - offset > kLongestStepSeconds) {
        start(nowNs, reading, rate);
        return reading;
    }
    if (nowNs - m_spellNs >= kSpellNs) {
        m_bestBefore = m_best;
        m_best = offset;
        m_spellNs = nowNs;
    } else {
        m_best = std::max(m_best, offset);
    }
    return std::max(m_best, m_bestBefore) + played(nowNs);
}
