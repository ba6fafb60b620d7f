#!/usr/bin/env bash
# Window checks of tarn-play under a virtual display (xvfb-run, Mesa's software OpenGL): the
# red cube scene's screenshot, the window closing with status 0, a window run tracing what a
# headless run traces, and a window's recording replaying to its trace. Without xvfb-run only
# the checks that need no display run, and the test reports itself skipped (exit 77).
set -u
play="$1"
repo="$2"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/window_lib.sh"

# 1. Without a display, --window and --screenshot refuse to run (exit 2) and say why;
#    with --headless they are bad options.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$play" --content "$here/window" --window \
  --frames 1 --data-dir "$work/d0" >/dev/null 2>"$work/err.txt"
rc=$?
[ "$rc" -eq 2 ] || fail "--window without a display exited $rc"
grep -qF -- "--window: no display to open a window on" "$work/err.txt" || fail "--window: $(cat "$work/err.txt")"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$play" --content "$here/window" \
  --screenshot "$work/none.png" --frames 1 --data-dir "$work/d0" >/dev/null 2>"$work/err.txt"
rc=$?
[ "$rc" -eq 2 ] || fail "--screenshot without a display exited $rc"
[ -e "$work/none.png" ] && fail "a run that did not start left its screenshot file"
"$play" --headless --screenshot "$work/x.png" >/dev/null 2>"$work/err.txt"
rc=$?
[ "$rc" -eq 2 ] || fail "--headless --screenshot exited $rc"
grep -qF -- "--screenshot" "$work/err.txt" || fail "--headless --screenshot: $(cat "$work/err.txt")"

need_xvfb "the window tests"

# 2. The red cube: the centre is the cube's red, the corners the camera's clear colour (blue),
#    the sphere hidden behind the cube does not show, and the OBJ tile above it faces the camera.
for size in 1080x1920 360x640; do
  xvfb "$play" --content "$here/window" --scene RedCube --window --frames 3 --screen "$size" \
    --screenshot "$work/red.png" --data-dir "$work/d1" >"$work/out.txt" 2>&1
  rc=$?
  [ "$rc" -eq 0 ] || fail "red cube run ($size) exited $rc: $(cat "$work/out.txt")"
  python3 - "$work/red.png" "$size" "$here" <<'PY' || fail "red cube screenshot ($size)"
import sys
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, sys.argv[3])
from read_png import read_png

w, h, pixel = read_png(sys.argv[1])
want_w, want_h = map(int, sys.argv[2].split("x"))
assert (w, h) == (want_w, want_h), (w, h)
centre = pixel(w // 2, h // 2)
assert centre[0] > 200 and centre[1] < 40 and centre[2] < 40, f"centre {centre}"
for x, y in [(0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)]:
    assert pixel(x, y) == (0, 0, 255), f"corner {(x, y)}: {pixel(x, y)}"
tile = pixel(w // 2, int(h * 0.22))
assert tile[1] > 150 and tile[0] < 40 and tile[2] < 40, f"tile {tile}"
PY
done

# A screenshot that cannot be written is a failure of the run, like a trace: exit 1, named.
xvfb "$play" --content "$here/window" --scene RedCube --window --frames 1 --screenshot /dev/full \
  --data-dir "$work/d1" >"$work/out.txt" 2>&1
rc=$?
[ "$rc" -eq 1 ] || fail "a screenshot onto a full device exited $rc"
grep -qF "tarn-play: cannot write the screenshot '/dev/full'" "$work/out.txt" \
  || fail "a screenshot onto a full device: $(cat "$work/out.txt")"

# 3. Closing the window ends the run with status 0 and the usual summary. SDL turns SIGTERM
#    into the same quit event a click on the close button makes.
# --frames only bounds a failure to close: the run must end well before it. xvfb-run itself,
# not the function, so that tarn-play is a child of the process signalled below.
xvfb-run -a -f "$xauthority" -s "-screen 0 1280x2000x24" "$play" --content "$here/window" \
  --scene RedCube --window \
  --frames 1000000 --data-dir "$work/d2" --trace "$work/close.jsonl" >"$work/close.txt" 2>&1 &
runner=$!
while kill -0 "$runner" 2>/dev/null && ! grep -q '"kind":"scene"' "$work/close.jsonl" 2>/dev/null; do
  sleep 0.1
done
# Signal tarn-play itself, not xvfb-run or the display server beside it.
if ! pkill -TERM -P "$runner" -x tarn-play; then
  fail "no tarn-play under xvfb-run to close"
  pkill -P "$runner"
fi
wait "$runner"
rc=$?
[ "$rc" -eq 0 ] || fail "closing the window: exited $rc: $(cat "$work/close.txt")"
grep -Eq "^tarn-play: ran [0-9]+ frames? " "$work/close.txt" || fail "closing the window: $(cat "$work/close.txt")"
grep -q "^tarn-play: ran 1000000 frames" "$work/close.txt" && fail "the window did not close"

# 4. Drawing changes nothing the game does: with a fixed --dt a window run of the Sandbox and
#    its input traces exactly what a headless run traces. The script drives the run: the
#    window's own pointer (which starts over the window) is not recorded beside it.
args=(--content "$repo/content" --scene Sandbox --input "$repo/content/input/Sandbox.jsonl"
  --frames 120 --dt 0.016666666666666666)
"$play" "${args[@]}" --headless --data-dir "$work/d3" --trace "$work/headless.jsonl" \
  --record "$work/headless-rec.jsonl" >/dev/null 2>&1 || fail "headless Sandbox run failed"
xvfb "$play" "${args[@]}" --window --data-dir "$work/d4" --trace "$work/window.jsonl" \
  --record "$work/window-rec.jsonl" >/dev/null 2>&1 || fail "window Sandbox run failed"
cmp -s "$work/headless.jsonl" "$work/window.jsonl" || fail "the window run traced differently"
cmp -s "$work/headless-rec.jsonl" "$work/window-rec.jsonl" \
  || fail "the window's own input was recorded beside the script's: $(diff "$work/headless-rec.jsonl" "$work/window-rec.jsonl" | head -3)"

# 5. A window run at the real frame times records them: its recording replays headless to the
#    same trace.
xvfb "$play" --content "$repo/content" --scene Sandbox --window --frames 120 --data-dir "$work/d5" \
  --record "$work/real.jsonl" --trace "$work/real-trace.jsonl" >"$work/out.txt" 2>&1 \
  || fail "window run at real frame times failed: $(cat "$work/out.txt")"
[ "$(grep -c '"kind":"time"' "$work/real.jsonl")" -eq 120 ] || fail "the window's recording lacks frame times"
"$play" --content "$repo/content" --scene Sandbox --headless --input "$work/real.jsonl" --frames 120 \
  --data-dir "$work/d6" --trace "$work/replay-trace.jsonl" >"$work/out.txt" 2>&1 \
  || fail "replaying the window's recording failed: $(cat "$work/out.txt")"
cmp -s "$work/real-trace.jsonl" "$work/replay-trace.jsonl" \
  || fail "the window's recording replayed to another trace"

[ "$failures" -eq 0 ] && echo "window tests passed"
[ "$failures" -eq 0 ]
