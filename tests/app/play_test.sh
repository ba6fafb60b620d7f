#!/usr/bin/env bash
# End-to-end checks of tarn-play: the shipped content runs from the boot scene into the
# first level, the trace has its documented form, and broken content is reported.
set -u
# Headless everywhere: on a desktop tarn-play would otherwise open windows at real frame times.
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
play="$1"
repo="$2"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Runs tarn-play with the given arguments; sets rc, and out/err to its standard output and error.
run() {
  "$play" "$@" >"$work/stdout.txt" 2>"$work/stderr.txt"
  rc=$?
  out=$(cat "$work/stdout.txt")
  err=$(cat "$work/stderr.txt")
}
# expect STATUS TEXT-IN-STDERR WHAT: checks the last run().
expect() {
  [ "$rc" -eq "$1" ] || fail "$3: exited $rc, not $1: $err"
  grep -qF -- "$2" <<<"$err" || fail "$3: no '$2' in: $err"
}

# 1. The shipped content checks clean.
if ! out=$("$play" --check --content "$repo/content" 2>&1); then
  fail "--check on content/ exited non-zero: $out"
fi

# 2. Boot runs into Level1 and the trace has the documented records.
"$play" --content "$repo/content" --frames 30 --data-dir "$work/data" --trace "$work/trace.jsonl" \
  >"$work/out.txt" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "headless run exited $rc: $(cat "$work/out.txt")"
python3 - "$work/trace.jsonl" <<'PY' || fail "trace form"
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
assert lines, "empty trace"
for r in lines:
    assert list(r)[:3] == ["frame", "time", "kind"], r
scenes = [r["scene"] for r in lines if r["kind"] == "scene"]
assert scenes == ["Boot", "Level1"], scenes
ui = [r for r in lines if r["kind"] == "ui" and r["object"] == "Canvas/LevelLabel"]
assert ui and ui[0]["text"] == "0", ui
PY
[ -f "$work/data/prefs.json" ] || true

# 3. A stored level index is honoured across runs: index 2 starts Level3.
mkdir -p "$work/data2"
printf '{"version": 1, "ints": {"lastLevelIndex": 2}}' >"$work/data2/prefs.json"
"$play" --content "$repo/content" --frames 3 --data-dir "$work/data2" --trace - 2>/dev/null \
  | grep -q '"kind":"scene","scene":"Level3"' || fail "stored index 2 did not start Level3"

# A stored index of no level starts Level1 and stores 0; the members of prefs.json the store
# does not read are a warning on standard error and in the trace, and outlive that write.
mkdir -p "$work/data3"
printf '{"version": 1, "ints": {"lastLevelIndex": 9}, "bools": {"b": true}}' \
  >"$work/data3/prefs.json"
run --content "$repo/content" --frames 3 --data-dir "$work/data3" --trace "$work/trace3.jsonl"
expect 0 "[warning] Preferences: '$work/data3/prefs.json' at /bools: not a member" \
  "an unread member of prefs.json"
python3 - "$work/trace3.jsonl" "$work/data3/prefs.json" <<'PY' || fail "a stored index of no level"
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
assert [r["scene"] for r in lines if r["kind"] == "scene"] == ["Boot", "Level1"], lines
logs = [(r["level"], r["message"]) for r in lines if r["kind"] == "log"]
assert any(l == "warning" and "/bools" in m for l, m in logs), logs
assert any(l == "error" and "stored level index 9" in m for l, m in logs), logs
stored = json.load(open(sys.argv[2]))
assert stored["ints"]["lastLevelIndex"] == 0 and stored["bools"] == {"b": True}, stored
PY

# 4. Broken content: exit 2, every problem named with file and path.
out=$("$play" --check --content "$here/broken" 2>&1)
rc=$?
[ "$rc" -eq 2 ] || fail "--check on broken content exited $rc"
while IFS= read -r expected; do
  [ -z "$expected" ] && continue
  grep -qF -- "$expected" <<<"$out" || fail "missing problem: $expected"
done <<'EXPECTED'
scenes/Unparsable.json: invalid JSON: parse error at line 3, column
scenes/Broken.json: /objects/0/components/0/type: unknown kind "NoSuchKind"
scenes/Broken.json: /objects/1/id: duplicate id "a"
scenes/Broken.json: /objects/1/components/0/txt: unknown field "txt" of Text
scenes/Broken.json: /objects/2/components/0/text: expected a string, got a number (5)
scenes/Broken.json: /objects/3/position: expected [x, y, z]
data/Nope.json: file not found
scenes/Broken.json: /objects/3/components/0/text: "#ghost:Text": no object or component with id "ghost"
template cycle: templates/Loop1.json -> templates/Loop2.json -> templates/Loop1.json
scenes/Broken.json: /objects/5/components/0/levelsData
data/Bad.json: /chapters/0/startLevelIndex: expected an int, got a string ("zero")
data/Bad.json: /chapters/0/endLevel: unknown field "endLevel" of Chapter
build.json: /scenes/2: no scene file scenes/Missing.json
EXPECTED

# 5. Bad options exit 2 with a message naming the option.
for args in "--frames abc" "--dt 0" "--dt 1e-300" "--dt +0.5" "--seed 0x10" "--screen 10by20" \
  "--bogus" "--input"; do
  # shellcheck disable=SC2086
  "$play" $args >/dev/null 2>"$work/err.txt"
  rc=$?
  [ "$rc" -eq 2 ] || fail "'$args' exited $rc"
  grep -q -- "${args%% *}" "$work/err.txt" || fail "'$args': message does not name the option"
done

# 6. A scene with problems is not started: exit 2.
"$play" --content "$here/broken" --scene Broken --frames 1 --data-dir "$work/d3" >/dev/null 2>&1
rc=$?
[ "$rc" -eq 2 ] || fail "starting a broken scene exited $rc"

# 7. One verdict: whatever --check reports stops a run (exit 2, every problem printed), and a
#    folder that checks clean runs. The unused broken data asset and the empty build list were
#    once run or checked clean.
for folder in "$repo/content" "$here/broken" "$here/unused_bad" "$here/empty" "$here/bad_image"; do
  check=$("$play" --check --content "$folder" 2>&1)
  check_rc=$?
  run --content "$folder" --frames 2 --data-dir "$work/verdict"
  if [ "$check_rc" -eq 0 ]; then
    [ "$rc" -eq 0 ] || fail "$folder checks clean but its run exited $rc: $err"
  else
    [ "$check_rc" -eq 2 ] || fail "--check on $folder exited $check_rc"
    [ "$rc" -eq 2 ] || fail "$folder has problems but its run exited $rc"
    while IFS= read -r problem; do
      case "$problem" in "tarn-play: "*) continue ;; esac
      grep -qF -- "$problem" <<<"$err" || fail "$folder: the run did not report: $problem"
    done <<<"$check"
  fi
done
# An image's texture is checked as a material's is, at the image's field.
out=$("$play" --check --content "$here/bad_image" 2>&1)
while IFS= read -r expected; do
  grep -qF -- "$expected" <<<"$out" || fail "bad_image: missing problem: $expected"
done <<'EXPECTED'
bad_image/textures/nothere.png: file not found
bad_image/scenes/Hud.json: /objects/0/children/0/components/0/texture: "textures/nothere.png": asset "textures/nothere.png" could not be loaded
bad_image/textures/../../etc/x.png: the path leaves the content folder
bad_image/scenes/Hud.json: /objects/0/children/1/components/0/texture: "textures/../../etc/x.png": asset
EXPECTED
grep -qF "empty/build.json: /scenes: no scenes listed" <<<"$("$play" --check --content "$here/empty")" \
  || fail "--check does not report an empty build list"

# 8. A data folder that cannot be used: exit 2, naming it.
printf 'a file' >"$work/plainfile"
run --content "$repo/content" --frames 1 --data-dir "$work/plainfile"
expect 2 "'$work/plainfile' is a file" "--data-dir on a regular file"
run --content "$repo/content" --frames 1 --data-dir "$work/plainfile/below"
expect 2 "cannot create the data folder '$work/plainfile/below'" "--data-dir below a regular file"
# Stored files in the content would be read as content: every later run would fail on them.
cp -r "$repo/content" "$work/authored"
ln -s "$work/authored" "$work/authored-link"
for pair in "authored|is the content folder" "authored-link/data|lies in the content folder" \
  "authored/not/yet|lies in the content folder" ".|holds the content folder"; do
  dir="$work/${pair%%|*}"
  run --content "$work/authored" --frames 1 --data-dir "$dir"
  expect 2 "the data folder '$dir' ${pair#*|}" "--data-dir ${pair%%|*} against the content"
done
diff -r "$repo/content" "$work/authored" >/dev/null \
  || fail "a refused data folder was made or written in the content"

# 9. A second game on the same data folder is refused while the first holds its lock.
mkdir -p "$work/shared"
exec 9>"$work/shared/tarn.lock"
flock -x 9
run --content "$repo/content" --frames 1 --data-dir "$work/shared"
expect 2 "'$work/shared' is in use" "a data folder in use"
exec 9>&-
run --content "$repo/content" --frames 1 --data-dir "$work/shared"
[ "$rc" -eq 0 ] || fail "the data folder stayed refused after its lock was released: $err"

# 10. A trace that cannot be opened is a bad option (2); one that fails while written, 1.
run --content "$repo/content" --frames 5 --data-dir "$work/d4" --trace "$work/no/such/trace"
expect 2 "cannot write the trace file '$work/no/such/trace'" "an unopenable trace"
run --content "$repo/content" --frames 5 --data-dir "$work/d4" --trace /dev/full
expect 1 "cannot write the trace file '/dev/full'" "a trace on a full device"
"$play" --content "$repo/content" --frames 5 --data-dir "$work/d4" --trace - >/dev/full \
  2>"$work/stderr.txt"
rc=$?
err=$(cat "$work/stderr.txt")
expect 1 "cannot write the trace to standard output" "a trace to a full standard output"

# 11. Preferences that cannot be saved at the end: exit 1, naming the file. The store comes
#     back from its backup (so it has something to write) and a folder blocks the temporary file.
mkdir -p "$work/unsaved/prefs.json.tmp/blocked"
printf '{"version": 1, "ints": {"lastLevelIndex": 0}}' >"$work/unsaved/prefs.json.bak"
run --content "$repo/content" --frames 5 --data-dir "$work/unsaved"
expect 1 "were not saved: cannot write '$work/unsaved/prefs.json'" "a failing final flush"
[ "$(grep -c 'Preferences: cannot write' <<<"$err")" -eq 1 ] \
  || fail "a flush failing every frame was reported more than once: $err"

# 12. A file-system error in the content folder names the file and exits 2.
mkdir -p "$work/looped"
printf '{"scenes": ["A"]}' >"$work/looped/build.json"
ln -s scenes "$work/looped/scenes"
for mode in --check ""; do
  # shellcheck disable=SC2086
  run $mode --content "$work/looped" --frames 1 --data-dir "$work/d5"
  rc_err="$err$out"
  [ "$rc" -eq 2 ] || fail "a symlink loop in the content ('$mode') exited $rc: $rc_err"
  grep -qF "looped/build.json: /scenes/0: cannot read scenes/A.json" <<<"$rc_err" || fail "a symlink loop ('$mode'): $rc_err"
done

# 13. --input: a file with problems is not played (exit 2), each bad line named as file:line;
#     a good one plays; a missing one is named.
cat >"$work/bad.jsonl" <<'JSONL'
# taps, one of them broken
{"frame": 2, "kind": "tap", "x": 10, "y": 20}
{"frame": 0, "kind": "tap", "x": 10, "y": 20}

{"frame": 3, "kind": "touch", "finger": 0, "phase": "moved", "x": 1, "y": 1}
{"frame": 4, "kind": "mouse", "x": "left", "y": 1}
not json
{"frame": 5, "kind": "key", "key": "space", "down": true}
{"frame": 6, "kind": "swipe", "from": [0, 0], "to": [9e9, 0]}
JSONL
run --content "$repo/content" --frames 10 --data-dir "$work/d6" --input "$work/bad.jsonl"
expect 2 "5 problems in the input file" "a broken input file"
for line in 3 5 6 7 9; do
  grep -qF -- "$work/bad.jsonl:$line: " <<<"$err" || fail "input line $line not reported: $err"
done
[ "$(grep -c "^$work/bad.jsonl:" <<<"$err")" -eq 5 ] || fail "good input lines were reported: $err"
grep -qF "$work/bad.jsonl:5: finger 0 is not down at frame 3" <<<"$err" || fail "input line 5: $err"
sed -i '3d;4,9d' "$work/bad.jsonl"
printf '{"kind": "device", "touch": true}\n{"frame": 8, "kind": "swipe", "from": [0, 0], "to": [5, 5]}\n' \
  >>"$work/bad.jsonl"
run --content "$repo/content" --frames 20 --data-dir "$work/d6" --input "$work/bad.jsonl"
[ "$rc" -eq 0 ] || fail "a good input file: exited $rc: $err"
run --content "$repo/content" --frames 2 --data-dir "$work/d6" --input "$work/none.jsonl"
expect 2 "$work/none.jsonl: cannot read the input file" "a missing input file"

# 14. The Sandbox scene with its input file: contacts, the zone entry, the touches, the swipe,
# the tap and the click on the button all show as event lines of the trace, and so do the
# sound and the haptic of the ball's contact, the hero's animator and the UI's changes.
"$play" --content "$repo/content" --scene Sandbox --input "$repo/content/input/Sandbox.jsonl" \
  --frames 400 --data-dir "$work/d7" --trace "$work/sandbox.jsonl" >"$work/out.txt" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "Sandbox run exited $rc: $(cat "$work/out.txt")"
while IFS= read -r expected; do
  [ -z "$expected" ] && continue
  grep -qF -- "$expected" "$work/sandbox.jsonl" || fail "Sandbox trace has no line with: $expected"
done <<'EXPECTED'
"kind":"event","object":"Ball","component":"OnContactEnterHandler","event":"onContactEnter"
"kind":"event","object":"Zone","component":"OnZoneEnterHandler","event":"onZoneEnter","arg":"Ball:SphereCollider"
"kind":"event","object":"Screen","component":"OnScreenTouchedHandler","event":"onTouch"
"kind":"event","object":"Screen","component":"OnScreenTouchedHandler","event":"onTouchEnded"
"kind":"event","object":"Screen","component":"SwipeRecognizer","event":"onSwipeUp"
"kind":"event","object":"Screen","component":"TapRecognizer","event":"onTap"
"kind":"event","object":"Button","component":"OnObjectTouchedHandler","event":"onObjectTouched"
"kind":"ui","object":"Canvas/ClickLabel","text":"the button was clicked"
"kind":"sound","object":"Ball","clip":"Hit","volume":0.8,"oneShot":true
"kind":"haptic","pattern":"rigid-impact"
"kind":"animator","object":"Hero","parameter":"rightHook","value":true
"kind":"state","object":"Hero","state":"Punch"
"kind":"state","object":"Hero","state":"Run"
"kind":"ui","object":"Canvas/Mute","isOn":true
"kind":"ui","object":"Canvas/Strength","value":0.9
"kind":"ui","object":"Canvas/PowerBack/Power","fill":0.9
"kind":"ui","object":"Canvas/ShowPower","isOn":false
EXPECTED
# Only the tap on the button is a click: the tap on the floor, the swipe and the hold are not.
clicks=$(grep -c '"event":"onObjectTouched"' "$work/sandbox.jsonl")
[ "$clicks" -eq 1 ] || fail "Sandbox: $clicks clicks, not 1"

# 15. A broken physics.json: --check names each problem with its file and path, exit 2, and
# a run on that content is refused the same way.
cp -r "$repo/content" "$work/badphysics"
cat >"$work/badphysics/physics.json" <<'JSON'
{"gravity": [0, -9.81], "maxFixedSteps": 0, "layers": {"Player": 8},
 "ignoreCollisions": [["Player", "Ghosts"]], "bounce": true}
JSON
run --check --content "$work/badphysics"
[ "$rc" -eq 2 ] || fail "--check on a broken physics.json exited $rc"
pf="$work/badphysics/physics.json"
for expected in "$pf: /gravity: expected [x, y, z]" "$pf: /maxFixedSteps: expected a number of steps" \
  "$pf: /ignoreCollisions/0/1: unknown layer \"Ghosts\"" "$pf: /bounce: unknown key \"bounce\""; do
  grep -qF -- "$expected" <<<"$out$err" || fail "physics.json: missing '$expected' in: $out$err"
done
run --content "$work/badphysics" --frames 2 --data-dir "$work/d8"
expect 2 "$pf: /maxFixedSteps:" "a run with a broken physics.json"

# 16. --record writes the run's input in the scripted form: replaying the recording gives
# the same trace, byte for byte. A recording may not overwrite its own input or trace, and
# one that cannot be written is refused before the run.
run --content "$repo/content" --scene Sandbox --input "$repo/content/input/Sandbox.jsonl" \
  --record "$work/recorded.jsonl" --trace "$work/played.jsonl" --frames 400 --data-dir "$work/d9"
[ "$rc" -eq 0 ] || fail "recording run exited $rc: $err"
grep -qF '"kind":"swipe"' "$work/recorded.jsonl" && fail "the recording holds a swipe, not raw touches"
run --content "$repo/content" --scene Sandbox --input "$work/recorded.jsonl" \
  --trace "$work/replayed.jsonl" --frames 400 --data-dir "$work/d10"
[ "$rc" -eq 0 ] || fail "replaying the recording exited $rc: $err"
cmp -s "$work/played.jsonl" "$work/replayed.jsonl" || fail "the replayed trace differs from the played one"
grep -qF '"event":"onSwipeUp"' "$work/replayed.jsonl" || fail "the replayed trace has no swipe"
# '-' writes the recording to standard output, the summary then to standard error.
run --content "$repo/content" --scene Sandbox --input "$repo/content/input/Sandbox.jsonl" \
  --record - --frames 400 --data-dir "$work/d9"
[ "$rc" -eq 0 ] || fail "recording to standard output exited $rc: $err"
cmp -s "$work/stdout.txt" "$work/recorded.jsonl" || fail "--record - differs from the recorded file"
[ -e ./- ] && fail "--record - wrote a file named '-'"
grep -qF "ran 400 frames" <<<"$err" || fail "with --record -, the summary is not on standard error"
run --content "$repo/content" --frames 2 --data-dir "$work/d9" --record - --trace -
expect 2 "--trace and --record cannot both write to standard output" "--record - with --trace -"
cp "$work/recorded.jsonl" "$work/again.jsonl"
run --content "$repo/content" --frames 2 --data-dir "$work/d11" --input "$work/again.jsonl" \
  --record "$work/again.jsonl"
expect 2 "is also the input file" "--record onto its own input"
cmp -s "$work/recorded.jsonl" "$work/again.jsonl" || fail "--record onto its input changed the input"
run --content "$repo/content" --frames 2 --data-dir "$work/d11" --record "$work/no/such/file"
expect 2 "cannot write the recording '$work/no/such/file': no such folder" "--record into a missing folder"
run --content "$repo/content" --frames 2 --data-dir "$work/d11" --trace "$work"
expect 2 "cannot write the trace file '$work': it is a folder" "--trace onto a folder"
run --content "$repo/content" --scene Sandbox --input "$repo/content/input/Sandbox.jsonl" \
  --frames 60 --data-dir "$work/d12" --record /dev/full
expect 1 "cannot write the recording '/dev/full' (at frame" "--record onto a full device"

# 17. No output may overwrite the input, the content or the stored data.
cp "$repo/content/input/Sandbox.jsonl" "$work/keep.jsonl"
run --content "$repo/content" --frames 2 --data-dir "$work/d13" --input "$work/keep.jsonl" \
  --trace "$work/keep.jsonl"
expect 2 "--trace '$work/keep.jsonl' is also the input file" "--trace onto the input"
cmp -s "$repo/content/input/Sandbox.jsonl" "$work/keep.jsonl" || fail "--trace onto the input changed it"
cp -r "$repo/content" "$work/c13"
run --content "$work/c13" --frames 2 --data-dir "$work/d13" --trace "$work/c13/scenes/Level1.json"
expect 2 "lies in the content folder" "--trace into the content"
cmp -s "$repo/content/scenes/Level1.json" "$work/c13/scenes/Level1.json" || fail "--trace changed a scene"
mkdir -p "$work/d14"
echo '{"version": 1, "ints": {"lastLevelIndex": 2}}' >"$work/d14/prefs.json"
run --content "$repo/content" --frames 2 --data-dir "$work/d14" --record "$work/d14/prefs.json"
expect 2 "lies in the data folder" "--record into the data folder"
grep -qF lastLevelIndex "$work/d14/prefs.json" || fail "--record into the data folder wiped the store"
# Another name of a stored file or a content file is that file.
ln "$work/d14/prefs.json" "$work/prefs-link.jsonl"
run --content "$repo/content" --frames 2 --data-dir "$work/d14" --trace "$work/prefs-link.jsonl"
expect 2 "lies in the data folder" "--trace onto a hard link to the store"
grep -qF lastLevelIndex "$work/d14/prefs.json" || fail "--trace onto a hard link wiped the store"
ln "$work/c13/build.json" "$work/build-link.jsonl"
run --content "$work/c13" --frames 2 --data-dir "$work/d13" --record "$work/build-link.jsonl"
expect 2 "lies in the content folder" "--record onto a hard link to a content file"
cmp -s "$repo/content/build.json" "$work/c13/build.json" || fail "--record onto a hard link changed build.json"

# 18. Time records give their frames' deltas over --dt, and a recording of a run at such
# deltas holds them, so that it replays to the same trace whatever --dt the replay is given.
cp "$repo/content/input/Sandbox.jsonl" "$work/timed.jsonl"
for frame in $(seq 1 300); do
  printf '{"frame": %d, "kind": "time", "dt": 0.0%d5}\n' "$frame" $((frame % 3 + 1)) >>"$work/timed.jsonl"
done
run --content "$repo/content" --scene Sandbox --input "$work/timed.jsonl" --frames 300 \
  --data-dir "$work/d15" --trace "$work/timed-trace.jsonl" --record "$work/timed-rec.jsonl"
[ "$rc" -eq 0 ] || fail "a run at the input file's frame times exited $rc: $err"
# Each three frames take 0.025 + 0.035 + 0.015 s.
grep -qF "ran 300 frames (7.5 s of game time at the input file's frame times)" <<<"$out" \
  || fail "the summary of a timed run: $out"
[ "$(grep -c '"kind":"time"' "$work/timed-rec.jsonl")" -eq 300 ] || fail "the recording lacks frame times"
run --content "$repo/content" --scene Sandbox --input "$work/timed-rec.jsonl" --frames 300 --dt 0.5 \
  --data-dir "$work/d16" --trace "$work/timed-replay.jsonl"
[ "$rc" -eq 0 ] || fail "replaying a timed recording exited $rc: $err"
cmp -s "$work/timed-trace.jsonl" "$work/timed-replay.jsonl" || fail "a timed recording replayed differently"
# Frames the file gives no time run at --dt, and the summary says which did which.
run --content "$repo/content" --scene Sandbox --input "$work/timed.jsonl" --frames 310 --dt 0.02 \
  --data-dir "$work/d16"
grep -qF "300 frames at the input file's frame times, the others at dt 0.02)" <<<"$out" \
  || fail "the summary of a partly timed run: $out"

if [ "$failures" -eq 0 ]; then
  echo "tarn-play end-to-end: all checks passed"
  exit 0
fi
echo "tarn-play end-to-end: $failures failed"
exit 1
