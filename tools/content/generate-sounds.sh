#!/usr/bin/env bash
# Makes the words folder of the program folder given as $1: the DJ's voice clips (espeak-ng
# shaped into a club announcer by sox), the sound board's effects and the cross-fade's
# transition clips, all 44.1 kHz stereo WAV. The file name's prefix says which pack a clip
# belongs to ("Voice - ", "FX - ", "Transition - "); the pack tool goes by it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
GENERATORS=("$here/generate-sounds.sh" "$here/common.sh")
source "$here/common.sh"

words="$1/DJWords"
mkdir -p "$words"
# -V1 keeps the build log to real errors.
sx() { sox -V1 "$@"; }

# A low, slow, compressed voice with a touch of room: the announcer.
voice() {
  local text=$1 out=$2 raw="${2%.wav}.raw.wav"
  espeak-ng -v en-us+m3 -s 140 -p 32 -a 160 -w "$raw" "$text" &&
    sx "$raw" -r 44100 -c 2 "$out" gain -8 pitch -250 bass +6 120 \
      compand 0.01,0.20 -60,-60,-30,-12,-10,-6,0,-3 -3 -60 0.05 \
      reverb 30 50 60 100 8 norm -1 pad 0.05 0.25 &&
    rm -f "$raw"
}

phrases=(
  "Make some noise!"
  "You are listening to DJ Grooza!"
  "Hands in the air!"
  "Everybody on the dance floor!"
  "Here comes the next one!"
  "Turn it up!"
  "Are you ready to party?"
  "Let's keep the party going!"
  "This one is a classic!"
  "Put your hands together!"
  "DJ Grooza in the house!"
  "Don't stop moving!"
  "One more time!"
  "Feel the beat!"
)
for phrase in "${phrases[@]}"; do
  name=${phrase//[!A-Za-z\' ]/}
  spawn produce "$words/Voice - $name.wav" voice "$phrase"
done

# Each effect is a sox synth recipe that writes the file named by its last argument; the longer
# ones join parts made in the words folder and remove them again.
joined() {
  local out=$1
  shift
  sx "$@" -c 2 "$out" reverb 20 norm -1 && rm -f "$@"
}
air_horn() {
  local short="${1%.wav}.short.wav" long="${1%.wav}.long.wav"
  sx -n -r 44100 -c 1 "$short" synth 0.22 sawtooth 466 sawtooth mix 587 sawtooth mix 698 \
    sawtooth mix 470 gain -8 overdrive 8 lowpass 3200 fade 0.01 0.22 0.03 pad 0 0.08 &&
    sx -n -r 44100 -c 1 "$long" synth 0.9 sawtooth 466 sawtooth mix 587 sawtooth mix 698 \
      sawtooth mix 470 gain -8 overdrive 8 lowpass 3200 fade 0.01 0.9 0.1 &&
    cp "$short" "$short.2.wav" && joined "$1" "$short" "$short.2.wav" "$long"
}
# Forward and back strokes of a buzzing record, each a pitch sweep.
scratch() {
  local parts=() i=0 stroke
  for stroke in 180:1400/0.14 1400:160/0.14 200:1800/0.09 1700:140/0.16 260:1500/0.1 1500:90/0.22; do
    parts+=("${1%.wav}.$i.wav")
    sx -n -r 44100 -c 1 "${parts[-1]}" synth "${stroke#*/}" sawtooth "${stroke%/*}" \
      synth "${stroke#*/}" pinknoise mix gain -6 bandpass 1200 2q fade 0.01 -0 0.02 || return 1
    i=$((i + 1))
  done
  joined "$1" "${parts[@]}"
}
siren() {
  local parts=() i
  for i in 0 1 2; do
    parts+=("${1%.wav}.up$i.wav" "${1%.wav}.down$i.wav")
    sx -n -r 44100 -c 1 "${parts[-2]}" synth 0.55 sine 650:1350 sawtooth mix 650:1350 gain -6 &&
      sx -n -r 44100 -c 1 "${parts[-1]}" synth 0.55 sine 1350:650 sawtooth mix 1350:650 \
        gain -6 || return 1
  done
  joined "$1" "${parts[@]}"
}
crowd_cheer() {
  sx -n -r 44100 -c 2 "$1" synth 4 pinknoise synth 4 brownnoise mix gain -6 bandpass 900 1.5q \
    tremolo 7 40 tremolo 0.7 30 fade q 0.6 4 1.4 reverb 60 norm -2
}
laser() {
  local zap="${1%.wav}.zap.wav"
  sx -n -r 44100 -c 1 "$zap" synth 0.22 square 3200:180 gain -6 fade 0 0.22 0.08 &&
    cp "$zap" "$zap.2.wav" && cp "$zap" "$zap.3.wav" && joined "$1" "$zap" "$zap.2.wav" "$zap.3.wav"
}
rewind() {
  sx -n -r 44100 -c 2 "$1" synth 1.4 sawtooth 1800:90 synth 1.4 sine amod 28 gain -6 \
    lowpass 3000 fade 0 1.4 0.3 norm -1
}
boom() {
  sx -n -r 44100 -c 2 "$1" synth 1.8 sine 90:30 synth 1.8 brownnoise mix gain -6 lowpass 400 \
    fade q 0.005 1.8 1.6 overdrive 6 reverb 50 norm -1
}
whistle() {
  local toot="${1%.wav}.toot.wav" long="${1%.wav}.long.wav"
  sx -n -r 44100 -c 1 "$toot" synth 0.25 sine 2300:2700 gain -6 fade 0.02 0.25 0.05 pad 0 0.1 &&
    sx -n -r 44100 -c 1 "$long" synth 0.6 sine 2600 synth 0.6 sine amod 9 gain -6 \
      fade 0.02 0.6 0.1 &&
    joined "$1" "$toot" "$long"
}
drum_roll() {
  sx -n -r 44100 -c 2 "$1" synth 2 whitenoise synth 2 square amod 18 gain -6 bandpass 1800 1q \
    fade q 0.3 2 0.3 norm -2
}

spawn produce "$words/FX - Air Horn.wav" air_horn
spawn produce "$words/FX - Scratch.wav" scratch
spawn produce "$words/FX - Siren.wav" siren
spawn produce "$words/FX - Crowd Cheer.wav" crowd_cheer
spawn produce "$words/FX - Laser.wav" laser
spawn produce "$words/FX - Rewind.wav" rewind
spawn produce "$words/FX - Boom.wav" boom
spawn produce "$words/FX - Whistle.wav" whistle
spawn produce "$words/FX - Drum Roll.wav" drum_roll

# Transitions: short enough to sit inside a cross-fade.
quick_scratch() {
  local a="${1%.wav}.a.wav" b="${1%.wav}.b.wav"
  sx -n -r 44100 -c 1 "$a" synth 0.12 sawtooth 220:1600 synth 0.12 pinknoise mix gain -6 \
    bandpass 1100 2q &&
    sx -n -r 44100 -c 1 "$b" synth 0.18 sawtooth 1600:110 synth 0.18 pinknoise mix gain -6 \
      bandpass 1100 2q &&
    cp "$a" "$a.2.wav" && cp "$b" "$b.2.wav" && joined "$1" "$a" "$b" "$a.2.wav" "$b.2.wav"
}
sweep_up() {
  sx -n -r 44100 -c 2 "$1" synth 3 pinknoise synth 3 sine mix 200:3000 gain -6 highpass 300 \
    fade q 2.6 3 0.05 reverb 40 norm -1
}
sweep_down() {
  sx -n -r 44100 -c 2 "$1" synth 2 pinknoise synth 2 sine mix 3000:150 gain -6 lowpass 4000 \
    fade q 0.02 2 1.5 reverb 40 norm -1
}
riser() {
  sx -n -r 44100 -c 2 "$1" synth 4 sawtooth 110:880 synth 4 sine amod 4:16 gain -6 \
    lowpass 2500 fade q 3.5 4 0.1 reverb 30 norm -1
}
stutter() {
  sx -n -r 44100 -c 2 "$1" synth 1.5 sawtooth 55 sawtooth mix 110 synth 1.5 square amod 12 \
    gain -6 lowpass 1200 fade 0 1.5 0.3 norm -1
}

spawn produce "$words/Transition - Quick Scratch.wav" quick_scratch
spawn produce "$words/Transition - Sweep Up.wav" sweep_up
spawn produce "$words/Transition - Sweep Down.wav" sweep_down
spawn produce "$words/Transition - Riser.wav" riser
spawn produce "$words/Transition - Stutter.wav" stutter

finish
