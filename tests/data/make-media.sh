#!/usr/bin/env bash
# Generates the small media files the player tests use. Files that exist are kept, so a second
# run changes nothing; delete a file to make it again. Needs ffmpeg.
set -euo pipefail
cd "$(dirname "$0")"

make() {
  local out=$1
  shift
  [[ -e $out ]] && return 0
  ffmpeg -nostdin -hide_banner -loglevel error -fflags +bitexact "$@" -y "$out.tmp.${out##*.}"
  mv "$out.tmp.${out##*.}" "$out"
}

# 10 s of a 440 Hz sine at half scale (-9.03 dBFS RMS), with title and artist tags.
make tagged.mp3 -f lavfi -i "aevalsrc=0.5*sin(2*PI*440*t):s=22050:d=10" -ac 1 -c:a libmp3lame -b:a 32k -flags +bitexact \
  -metadata title="Sunny Tëst" -metadata artist="The Prüfers" -id3v2_version 3 -write_xing 1

# 3 s without any tags.
make untagged.mp3 -f lavfi -i "sine=frequency=660:sample_rate=22050:duration=3" \
  -ac 1 -c:a libmp3lame -b:a 32k -flags +bitexact -map_metadata -1 -write_id3v1 0 \
  -id3v2_version 0 -write_xing 1

# 5 s MPEG-1 video with an MPEG audio track.
make video.mpg -f lavfi -i "testsrc=size=160x120:rate=25:duration=5" \
  -f lavfi -i "sine=frequency=330:sample_rate=32000:duration=5" \
  -c:v mpeg1video -q:v 20 -g 25 -c:a mp2 -b:a 32k -ac 1 -flags +bitexact -f mpeg \
  -packetsize 1024

# An MPEG program stream that holds audio only.
make novideo.mpg -f lavfi -i "sine=frequency=550:sample_rate=32000:duration=2" \
  -c:a mp2 -b:a 32k -ac 1 -flags +bitexact -f mpeg

# Bad files: empty, random bytes, and the first 6 KB of a good MP3.
[[ -e empty.mp3 ]] || : >empty.mp3
[[ -e random.mp3 ]] || awk 'BEGIN { srand(42); for (i = 0; i < 8192; i++) printf "%c", int(rand() * 256) }' \
  LC_ALL=C >random.mp3
[[ -e truncated.mp3 ]] || head -c 6144 tagged.mp3 >truncated.mp3
