#!/usr/bin/env bash
# Installs a built tree into a throwaway prefix and plays the installed game for a few frames from
# an unrelated directory, through a link, as a desktop launcher would: headless, then drawing on the
# display-less driver. It must find the content installed beside it, not the source tree's.
# usage: tools/check-install.sh BUILD_DIR [CMAKE]
set -u
build=${1:?usage: check-install.sh BUILD_DIR [CMAKE]}
cmake=${2:-cmake}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
status=0
fail() {
  echo "check-install: $*"
  status=1
}

if ! "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  fail "cmake --install failed"
  exit 1
fi

icon=$prefix/share/icons/hicolor/256x256/apps/ironshift.png
desktop=$prefix/share/applications/ironshift.desktop
content=$prefix/share/ironshift/content
for file in "$prefix/bin/ironshift" "$content/project.json" "$content/assets.json" "$desktop" "$icon"; do
  [ -f "$file" ] || fail "missing ${file#"$prefix"/}"
done
[ -x "$prefix/bin/ironshift" ] || fail "bin/ironshift is not executable"
[ -d "$content/scenes" ] && [ -d "$content/templates" ] || fail "content lacks scenes/ or templates/"

# A PNG, 256 pixels square: the signature, then the IHDR width and height.
if [ -f "$icon" ]; then
  header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
  [ "${header:0:16}" = "89504e470d0a1a0a" ] || fail "the icon is not a PNG"
  [ "${header:32:16}" = "0000010000000100" ] || fail "the icon is not 256x256"
fi
if [ -f "$desktop" ]; then
  for line in "[Desktop Entry]" "Type=Application" "Exec=\"$prefix/bin/ironshift\"" "Icon=ironshift"; do
    grep -qxF "$line" "$desktop" || fail "the desktop entry lacks '$line'"
  done
fi

mkdir -p "$work/elsewhere" "$work/home"
ln -s "$prefix/bin/ironshift" "$work/elsewhere/play"
run() {
  (cd "$work/elsewhere" && HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
    ./play --headless --frames 5 --prefs "$work/prefs.db" --log "$work/debug.log")
}
if ! output=$(run 2>&1); then
  echo "$output"
  fail "the installed game did not run"
fi
grep -q "ran 5 frames headless" <<<"$output" || fail "the installed game did not report 5 frames: $output"

# And it draws: a few frames on the display-less driver, through ES as a phone would, to a picture.
if ! output=$(cd "$work/elsewhere" && HOME="$work/home" SDL_VIDEODRIVER=offscreen \
  ./play --gles --frames 3 --screenshot "$work/shot.png" --prefs "$work/prefs.db" --log "$work/debug.log" 2>&1); then
  echo "$output"
  fail "the installed game did not draw"
fi
[ -s "$work/shot.png" ] || fail "the installed game wrote no screenshot: $output"

# The same run on a spoilt copy of the installed content must fail naming it: proof that the game
# read the installed content and not the source tree's.
echo "{" >"$content/project.json"
if output=$(run 2>&1); then
  fail "the installed game ran on spoilt content; it is not reading $content"
fi
grep -qF "the content at $content could not be loaded" <<<"$output" ||
  fail "the installed game did not name its installed content: $output"

[ "$status" -eq 0 ] && echo "check-install: installed and ran from $work/elsewhere"
exit "$status"
