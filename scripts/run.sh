#!/usr/bin/env bash
# Installs what is missing, builds Flagmill and starts it with examples/ as
# its working directory, where it finds the definitions file Nibwick.ini.
# Usage: scripts/run.sh [build-dir]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target flagmill
cd "$root/examples"
exec "$build/app/flagmill"
