#!/usr/bin/env bash
# Builds the fuzz targets and runs each for a set time or number of inputs, then says per target what ran:
# inputs, inputs a second, coverage, corpus and findings. docs/fuzzing.md gives the figures it printed.
#
#   fuzz/run_all.sh [--time SECONDS] [--runs N] [--workers N] [--cores LIST] [--build DIR] [TARGET...]
#
# TARGET is a name such as game_run or store_values (default: every fuzz/*_fuzz.cpp). --runs N runs each
# worker to N inputs (-runs), --time bounds each target's wall time (-max_total_time); given both, the
# first reached ends it. Each target runs --workers processes at a time (default 1) under nice -n 10,
# on the cores --cores names (taskset -c LIST; default any). The working corpus of a target grows in
# DIR/corpus-run/TARGET and seeds its next run; findings go to DIR/artifacts/TARGET/, each job's output
# to DIR/logs/TARGET/START/ (START the run's start, UTC), so runs of one target may overlap.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

time=0
runs=0
workers=1
build=build-fuzz
cores=
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) time=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --workers) workers=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    -*) echo "run_all.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("${1%_fuzz}"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do t=$(basename "$f" .cpp); targets+=("${t%_fuzz}"); done
fi
if [ "$time" = 0 ] && [ "$runs" = 0 ]; then
  echo "run_all.sh: give --time SECONDS or --runs N (or both)" >&2
  exit 2
fi
for t in "${targets[@]}"; do
  [ -f "fuzz/${t}_fuzz.cpp" ] || { echo "run_all.sh: no target fuzz/${t}_fuzz.cpp" >&2; exit 2; }
done

if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROADCREW_FUZZ=ON \
    -DROADCREW_CLIENT=OFF -DROADCREW_BENCH=OFF >/dev/null
fi
names=()
for t in "${targets[@]}"; do names+=("${t}_fuzz"); done
nice -n 10 cmake --build "$build" -j "${ROADCREW_JOBS:-4}" --target "${names[@]}" >/dev/null

# The seeds of a target: its folder in fuzz/corpus; the content targets take the game's own files too.
seeds() {
  case "$1" in
    game_run)
      fuzz/make_corpus.sh "$build/seeds-game_run" >/dev/null
      echo "$build/seeds-game_run" ;;
    scene_loader) echo tests/fixtures/scenefile/content/scenes ;;
    recording_reader) echo fuzz/corpus/recording ;;
    *) echo "fuzz/corpus/$1" ;;
  esac
}
# Inputs that take seconds are a hang; the game-level targets play frames per input.
timeout_of() { case "$1" in game_run|store_values) echo 20 ;; *) echo 10 ;; esac; }

# Without allocation stacks: recording one for every allocation of a game-level input costs a tenth of its
# time, and a finding replayed by hand (plain ASAN_OPTIONS) shows them.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:malloc_context_size=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
machine="$(nproc) CPUs, $(awk '/MemTotal/ {printf "%.0f GB", $2 / 1048576}' /proc/meminfo)"
printf '%s, load %s, %s; %d worker(s) a target\n' "$machine" "$(cut -d' ' -f1-3 /proc/loadavg)" "$(date -u +%F)" "$workers"
printf '%-22s %12s %9s %9s %8s %9s %8s\n' target inputs inputs/s "cov" corpus "peak MB" findings
status=0
for t in "${targets[@]}"; do
  corpus="$build/corpus-run/$t" artifacts="$build/artifacts/$t" logs="$build/logs/$t/$(date -u +%Y%m%d-%H%M%S)"
  mkdir -p "$corpus" "$artifacts" "$logs"
  dict=()
  [ -f "fuzz/$t.dict" ] && dict=(-dict="$root/fuzz/$t.dict")
  limits=()
  [ "$time" != 0 ] && limits+=(-max_total_time="$time")
  [ "$runs" != 0 ] && limits+=(-runs="$runs")
  from=$(seeds "$t")
  pin=()
  [ -n "$cores" ] && pin=(taskset -c "$cores")
  before=$(find "$artifacts" -type f | wc -l)
  start=$(date +%s.%N)
  # libFuzzer writes each job's output to fuzz-N.log in the folder it runs in.
  # -entropic=0: the entropic schedule weighs every feature an input hits, and the targets that build
  # scenes hit a hundred thousand; it took half the time of a game_run input.
  (cd "$logs" && "${pin[@]}" nice -n 10 "$root/$build/fuzz/${t}_fuzz" -jobs="$workers" -workers="$workers" \
      "${limits[@]}" -entropic=0 -timeout="$(timeout_of "$t")" -rss_limit_mb=2048 -print_final_stats=1 "${dict[@]}" \
      -artifact_prefix="$root/$artifacts/" "$root/$corpus" "$root/$from" >/dev/null 2>&1) || true
  wall=$(echo "$(date +%s.%N) - $start" | bc)
  inputs=$(cat "$logs"/*.log | awk '/stat::number_of_executed_units/ {n += $2} END {print n + 0}')
  peak=$(cat "$logs"/*.log | awk '/stat::peak_rss_mb/ {if ($2 > m) m = $2} END {print m + 0}')
  # The highest edge count any job reached (the jobs share the corpus, so they end near each other).
  cov=$(cat "$logs"/*.log | grep -o 'cov: [0-9]*' | awk '{if ($2 > m) m = $2} END {print m + 0}')
  found=$(( $(find "$artifacts" -type f | wc -l) - before ))
  rate=$(echo "$inputs / $wall" | bc)
  printf '%-22s %12s %9s %9s %8s %9s %8s\n' "$t" "$inputs" "$rate" "$cov" "$(ls "$corpus" | wc -l)" "$peak" "$found"
  [ "$found" = 0 ] || status=1
done
printf 'load at the end %s, %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)" "$(date -u '+%F %H:%M')"
[ $status = 0 ] || echo "findings are in $build/artifacts/TARGET/; replay one with $build/fuzz/TARGET_fuzz FILE"
exit $status
