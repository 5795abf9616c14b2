#include "analysis/beat_grid.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Spectral flux peaks this long after the attack that causes it (measured on generated clicks
// and drums): the window weighs the newest samples of its frame little.
constexpr double kOnsetDelaySeconds = 0.0018;
// A beat counts where its onset reaches this share of the typical beat's.
constexpr double kLeastBeatShare = 0.3;
// The low end of a bar's first beat must stand out by this much to mark the bar.
constexpr double kDownbeatMargin = 1.2;
// The low end is weighed right after each beat, where a kick or bass note sits.
constexpr double kLowWindowSeconds = 0.08;
constexpr int kPhraseBeats = 16;
// A phrase boundary where the level changes by this much starts an intro's end or an outro.
constexpr double kLevelStepDb = 3;

double at(const std::vector<float>& curve, double index) {
    if (index < 0) return 0;
    const auto below = static_cast<size_t>(index);
    if (below + 1 >= curve.size()) return 0;
    const double part = index - double(below);
    return curve[below] * (1 - part) + curve[below + 1] * part;
}

// The peak of the curve within `reach` of `index`, placed between readings by a parabola.
double peakNear(const std::vector<float>& curve, double index, double reach, double* height) {
    const auto from = static_cast<long>(std::max(1.0, std::floor(index - reach)));
    const auto to = static_cast<long>(std::min(double(curve.size()) - 2, std::ceil(index + reach)));
    long best = -1;
    for (long i = from; i <= to; ++i)
        if (best < 0 || curve[size_t(i)] > curve[size_t(best)]) best = i;
    if (best < 0) {
        *height = 0;
        return index;
    }
    const double left = curve[size_t(best - 1)];
    const double middle = curve[size_t(best)];
    const double right = curve[size_t(best + 1)];
    const double bend = left - 2 * middle + right;
    *height = middle;
    return double(best) + (bend < 0 ? 0.5 * (left - right) / bend : 0);
}

double meanPower(const std::vector<float>& levels, double blockSeconds, double from, double to) {
    const auto first = static_cast<size_t>(std::max(0.0, from / blockSeconds));
    const auto last =
        std::min(levels.size(), static_cast<size_t>(std::max(0.0, to / blockSeconds)));
    if (last <= first) return 0;
    return std::accumulate(levels.begin() + long(first), levels.begin() + long(last), 0.0) /
           double(last - first);
}

double decibels(double power) { return 10 * std::log10(std::max(power, 1e-12)); }

struct Line {
    double phase;
    double period;
};

// The beats' phase by a comb over the whole curve, then a straight line through the peaks that
// are beats: the line's slope is the period, exact enough to hold over a whole song.
bool fitLine(const BeatGridInput& input, double tempo, Line* line) {
    const std::vector<float>& strength = input.strength;
    const double period = 60 / (tempo * input.hopSeconds);
    const auto beats = static_cast<long>(double(strength.size()) / period);
    if (beats < 4) return false;
    double bestPhase = 0;
    double bestScore = -1;
    for (double phase = 0; phase < period; phase += 0.1) {
        double score = 0;
        for (long k = 0; k < beats; ++k) score += at(strength, phase + double(k) * period);
        if (score > bestScore) {
            bestScore = score;
            bestPhase = phase;
        }
    }
    std::vector<double> heights(static_cast<size_t>(beats));
    std::vector<double> places(static_cast<size_t>(beats));
    for (long k = 0; k < beats; ++k)
        places[size_t(k)] =
            peakNear(strength, bestPhase + double(k) * period, period / 4, &heights[size_t(k)]);
    std::vector<double> sorted = heights;
    std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() * 3 / 4), sorted.end());
    const double typical = sorted[sorted.size() * 3 / 4];
    double n = 0, sk = 0, st = 0, skk = 0, skt = 0;
    for (long k = 0; k < beats; ++k) {
        if (heights[size_t(k)] < kLeastBeatShare * typical) continue;
        const double t = places[size_t(k)];
        n += 1;
        sk += double(k);
        st += t;
        skk += double(k) * double(k);
        skt += double(k) * t;
    }
    const double spread = n * skk - sk * sk;
    if (n < 4 || spread <= 0) return false;
    const double slope = (n * skt - sk * st) / spread;
    // A slope far from the comb's period means the peaks were not the beats.
    if (std::fabs(slope - period) > period * 0.01) return false;
    line->period = slope * input.hopSeconds;
    line->phase = ((st - slope * sk) / n) * input.hopSeconds - kOnsetDelaySeconds;
    return true;
}

// The bar's first beat by its low end: the strongest of the four places in the bar.
int downbeatPlace(const BeatGridInput& input, double firstBeat, double beat, bool* known) {
    double sums[4] = {0, 0, 0, 0};
    int k = 0;
    for (double t = firstBeat; t + beat < input.lastAudible; t += beat, ++k)
        sums[k % 4] += meanPower(input.lowLevels, input.blockSeconds, t, t + kLowWindowSeconds);
    const int best = int(std::max_element(sums, sums + 4) - sums);
    double second = 0;
    for (int i = 0; i < 4; ++i)
        if (i != best) second = std::max(second, sums[i]);
    *known = sums[best] > 0 && sums[best] >= kDownbeatMargin * second;
    return *known ? best : 0;
}

double levelDb(const BeatGridInput& input, double from, double to) {
    return decibels(meanPower(input.levels, input.blockSeconds, from, to));
}

// Phrase boundaries from the first downbeat; the outro starts at the last one after which the
// level falls, the intro ends at the first one after which it rises.
void findPhrases(const BeatGridInput& input, double beat, BeatGridFit& fit) {
    const double phrase = kPhraseBeats * beat;
    std::vector<double> bounds;
    for (double b = fit.firstBeat + phrase; b + beat * 4 < input.lastAudible; b += phrase)
        bounds.push_back(b);
    for (auto it = bounds.rbegin(); it != bounds.rend() && fit.outroStart < 0; ++it) {
        const double after = levelDb(input, *it, std::min(*it + phrase, input.lastAudible));
        if (levelDb(input, *it - phrase, *it) - after >= kLevelStepDb) fit.outroStart = *it;
    }
    if (fit.outroStart < 0) {
        // The last hit rings for less than a beat: a phrase may end up to a beat after it.
        const auto last = std::find_if(bounds.rbegin(), bounds.rend(), [&](double b) {
            return b + phrase <= input.lastAudible + beat;
        });
        if (last != bounds.rend()) fit.outroStart = *last;
    }
    for (const double b : bounds) {
        if (b >= fit.outroStart && fit.outroStart >= 0) break;
        if (levelDb(input, b, b + phrase) - levelDb(input, b - phrase, b) >= kLevelStepDb) {
            fit.introEnd = b;
            break;
        }
    }
    if (fit.introEnd < 0 && !bounds.empty() && bounds.front() < fit.outroStart)
        fit.introEnd = bounds.front();
}

}  // namespace

BeatGridFit fitBeatGrid(const BeatGridInput& input, double tempo) {
    BeatGridFit fit;
    Line line{};
    if (tempo <= 0 || input.hopSeconds <= 0 || !fitLine(input, tempo, &line)) return fit;
    fit.bpm = 60 / line.period;
    // The first beat on the line that has sound: a hit a little before the audible start is
    // the same hit, read a block early.
    const double slack = std::min(0.05, line.period / 4);
    const double steps = std::ceil((input.firstAudible - slack - line.phase) / line.period);
    const double firstBeat = line.phase + steps * line.period;
    const int place = downbeatPlace(input, firstBeat, line.period, &fit.downbeat);
    // A first hit at the very start may be read a hair before it.
    fit.firstBeat = std::max(0.0, firstBeat + place * line.period);
    findPhrases(input, line.period, fit);
    return fit;
}
