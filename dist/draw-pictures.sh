#!/usr/bin/env bash
# Draws the PNG pictures of the program with ImageMagick: the icon in the
# sizes of the hicolor theme (the same shapes as kontrolix.svg) and the two
# pictures of the About window. Run it after changing the artwork; the
# results are kept in the repository.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
resources=$here/../resources
icon() { # size file
  convert -size 256x256 xc:none \
    -fill '#1f5fa8' -draw 'roundrectangle 8,8 248,248 40,40' \
    -fill white -draw 'roundrectangle 56,36 200,220 10,10' \
    -stroke '#9bb3cf' -strokewidth 10 \
    -draw 'line 80,76 176,76' -draw 'line 80,108 176,108' -draw 'line 80,140 140,140' \
    -fill none -stroke '#2e9e44' -strokewidth 20 -draw 'polyline 96,176 122,200 184,130' \
    -resize "$1x$1" -strip "$2"
}
mkdir -p "$here/icons"
for size in 16 24 32 48 64 128 256; do
  icon "$size" "$here/icons/kontrolix-$size.png"
done
icon 160 "$resources/about_emblem.png"
# A result bar as the main window draws it: points won, points lost, still open.
convert -size 160x72 xc:none \
  -fill '#2e9e44' -draw 'roundrectangle 4,20 92,52 6,6' \
  -fill '#c0392b' -draw 'rectangle 92,20 120,52' \
  -fill '#c8c8c8' -draw 'roundrectangle 120,20 156,52 6,6' \
  -fill none -stroke '#1f5fa8' -strokewidth 2 -draw 'roundrectangle 4,20 156,52 6,6' \
  -strip "$resources/about_marks.png"
# The spelling button: "АБВ" over a green check mark.
convert -size 24x24 xc:none -font DejaVu-Sans-Bold -pointsize 9 -fill '#1f5fa8' \
  -gravity north -annotate +0+1 'АБВ' -gravity none \
  -fill none -stroke '#2e9e44' -strokewidth 3 -draw 'polyline 5,15 10,20 19,11' \
  -strip "$resources/spelling.png"
