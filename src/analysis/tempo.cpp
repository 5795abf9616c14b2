#include "analysis/tempo.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// Windows long enough for several bars, short enough that a song's tempo change or a mix's
// next track lands in windows of its own.
constexpr double kWindowSeconds = 20;
constexpr double kShortestSeconds = 6;
// A long mix is judged on windows spread over it rather than on all of them.
constexpr size_t kMostWindows = 24;
// How much of a window's pulse must repeat at the beat for it to count as a beat at all.
constexpr double kLeastSalience = 0.15;
// The share of windows that must agree with the chosen tempo.
constexpr double kLeastAgreement = 0.5;
constexpr double kAgreeingRatio = 0.02;
// A steady sound's onset curve has no beats, only a ripple from the analysis frames, which can
// be as regular as a beat but never stands out from itself the way hits do.
constexpr double kLeastCrest = 4;

bool hasPulse(const double* pulse, size_t length) {
    double power = 0;
    double peak = 0;
    for (const double value : std::span(pulse, length)) {
        power += value * value;
        peak = std::max(peak, value);
    }
    const double rms = std::sqrt(power / double(length));
    return rms > 0 && peak >= kLeastCrest * rms;
}

// The onset curve with its slow level taken out and the rest kept positive, lightly smoothed so
// that a beat's peak in the autocorrelation is a few lags wide and a coarse search cannot step
// over it.
std::vector<double> pulses(const std::vector<float>& strength, double hopSeconds) {
    const size_t n = strength.size();
    const auto half = static_cast<size_t>(std::max(1.0, 0.25 / hopSeconds));
    std::vector<double> prefix(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + strength[i];
    std::vector<double> rectified(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        const size_t from = i > half ? i - half : 0;
        const size_t to = std::min(n, i + half + 1);
        const double level = (prefix[to] - prefix[from]) / double(to - from);
        rectified[i] = std::max(0.0, strength[i] - level);
    }
    static constexpr double kKernel[] = {1, 2, 3, 2, 1};
    std::vector<double> smoothed(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        double sum = 0;
        for (int k = -2; k <= 2; ++k) {
            const auto j = static_cast<long>(i) + k;
            if (j >= 0 && j < static_cast<long>(n)) sum += kKernel[k + 2] * rectified[size_t(j)];
        }
        smoothed[i] = sum / 9;
    }
    return smoothed;
}

class Window {
public:
    Window(const double* pulse, size_t length, double hopSeconds, int harmonics)
        : m_hopSeconds(hopSeconds), m_harmonics(harmonics) {
        const auto maxLag =
            static_cast<size_t>(std::ceil(harmonics * periodInHops(kSlowestTempo - 1)) + 2);
        m_acf.assign(maxLag + 1, 0.0);
        for (size_t lag = 0; lag <= maxLag && lag < length; ++lag) {
            double sum = 0;
            for (size_t i = lag; i < length; ++i) sum += pulse[i] * pulse[i - lag];
            m_acf[lag] = sum / double(length - lag);
        }
    }

    double periodInHops(double bpm) const { return 60.0 / (bpm * m_hopSeconds); }

    /// How well the beats of `bpm` repeat, as a share of the pulse's own power.
    double salience(double bpm) const {
        if (m_acf[0] <= 0) return 0;
        double sum = 0;
        for (int k = 1; k <= m_harmonics; ++k) sum += at(k * periodInHops(bpm));
        return sum / (m_harmonics * m_acf[0]);
    }

    /// The best tempo of the octave: a coarse sweep, then a fine one around its winner.
    double best() const {
        double winner = kSlowestTempo;
        double top = -1;
        auto sweep = [&](double from, double to, double step) {
            for (double bpm = from; bpm < to; bpm += step) {
                const double score = salience(bpm);
                if (score > top) {
                    top = score;
                    winner = bpm;
                }
            }
        };
        sweep(kSlowestTempo, kFastestTempo, 0.5);
        const double coarse = winner;
        sweep(std::max(kSlowestTempo, coarse - 0.5), std::min(kFastestTempo, coarse + 0.5), 0.01);
        return top >= kLeastSalience ? winner : 0;
    }

private:
    double at(double lag) const {
        const auto below = static_cast<size_t>(lag);
        if (below + 1 >= m_acf.size()) return 0;
        const double part = lag - double(below);
        return m_acf[below] * (1 - part) + m_acf[below + 1] * part;
    }

    double m_hopSeconds;
    int m_harmonics;
    std::vector<double> m_acf;
};

}  // namespace

double tempoOfOnsets(const std::vector<float>& strength, double hopSeconds) {
    if (hopSeconds <= 0 || double(strength.size()) * hopSeconds < kShortestSeconds) return 0;
    const std::vector<double> pulse = pulses(strength, hopSeconds);
    const auto windowHops =
        std::min(pulse.size(), static_cast<size_t>(kWindowSeconds / hopSeconds));
    const size_t span = pulse.size() - windowHops;
    const size_t step = std::max<size_t>(std::max<size_t>(1, windowHops / 2),
                                         (span + kMostWindows - 2) / (kMostWindows - 1));

    std::vector<double> tempos;
    size_t windows = 0;
    for (size_t start = 0; start + windowHops <= pulse.size(); start += step) {
        ++windows;
        if (!hasPulse(pulse.data() + start, windowHops)) continue;
        const double tempo = Window(pulse.data() + start, windowHops, hopSeconds, 4).best();
        if (tempo > 0) tempos.push_back(tempo);
    }
    if (tempos.empty()) return 0;
    std::sort(tempos.begin(), tempos.end());
    const double median = tempos[tempos.size() / 2];
    const auto agreeing = std::count_if(tempos.begin(), tempos.end(), [&](double tempo) {
        return std::fabs(tempo - median) <= median * kAgreeingRatio;
    });
    if (double(agreeing) < kLeastAgreement * double(windows)) return 0;
    return median;
}
