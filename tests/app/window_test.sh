#!/usr/bin/env bash
# Window checks of tarn-play under a virtual display (xvfb-run, Mesa's software OpenGL): the
# red cube scene's screenshot, the window closing with status 0, and a window run tracing
# what a headless run traces. Without xvfb-run only the checks that need no display run, and
# the test reports itself skipped (exit 77).
set -u
play="$1"
repo="$2"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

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
"$play" --headless --screenshot "$work/x.png" >/dev/null 2>"$work/err.txt"
rc=$?
[ "$rc" -eq 2 ] || fail "--headless --screenshot exited $rc"
grep -qF -- "--screenshot" "$work/err.txt" || fail "--headless --screenshot: $(cat "$work/err.txt")"

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIPPED: xvfb-run is not installed (scripts/setup installs it); the window tests did not run"
  [ "$failures" -eq 0 ] || exit 1
  exit 77
fi
xvfb() { xvfb-run -a -s "-screen 0 1280x2000x24" "$@"; }

# 2. The red cube: the centre is the cube's red, the corners the camera's clear colour (blue),
#    the sphere hidden behind the cube does not show, and the OBJ tile above it faces the camera.
for size in 1080x1920 360x640; do
  xvfb "$play" --content "$here/window" --scene RedCube --window --frames 3 --screen "$size" \
    --screenshot "$work/red.png" --data-dir "$work/d1" >"$work/out.txt" 2>&1
  rc=$?
  [ "$rc" -eq 0 ] || fail "red cube run ($size) exited $rc: $(cat "$work/out.txt")"
  python3 - "$work/red.png" "$size" <<'PY' || fail "red cube screenshot ($size)"
import struct, sys, zlib

def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour = header[:4]
    assert depth == 8 and colour in (2, 6), header
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind == 1: line[x] = (line[x] + a) & 255
            elif kind == 2: line[x] = (line[x] + b) & 255
            elif kind == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    return width, height, lambda x, y: tuple(rows[y][x * channels:x * channels + 3])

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

# 3. Closing the window ends the run with status 0 and the usual summary. SDL turns SIGTERM
#    into the same quit event a click on the close button makes.
# --frames only bounds a failure to close: the run must end well before it.
xvfb-run -a -s "-screen 0 1280x2000x24" "$play" --content "$here/window" --scene RedCube --window \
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
grep -q "^tarn-play: ran [0-9]* frames" "$work/close.txt" || fail "closing the window: $(cat "$work/close.txt")"
grep -q "^tarn-play: ran 1000000 frames" "$work/close.txt" && fail "the window did not close"

# 4. Drawing changes nothing the game does: with a fixed --dt a window run of the Sandbox and
#    its input traces exactly what a headless run traces.
args=(--content "$repo/content" --scene Sandbox --input "$repo/content/input/Sandbox.jsonl"
  --frames 120 --dt 0.016666666666666666)
"$play" "${args[@]}" --headless --data-dir "$work/d3" --trace "$work/headless.jsonl" >/dev/null 2>&1 \
  || fail "headless Sandbox run failed"
xvfb "$play" "${args[@]}" --window --data-dir "$work/d4" --trace "$work/window.jsonl" >/dev/null 2>&1 \
  || fail "window Sandbox run failed"
cmp -s "$work/headless.jsonl" "$work/window.jsonl" || fail "the window run traced differently"

[ "$failures" -eq 0 ] && echo "window tests passed"
[ "$failures" -eq 0 ]
