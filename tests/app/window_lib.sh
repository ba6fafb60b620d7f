# Sourced by the window tests of tarn-play, which run it under a virtual display (xvfb-run,
# Mesa's software OpenGL). Sets `work` (a folder removed at exit), `fail` (counts a failure)
# and `xvfb` (runs a command on a virtual display big enough for a portrait game screen).

# Under the sanitizers, Mesa's software driver and SDL's D-Bus keep allocations that
# LeakSanitizer reports from modules already unloaded, with no frame to suppress them by; our
# own code's leaks are caught by the headless tests of the same code.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Without xvfb-run, ends the test as skipped (77), or failed when a check before failed.
# $1 names what did not run.
need_xvfb() {
  command -v xvfb-run >/dev/null 2>&1 && return 0
  echo "SKIPPED: xvfb-run is not installed (scripts/setup installs it); $1 did not run"
  [ "$failures" -eq 0 ] || exit 1
  exit 77
}
# The authorization file is ours: left to make its own, xvfb-run puts it in a folder of
# /tmp whose removal at its exit can fail under a busy parallel run, and then exits 5
# whatever the command did.
xauthority="$work/Xauthority"
touch "$xauthority"
xvfb() { xvfb-run -a -f "$xauthority" -s "-screen 0 1280x2000x24" "$@"; }
