#!/usr/bin/env bash
# The debug panel in tarn-play under a virtual display (xvfb-run): --debug-panel shows over the
# game in screenshots, watching changes nothing the game does (the trace is a headless run's),
# and --debug-select refuses an object the scene does not have. Skipped (77) without xvfb-run.
set -u
play="$1"
repo="$2"
source "$(cd "$(dirname "$0")" && pwd)/window_lib.sh"

# Without a display the message names the option as given.
for option in --debug-panel "--debug-select Ball"; do
  # shellcheck disable=SC2086  # the option and its value are two words
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$play" --content "$repo/content" $option \
    --frames 1 --data-dir "$work/d0" >/dev/null 2>"$work/err.txt"
  rc=$?
  [ "$rc" -eq 2 ] || fail "$option without a display exited $rc"
  grep -qF -- "${option%% *}: no display" "$work/err.txt" || fail "$option: $(cat "$work/err.txt")"
done

need_xvfb "the debug panel tests"
args=(--content "$repo/content" --scene Sandbox --input "$repo/content/input/Sandbox.jsonl"
  --frames 60 --dt 0.016666666666666666 --screen 540x960)

"$play" "${args[@]}" --headless --data-dir "$work/d1" --trace "$work/headless.jsonl" >/dev/null 2>&1 \
  || fail "headless Sandbox run failed"
xvfb "$play" "${args[@]}" --window --data-dir "$work/d2" --screenshot "$work/plain.png" \
  >"$work/out.txt" 2>&1 || fail "window run failed: $(cat "$work/out.txt")"
xvfb "$play" "${args[@]}" --debug-select Ball --data-dir "$work/d3" --screenshot "$work/debug-panel.png" \
  --trace "$work/with-panel.jsonl" >"$work/out.txt" 2>&1 || fail "debug panel run failed: $(cat "$work/out.txt")"
[ -s "$work/plain.png" ] && [ -s "$work/debug-panel.png" ] || fail "no screenshots"
cmp -s "$work/plain.png" "$work/debug-panel.png" && fail "the debug panel does not show in the screenshot"
cmp -s "$work/headless.jsonl" "$work/with-panel.jsonl" || fail "the run with the debug panel traced differently"

xvfb "$play" --content "$repo/content" --scene Sandbox --debug-select Nobody/Here --frames 1 \
  --data-dir "$work/d4" >/dev/null 2>"$work/err.txt"
rc=$?
[ "$rc" -eq 2 ] || fail "--debug-select of a missing object exited $rc"
grep -qF -- '--debug-select: no object "Nobody/Here" in the scene "Sandbox"' "$work/err.txt" \
  || fail "--debug-select: $(cat "$work/err.txt")"

[ "$failures" -eq 0 ] && echo "debug panel tests passed"
[ "$failures" -eq 0 ]
