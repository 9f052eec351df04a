#!/usr/bin/env bash
# golfhost run --window --show-input on the X display: xdotool moves, clicks, scrolls and types
# in the window, and each call golfhost makes to the component must show on stderr, in the
# window's pixels from the bottom-left corner. Esc closes the window and ends the run.
# usage: mouse_in_window.sh GOLFHOST SCRIPT OUT_DIR
set -uo pipefail
host="$1" script="$2" out="$3"
source "$(cd "$(dirname "$0")" && pwd)/png_size.sh"
rm -rf "$out"
mkdir -p "$out"
fail() {
  echo "FAIL: $*"
  echo "--- golfhost stderr (input lines) ---"
  grep -m 40 'input:\|golfhost:' "$out/stderr" || true
  kill "$pid" 2>/dev/null || true
  exit 1
}
cd "$out"
timeout 25 "$host" run "$script" --window --show-input --data "$out/data" >"$out/stdout" 2>"$out/stderr" &
pid=$!

window=$(timeout 15 xdotool search --sync --onlyvisible --name '^golfhost ' 2>/dev/null | head -n 1)
[[ -n "$window" ]] || fail "no golfhost window appeared"
# The script's wait has passed once the component is ready and the window shows frames.
for _ in $(seq 300); do
  grep -q UnityInterfaceReady "$out/stdout" && break
  kill -0 "$pid" 2>/dev/null || fail "golfhost ended early"
  sleep 0.05
done
grep -q UnityInterfaceReady "$out/stdout" || fail "the component never became ready"

# Each step waits for its own line, so events are never merged or raced.
expect() {
  for _ in $(seq 100); do
    grep -qF "$1" "$out/stderr" && return 0
    sleep 0.05
  done
  fail "no line '$1'"
}
xdotool mousemove --window "$window" 100 20
expect "golfhost: input: talvik_mouse_move(100, 700)"
xdotool mousedown 1
expect "golfhost: input: talvik_mouse_button(0, 1)"
xdotool mousemove --window "$window" 400 300
expect "golfhost: input: talvik_mouse_move(400, 420)"
xdotool mouseup 1
expect "golfhost: input: talvik_mouse_button(0, 0)"
xdotool click 3
expect "golfhost: input: talvik_mouse_button(1, 0)"
xdotool click 5
expect "golfhost: input: talvik_mouse_scroll(0, -1)"
xdotool key --window "$window" w
expect "golfhost: input: talvik_key_event(17, 0)"
xdotool keydown --window "$window" alt
expect "golfhost: input: talvik_key_event(18, 1)"
xdotool keyup --window "$window" alt
expect "golfhost: input: talvik_key_event(18, 0)"
xdotool key --window "$window" Escape

wait "$pid"
code=$?
[[ $code -eq 0 ]] || fail "golfhost exited with $code after Esc"
grep -q '\[Error\]' "$out/stderr" && fail "the component logged an error"
[[ "$(png_size "$out/first-scene-window.png")" == 1280x720 ]] || fail "no 1280x720 picture of the window"
echo "ok: the window's mouse and keys reached the component"
