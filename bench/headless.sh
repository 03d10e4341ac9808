#!/usr/bin/env bash
# The headless game's figures, by timed runs of the release binary on one core:
#   - the whole campaign (63 levels) played by the built-in player: wall and user seconds;
#   - one short level from a cold start (parking jam level 0, a fresh data folder each run): the median
#     wall milliseconds of R runs;
#   - a soak: the campaign played N times in one process (--repeat), the memory at each round's start
#     and end, and the growth from the end of the first round (once every level has been seen) to the end.
#
#   bench/headless.sh [--binary FILE] [--core C] [--runs R] [--rounds N]
#
# Build first: cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release && ninja -C build-release roadcrew
set -euo pipefail
cd "$(dirname "$0")/.."
binary=build-release/roadcrew core=2 runs=20 rounds=5
while [ $# -gt 0 ]; do
  case "$1" in
    --binary) binary=$2; shift 2 ;;
    --core) core=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    *) echo "headless.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -x "$binary" ] || { echo "headless.sh: no binary at $binary (build it first)" >&2; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
pin=(taskset -c "$core")

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), pinned to core $core"
/usr/bin/time -f "campaign: wall=%e s user=%U s maxrss=%M kB" "${pin[@]}" "$binary" --headless --autoplay --campaign \
  --data-dir "$tmp/campaign" > "$tmp/campaign.out" 2> "$tmp/campaign.time"
tail -1 "$tmp/campaign.out"
grep '^campaign:' "$tmp/campaign.time"

for i in $(seq "$runs"); do
  rm -rf "$tmp/cold"
  start=$(date +%s%N)
  "${pin[@]}" "$binary" --headless --autoplay --mode 2 --level 0 --data-dir "$tmp/cold" > /dev/null 2>&1
  echo $(( ($(date +%s%N) - start) / 1000000 ))
done | sort -n | awk -v runs="$runs" '{ v[NR] = $1 } END { printf "cold start, parking jam level 0: median %d ms of %d runs (best %d, worst %d)\n", v[int((NR + 1) / 2)], runs, v[1], v[NR] }'

"${pin[@]}" "$binary" --headless --autoplay --campaign --repeat "$rounds" --data-dir "$tmp/soak" > "$tmp/soak.out" 2>&1
grep '^round' "$tmp/soak.out"
tail -1 "$tmp/soak.out"
awk '/^round 1 of .* at its end/ { first = $5; firstHeap = $14 } /at its end/ { last = $5; lastHeap = $14 }
     END { printf "soak: %+d kB (%+.2f %%) from the end of round 1 to the end of the last; the heap in use %+d kB (%+.2f %%)\n",
                  last - first, 100 * (last - first) / first, lastHeap - firstHeap, 100 * (lastHeap - firstHeap) / firstHeap }' \
  "$tmp/soak.out"
