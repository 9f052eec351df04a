#!/usr/bin/env bash
# golfhost load --window --external on the X display: the main window and the external
# display's second window are both open, and what each shows is written as a picture of its
# own size with something drawn in it (a blank or undefined buffer compresses to almost nothing).
# usage: windows_show_the_hole.sh GOLFHOST OUT_DIR
set -uo pipefail
host="$1" out="$2"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/png_size.sh"
rm -rf "$out"
mkdir -p "$out"
timeout 60 "$host" load --hole assets://TargetRange/Sample/Hole01.zip --window --external 640x360 \
  --max-frames 5 --window-shots "$out" >"$out/stdout" 2>"$out/stderr"
code=$?
fail() {
  echo "FAIL: $*"
  cat "$out/stdout"
  grep -v '^\[Info\]' "$out/stderr" | head -n 40
  exit 1
}
[[ $code -eq 0 ]] || fail "golfhost load exited with $code"
grep -qx finished "$out/stdout" || fail "the hole did not load"
for pair in window.png:1280x720 external-window.png:640x360; do
  file="${pair%%:*}" size="${pair##*:}"
  [[ "$(png_size "$out/$file")" == "$size" ]] || fail "$file is not a $size PNG (got '$(png_size "$out/$file")')"
  bytes=$(stat -c %s "$out/$file")
  (( bytes > 20000 )) || fail "$file holds almost nothing ($bytes bytes)"
done
echo "ok: both windows show the hole"
