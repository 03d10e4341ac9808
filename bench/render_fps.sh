#!/usr/bin/env bash
# Frames per second of the desktop client drawing a scene, the way a machine without a graphics card
# draws it: a 1280x720 window (720x1280 once a portrait mode turns it) on a virtual display (Xvfb), Mesa's
# software rasterizer (llvmpipe) with two threads, the whole process pinned to two cores.
#
#   bench/render_fps.sh [--binary FILE] [--scene NAME | --mode M --level L] [--seconds S] [--quality Q|all]
#                       [--runs R] [--play] [--cores LIST]
#
# --mode and --level open that level of the game as `roadcrew --mode M --level L` does, instead of a scene;
# with --play the built-in player plays it meanwhile, so the frames are those of the level in play.
# --cores picks the two cores to pin to (default 0,1).
# S seconds of the scene's game time are drawn (60 frames a second of it, on the simulated clock, as fast
# as the machine can), R times for each quality level asked for; each run prints the client's own line,
# "fps=X frames=N seconds=T quality=Q", and the script ends with the median of each level.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/client_run.sh

binary=build-release/roadcrew
scene=LevelFlowDemo
mode=
level=
seconds=20
quality=all
runs=3
play=()
cores=0,1
while [ $# -gt 0 ]; do
  case "$1" in
    --binary) binary=$2; shift 2 ;;
    --scene) scene=$2; shift 2 ;;
    --mode) mode=$2; shift 2 ;;
    --level) level=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --quality) quality=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --play) play=(--autoplay); shift ;;
    --cores) cores=$2; shift 2 ;;
    -h|--help) sed -n 2,15p "$0"; exit 0 ;;
    *) echo "render_fps: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
done
require_client render_fps "$binary"

if [ -n "$mode$level" ]; then
  [ -n "$mode" ] && [ -n "$level" ] || { echo "render_fps: --mode and --level go together" >&2; exit 2; }
  what=(--mode "$mode" --level "$level")
  scene="mode $mode level $level"
else
  what=(--scene "$scene")
fi
frames=$(awk -v s="$seconds" 'BEGIN { f = int(s * 60 + 0.5); print (f > 0 ? f : 1) }')
levels=$([ "$quality" = all ] && echo "0 1 2 3" || echo "$quality")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

summary=()
for q in $levels; do
  results=()
  for ((r = 1; r <= runs; r++)); do
    line=$(run_client "$cores" "$binary" --data-dir "$data" "${what[@]}" "${play[@]}" --quality "$q" \
             --bench-frames "$frames" | grep '^fps=' || true)
    [ -n "$line" ] || { echo "render_fps: the client printed no figure (quality $q, run $r)" >&2; exit 1; }
    echo "$line"
    results+=("$(sed 's/^fps=\([0-9.]*\).*/\1/' <<<"$line")")
  done
  summary+=("quality=$q median_fps=$(median "${results[@]}")")
done
echo "scene=\"$scene\" window=1280x720 frames=$frames runs=$runs renderer=llvmpipe cores=$cores${play:+ played}"
printf '%s\n' "${summary[@]}"
