#!/usr/bin/env bash
# Makes the demo music library in the folder given as $1: one folder a genre, songs named
# "Artist - Title.mp3" rendered by djgrooza-demo-synth (its path is $2), some of them with ID3
# title and artist tags, two music videos (.mpg, the song drawn as a moving vector scope or
# waveform), and tempos.txt: "genre folder/file name<TAB>BPM" for the songs whose tempo the
# pack tool writes into their song information.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
library=$1
synth=$2
GENERATORS=("$here/generate-demo-music.sh" "$here/common.sh" "$here/demo_synth.cpp")
source "$here/common.sh"

# genre | artist | title | style | BPM | seconds | seed | t = tagged, b = BPM registered
songs=(
  "House|Neon Harbor|Midnight Ferry|house|124|96|11|tb"
  "House|Lula Voss|Warehouse Sunrise|house|122|84|12|b"
  "House|The Tidal Club|Keep Moving|house|126|72|13|t"
  "House|Ardent Pines|Glass Floor|house|120|100|14|"
  "House|Marlo Keys|Satin Lights|house|125|66|15|t"
  "Funk|The Brass Tacks|Slippery Groove|funk|112|90|21|tb"
  "Funk|Dottie Ray|Sunday Strut|funk|110|80|22|"
  "Funk|Velvet Engine|Get Down Low|funk|116|74|23|b"
  "Funk|Copper Street Band|Pocket Change|funk|114|104|24|t"
  "Electro|Circuit Mouse|Digital Rain|electro|128|88|31|tb"
  "Electro|Vektor Blue|Night Drive|electro|130|70|32|"
  "Electro|Pulse Theory|Chrome Heart|electro|127|94|33|b"
  "Electro|Ohm Sweet Ohm|Laser Park|electro|129|78|34|t"
)
# Music videos: genre | artist | title | style | BPM | seconds | seed | picture
videos=(
  "Electro|Circuit Mouse|Pixel Parade|electro|128|68|41|scope"
  "Electro|Pulse Theory|Strobe Signal|electro|126|66|42|waves"
)

ff() { ffmpeg -nostdin -hide_banner -loglevel error "$@"; }

# song <style> <bpm> <seconds> <seed> <artist> <title> <tagged> <output.mp3>
song() {
  local wav="${8%.mp3}.wav" tags=(-map_metadata -1 -id3v2_version 0 -write_id3v1 0)
  [[ $7 == yes ]] && tags=(-metadata "artist=$5" -metadata "title=$6" -id3v2_version 3)
  "$synth" "$1" "$2" "$3" "$4" "$wav" &&
    ff -i "$wav" -c:a libmp3lame -b:a 128k "${tags[@]}" -f mp3 -y "$8" &&
    rm -f "$wav"
}

# video <style> <bpm> <seconds> <seed> <picture> <output.mpg>
video() {
  local wav="${6%.mpg}.wav" picture
  case $5 in
    scope) picture="avectorscope=s=384x216:r=25:mode=polar:zoom=2:draw=line:rc=255:gc=64:bc=200:rf=10:gf=10:bf=10,hue=h=t*20" ;;
    *) picture="showwaves=s=384x216:mode=cline:rate=25:colors=0x00e5ff|0xff4081" ;;
  esac
  "$synth" "$1" "$2" "$3" "$4" "$wav" &&
    ff -i "$wav" -filter_complex "[0:a]$picture,format=yuv420p[v]" -map "[v]" -map 0:a \
      -c:v mpeg1video -q:v 10 -c:a mp2 -b:a 160k -ar 44100 -f mpeg -y "$6" &&
    rm -f "$wav"
}

tempos=()
for row in "${songs[@]}"; do
  IFS='|' read -r genre artist title style bpm seconds seed flags <<<"$row"
  mkdir -p "$library/$genre"
  file="$artist - $title.mp3"
  tagged=no
  [[ $flags == *t* ]] && tagged=yes
  [[ $flags == *b* ]] && tempos+=("$genre/$file	$bpm")
  spawn produce "$library/$genre/$file" song "$style" "$bpm" "$seconds" "$seed" "$artist" \
    "$title" "$tagged"
done
for row in "${videos[@]}"; do
  IFS='|' read -r genre artist title style bpm seconds seed picture <<<"$row"
  mkdir -p "$library/$genre"
  spawn produce "$library/$genre/$artist - $title.mpg" video "$style" "$bpm" "$seconds" "$seed" \
    "$picture"
done
printf '%s\n' "${tempos[@]}" >"$library/tempos.txt"

finish
