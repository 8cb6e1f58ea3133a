#!/usr/bin/env bash
# Renders the desktop icon's PNG sizes from its SVG, into the icon theme tree
# that the build installs. Run it after changing the SVG and commit the PNGs.
# Usage: scripts/render-icons.sh [theme-dir]   (default: data/icons/hicolor)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source_theme="$root/data/icons/hicolor"
theme=${1:-"$source_theme"}
id=org.flagmill.Flagmill
svg="$source_theme/scalable/apps/$id.svg"

for size in 16 22 24 32 48 64 128 256; do
    dir="$theme/${size}x${size}/apps"
    mkdir -p "$dir"
    rsvg-convert --width="$size" --height="$size" --output="$dir/$id.png" "$svg"
done
