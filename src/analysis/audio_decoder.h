#pragma once

#include <QString>
#include <functional>

/// What a decode delivers before its first block.
struct AudioFormat {
    int sampleRate = 0;
    int channels = 0;
};

/// Interleaved float samples, `frames` per channel.
using AudioBlock = std::function<void(const float* samples, int frames)>;

/// Decodes the first audio stream of `path` once, to interleaved float at the file's own rate and
/// channel count (more than two channels are folded to stereo). `started` is called before the
/// first block; `keepGoing` is asked between packets. Returns an empty text on success, else why
/// the file could not be decoded.
QString decodeAudio(const QString& path, const std::function<void(const AudioFormat&)>& started,
                    const AudioBlock& block, const std::function<bool()>& keepGoing);
