#!/usr/bin/env bash
# Measures how often the library's expressions name every name strace prints, on the flag words
# of ordinary programs and of the peer program's calls.
#
#   scripts/measure-strace-peer.sh [BUILD_DIR [LIBRARY]]
#
# LIBRARY is the definitions file to measure, examples/Nibwick.ini unless given.
# Needs strace (scripts/install-deps.sh installs it) and a build with the targets
# strace_peer_measure and strace_peer_calls.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
library=$(realpath "${2:-"$root/examples/Nibwick.ini"}")
measure="$build/tests/peer/strace_peer_measure"
calls="$build/tests/peer/strace_peer_calls"
for tool in "$measure" "$calls"; do
  [ -x "$tool" ] || { echo "missing $tool: build strace_peer_measure and strace_peer_calls" >&2; exit 1; }
done
command -v strace >/dev/null || { echo "strace is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/a/b"
printf 'x\n' >"$work/tree/a/b/file"

# Each program under strace -f, each process's calls in a file of their own.
trace() {
  local name=$1
  shift
  strace -ff -qq -X verbose -o "$work/$name" -- "$@" >/dev/null 2>&1 || true
}
trace ls ls -la /usr/bin /proc/self
trace sh sh -c true
trace python3 python3 -c pass
trace ip-addr ip addr
trace ip-route ip route
trace ss ss -a
trace tar tar -C "$work/tree" -cf "$work/archive.tar" a
trace tar-x tar -C "$work/tree" -tf "$work/archive.tar"
trace stat stat /
trace df df /
trace find find "$work/tree"
trace cp cp -r "$work/tree/a" "$work/copy"

echo "== ordinary programs (ls, sh, python3, ip, ss, tar, stat, df, find, cp)"
"$measure" "$library" "$work"/ls.* "$work"/sh.* "$work"/python3.* \
  "$work"/ip-addr.* "$work"/ip-route.* "$work"/ss.* "$work"/tar.* "$work"/tar-x.* \
  "$work"/stat.* "$work"/df.* "$work"/find.* "$work"/cp.*

trace calls "$calls"
echo
echo "== the peer program's calls"
"$measure" "$library" "$work"/calls.*
