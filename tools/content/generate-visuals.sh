#!/usr/bin/env bash
# Makes the party-effect videos (Effects/, MPEG-1, small frames that the player stretches to the
# screen) and the stage's logos (DJGraphics/logos/, transparent 256 px PNG badges) in the
# program folder given as $1.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
GENERATORS=("$here/generate-visuals.sh" "$here/common.sh")
source "$here/common.sh"

effects="$1/Effects"
logos="$1/DJGraphics/logos"
mkdir -p "$effects" "$logos"

# effect_video <lavfi graph> <output>: 12 s at 25 frames a second, no sound.
effect_video() {
  ffmpeg -nostdin -hide_banner -loglevel error -f lavfi -i "$1,trim=duration=12" \
    -c:v mpeg1video -q:v 8 -an -f mpeg -y "$2"
}
spawn produce "$effects/Color Wash.mpg" effect_video \
  "gradients=s=384x216:r=25:speed=0.03:n=4:c0=#ff0080:c1=#00e0ff:c2=#ffe000:c3=#8000ff,hue=h=t*60"
spawn produce "$effects/Disco Cells.mpg" effect_video \
  "life=s=192x108:r=25:mold=8:ratio=0.2:life_color=#ff30c0:death_color=#2040ff:mold_color=#101030,scale=384:216:flags=neighbor,gblur=sigma=2,hue=h=t*30"
spawn produce "$effects/Light Rings.mpg" effect_video \
  "color=c=black:s=384x216:r=25,geq=r='128+127*sin(hypot(X-W/2,Y-H/2)/6-T*8)':g='128+127*sin(hypot(X-W/2,Y-H/2)/9-T*5+2)':b='128+127*sin(atan2(Y-H/2,X-W/2)*6+T*3)'"
spawn produce "$effects/Laser Fan.mpg" effect_video \
  "color=c=black:s=384x216:r=25,geq=lum='255*gt(sin(atan2(Y-H,X-W/2)*14+sin(T*1.3)*4),0.93)':cb='128+100*sin(T*2)':cr='128+100*cos(T*1.7)',gblur=sigma=1.5"

# logo <drawing options...> <output>
logo() {
  convert -size 256x256 xc:none "${@:1:$#-1}" "${!#}"
}
bold=(-font DejaVu-Sans-Bold -gravity center)
spawn produce "$logos/grooza-badge.png" logo -fill '#7a1fa2' -draw 'circle 128,128 128,10' \
  -fill '#c2185b' -draw 'circle 128,128 128,34' -fill none -stroke white -strokewidth 6 \
  -draw 'circle 128,128 128,16' -stroke '#ffd54f' -strokewidth 3 -draw 'circle 128,128 128,40' \
  -stroke none -fill white "${bold[@]}" -pointsize 36 -annotate +0-6 'GROOZA' \
  -fill '#ffd54f' -pointsize 18 -annotate +0+28 'PARTY DJ'
spawn produce "$logos/vinyl.png" logo -fill '#111111' -draw 'circle 128,128 128,6' -fill none \
  -stroke '#333333' -strokewidth 2 -draw 'circle 128,128 128,20' -draw 'circle 128,128 128,32' \
  -draw 'circle 128,128 128,44' -draw 'circle 128,128 128,56' -stroke '#555555' -strokewidth 3 \
  -draw 'arc 40,40 216,216 200,250' -stroke none -fill '#e53935' -draw 'circle 128,128 128,80' \
  -fill white "${bold[@]}" -pointsize 30 -annotate +0-18 'DJ' -pointsize 12 \
  -annotate +0+22 'GROOZA' -fill '#111111' -draw 'circle 128,128 128,124'
spawn produce "$logos/party-star.png" logo -fill '#ffca28' -stroke '#ff6f00' -strokewidth 6 \
  -draw 'polygon 128,12 156,92 242,92 172,142 198,226 128,176 58,226 84,142 14,92 100,92' \
  -stroke none -fill '#4a148c' "${bold[@]}" -pointsize 24 -annotate +0+10 'PARTY'
spawn produce "$logos/club-shield.png" logo -fill '#00897b' -stroke '#e0f2f1' -strokewidth 6 \
  -draw 'path "M 128,14 L 226,48 L 216,150 Q 196,210 128,242 Q 60,210 40,150 L 30,48 Z"' \
  -stroke none -fill white "${bold[@]}" -pointsize 72 -annotate +0-14 'G' -pointsize 22 \
  -annotate +0+52 'CLUB'
spawn produce "$logos/neon-night.png" logo -fill none -stroke '#00e5ff' -strokewidth 10 \
  -draw 'roundrectangle 16,64 240,192 28,28' -stroke '#ff4081' -strokewidth 4 \
  -draw 'roundrectangle 30,78 226,178 18,18' -stroke none -fill '#00e5ff' "${bold[@]}" \
  -pointsize 40 -annotate +0+0 'NIGHT'

finish
