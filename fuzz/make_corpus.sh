#!/bin/sh
# Seeds a fuzz corpus folder (default build-fuzz/corpus, outside git) with every JSON file under content/,
# tests/fixtures/ and fuzz/corpus/game_run/ (inputs that once found a fault, kept as regression cases), each under a
# name of its own path so files of the same name do not overwrite each other.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-"$root/build-fuzz/corpus"}
mkdir -p "$out"
cd "$root"
find content tests/fixtures fuzz/corpus/game_run -name '*.json' | while read -r f; do
  cp "$f" "$out/$(printf '%s' "$f" | tr '/' '_')"
done
echo "$(ls "$out" | wc -l) files in $out"
