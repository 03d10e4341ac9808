#!/usr/bin/env bash
# Milliseconds from the client's start to its first frame on the screen, the way a machine without a
# graphics card draws it (as bench/render_fps.sh: Xvfb, llvmpipe with two threads, two cores).
#
#   bench/first_frame.sh [--binary FILE] [--scene NAME] [--runs R] [--cores LIST]
#
# Each run stamps the wall clock just before the client's process starts (exec), and the client's
# --bench-frames line says when its first frame was presented and finished; the script prints each run
# and the median. The default scene is the main menu, on a fresh data folder each run.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/client_run.sh

binary=build-release/roadcrew
scene=MainMenu
runs=5
cores=0,1
while [ $# -gt 0 ]; do
  case "$1" in
    --binary) binary=$2; shift 2 ;;
    --scene) scene=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    -h|--help) sed -n 2,9p "$0"; exit 0 ;;
    *) echo "first_frame: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
done
require_client first_frame "$binary"

results=()
for ((r = 1; r <= runs; r++)); do
  data=$(mktemp -d)
  out=$(run_client "$cores" sh -c 'echo "started_at=$(date +%s.%N)"; exec "$@"' sh \
          "$binary" --data-dir "$data" --scene "$scene" --bench-frames 1 2>/dev/null || true)
  rm -rf "$data"
  start=$(sed -n 's/^started_at=//p' <<<"$out")
  shown=$(sed -n 's/.*first_frame_at=\([0-9.]*\).*/\1/p' <<<"$out")
  [ -n "$start" ] && [ -n "$shown" ] || { echo "first_frame: the client printed no figure (run $r)" >&2; exit 1; }
  ms=$(awk -v a="$start" -v b="$shown" 'BEGIN { printf "%.1f", (b - a) * 1000 }')
  echo "first_frame_ms=$ms"
  results+=("$ms")
done
echo "scene=\"$scene\" runs=$runs renderer=llvmpipe cores=$cores median_first_frame_ms=$(median "${results[@]}")"
