/*
 * Holds mpv's own names as character arrays that reach its C interface unchanged, so a misspelling
 * here still compiles and shows only as an error from mpv at run time.
 */
#pragma once

// The mpv properties, options and commands the player uses, named once.
namespace mpvprop {
inline constexpr char kVolume[] = "volume";
inline constexpr char kSpeed[] = "speed";
inline constexpr char kAudioFilters[] = "af";
inline constexpr char kMute[] = "mute";
inline constexpr char kPause[] = "pause";
inline constexpr char kTimePos[] = "time-pos";
inline constexpr char kDuration[] = "duration";
inline constexpr char kEofReached[] = "eof-reached";
inline constexpr char kKeepAspect[] = "keepaspect";
inline constexpr char kTitle[] = "metadata/by-key/title";
inline constexpr char kArtist[] = "metadata/by-key/artist";
inline constexpr char kAo[] = "ao";
inline constexpr char kVo[] = "vo";
inline constexpr char kWid[] = "wid";
}  // namespace mpvprop

namespace mpvcmd {
inline constexpr char kLoadFile[] = "loadfile";
// Flag of loadfile: the current file stops and the new one takes its place.
inline constexpr char kReplace[] = "replace";
inline constexpr char kSeek[] = "seek";
// Flags of seek: the target counts from the file's start, and mpv goes to it precisely, not to a
// nearby keyframe.
inline constexpr char kAbsoluteExact[] = "absolute+exact";
inline constexpr char kStop[] = "stop";
}  // namespace mpvcmd
