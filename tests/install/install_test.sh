#!/usr/bin/env bash
# The game installed as a Linux game is: `cmake --install BUILD --prefix P` into a fresh prefix, checked
# as the desktop checks it, and the installed binary run from another folder, with no content of the
# checkout it can reach, winning a level of each mode.
#
#   tests/install/install_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

prefix=$tmp/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
id=org.roadcrew.Roadcrew
game=$prefix/bin/roadcrew
for file in bin/roadcrew share/roadcrew/scenes/Boot.json share/applications/$id.desktop \
            share/metainfo/$id.metainfo.xml share/man/man6/roadcrew.6 \
            share/icons/hicolor/48x48/apps/$id.png share/icons/hicolor/128x128/apps/$id.png \
            share/icons/hicolor/256x256/apps/$id.png; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
  fail "the metainfo does not validate: $(appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml")"
grep -q '<screenshot type="default">' "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metainfo shows no screenshot"
# The manual page carries every option --help lists.
for option in $("$game" --help | grep -o -- '^  --[a-z-]*'); do
  grep -q -- "${option//-/\\\\-}" "$prefix/share/man/man6/roadcrew.6" || fail "roadcrew.6 does not say $option"
done

# Another folder, nothing pointing at the checkout: the content is the prefix's.
mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"
unset ROADCREW_CONTENT_DIR DISPLAY WAYLAND_DISPLAY
pids=()
for mode in 0 1 2 4; do
  "$game" --headless --autoplay --mode $mode --level 0 --data-dir "$tmp/data$mode" >"$tmp/out$mode" 2>"$tmp/err$mode" &
  pids+=($!)
done
for i in 0 1 2 3; do
  mode=$(echo 0 1 2 4 | cut -d' ' -f$((i + 1)))
  wait "${pids[$i]}" || fail "mode $mode level 0 was not won: $(cat "$tmp/out$mode" "$tmp/err$mode")"
  grep -q "^result: won mode=$mode level=0 .* saved=yes" "$tmp/out$mode" || fail "mode $mode: $(cat "$tmp/out$mode")"
done

# The prefix moved: the binary follows its content. Its content gone: said, not taken from elsewhere.
mv "$prefix" "$tmp/moved"
"$tmp/moved/bin/roadcrew" --headless --scene Boot --seconds 1 --data-dir "$tmp/data-moved" >/dev/null 2>&1 ||
  fail "a moved prefix does not find its content"
mv "$tmp/moved/share/roadcrew" "$tmp/kept-content"
set +e
said=$("$tmp/moved/bin/roadcrew" --headless --autoplay --mode 0 --level 0 --data-dir "$tmp/data-gone" 2>&1)
status=$?
set -e
[ $status -eq 2 ] || fail "without its content the game ended with $status, not 2: $said"
[[ $said == "roadcrew: no content found"* ]] || fail "without its content the game says: $said"
# ROADCREW_CONTENT_DIR names a content folder wherever it is.
ROADCREW_CONTENT_DIR=$tmp/kept-content "$tmp/moved/bin/roadcrew" --headless --autoplay --mode 2 --level 0 \
  --data-dir "$tmp/data-env" >/dev/null 2>&1 || fail "ROADCREW_CONTENT_DIR is not read"
echo "install test: passed"
