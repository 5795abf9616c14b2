#!/usr/bin/env bash
# Draws the program's desktop icon (a record under headphones, in the stage's palette) as a
# 256 x 256 PNG. Usage: generate-icon.sh OUTPUT.png
set -euo pipefail
out="$1"
ink='#1b1030'
convert -size 256x256 xc:none \
  -fill '#2a1152' -stroke "$ink" -strokewidth 8 -draw 'roundrectangle 8,8 248,248 48,48' \
  -fill '#0d0820' -draw 'circle 128,136 128,44' \
  -fill none -stroke '#2e1d56' -strokewidth 4 -draw 'circle 128,136 128,62' \
  -draw 'circle 128,136 128,78' \
  -stroke '#24e2ff' -strokewidth 6 -draw "path 'M 70,96 A 72,72 0 0,1 132,64'" \
  -fill '#ff2e9a' -stroke "$ink" -strokewidth 6 -draw 'circle 128,136 128,98' \
  -fill "$ink" -stroke none -draw 'circle 128,136 128,129' \
  -fill none -stroke "$ink" -strokewidth 22 -draw "path 'M 44,92 C 44,32 212,32 212,92'" \
  -stroke '#24e2ff' -strokewidth 12 -draw "path 'M 44,92 C 44,32 212,32 212,92'" \
  -fill '#ffb21f' -stroke "$ink" -strokewidth 7 \
  -draw 'roundrectangle 22,84 62,148 16,16' -draw 'roundrectangle 194,84 234,148 16,16' \
  "$out"
