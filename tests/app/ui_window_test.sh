#!/usr/bin/env bash
# The UI drawn in the window, checked on tarn-play's screenshot under a virtual display
# (xvfb-run, Mesa's software OpenGL): a half-filled red bar shows red where it is filled and
# the clear colour where not, a quarter radial fill only its quarter, a textured strip its
# texture, a half-transparent badge blends over the 3D cube behind it, and a label's
# rectangle holds text while a rectangle beside it stays clear. Reports itself skipped
# (exit 77) without xvfb-run.
set -u
play="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/window_lib.sh"
need_xvfb "the UI window test"

xvfb "$play" --content "$here/ui" --scene Hud --window \
  --frames 3 --screen 360x640 --screenshot "$work/hud.png" --data-dir "$work/d" \
  >"$work/out.txt" 2>&1
rc=$?
if [ "$rc" -ne 0 ]; then
  echo "FAIL: the UI run exited $rc: $(cat "$work/out.txt")"
  exit 1
fi
grep -q "errors logged: 0" "$work/out.txt" || { echo "FAIL: $(cat "$work/out.txt")"; exit 1; }

python3 - "$work/hud.png" "$here" <<'PY'
import sys
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, sys.argv[2])
from read_png import read_png

w, h, top_down = read_png(sys.argv[1])
# Game pixels: origin bottom-left, as the UI places things.
def pixel(x, y): return top_down(x, h - 1 - y)
assert (w, h) == (360, 640), (w, h)
background = (0, 0, 128)
def near(p, q): return all(abs(a - b) <= 2 for a, b in zip(p, q))
failures = []
def expect(ok, what):
    if not ok: failures.append(what)

# The canvas is authored at 360 x 640, so its units are pixels; elements sit around the centre.
# Bar: 200 x 40 at (180, 420) filled halfway from the left: x 80-280, y 400-440.
for x, y in [(85, 405), (130, 420), (175, 435)]:
    expect(near(pixel(x, y), (255, 0, 0)), f"filled bar at {(x, y)}: {pixel(x, y)}")
for x, y in [(185, 405), (230, 420), (275, 435), (130, 395), (130, 445)]:
    expect(near(pixel(x, y), background), f"past the bar's fill at {(x, y)}: {pixel(x, y)}")
# Dial: 100 x 100 at (180, 200), a quarter from the bottom clockwise: the lower-left quarter.
expect(near(pixel(155, 175), (0, 255, 0)), f"dial's quarter: {pixel(155, 175)}")
for x, y in [(205, 175), (205, 225), (155, 225)]:
    expect(near(pixel(x, y), background), f"dial outside its quarter at {(x, y)}: {pixel(x, y)}")

# Strip: 200 x 40 at (180, 70) showing Split.png, magenta on its left half, cyan on its right.
# Stretched once, not tiled: its ends do not blend with the opposite texel.
for x, want in [(82, (255, 0, 255)), (130, (255, 0, 255)), (230, (0, 255, 255)), (278, (0, 255, 255))]:
    expect(near(pixel(x, 70), want), f"the strip at x {x}: {pixel(x, 70)}")
# Badge: 20 x 20 of half-transparent amber at the centre, blended over the cube's lit face.
face = pixel(160, 320)
expect(not near(face, background), f"the cube under the UI is not drawn: {face}")
want = tuple((a + b) / 2 for a, b in zip(face, (255, 204, 0)))
got = pixel(180, 320)
expect(all(abs(a - b) <= 3 for a, b in zip(got, want)), f"the badge over the cube: {got}, not {want}")

def lit(x0, y0, x1, y1):
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if not near(pixel(x, y), background))

# Label: 240 x 60 at (180, 540): x 60-300, y 510-570; beside it, the same size lower down.
label = lit(60, 510, 300, 570)
expect(label > 300, f"the label's rectangle holds {label} text pixels")
beside = lit(60, 440, 300, 500)
expect(beside == 0, f"the rectangle beside the label holds {beside} non-background pixels")
# The text is centred: about as much of it left of the middle as right of it.
left, right = lit(60, 510, 180, 570), lit(180, 510, 300, 570)
expect(abs(left - right) < 0.35 * label, f"the label is not centred: {left} left, {right} right")

if failures:
    print("\n".join("FAIL: " + f for f in failures))
    sys.exit(1)
PY
[ $? -eq 0 ] || exit 1
echo "UI window test passed"
