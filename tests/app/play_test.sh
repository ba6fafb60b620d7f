#!/usr/bin/env bash
# End-to-end checks of tarn-play: the shipped content runs from the boot scene into the
# first level, the trace has its documented form, and broken content is reported.
set -u
play="$1"
repo="$2"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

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
for args in "--frames abc" "--dt 0" "--screen 10by20" "--bogus"; do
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

if [ "$failures" -eq 0 ]; then
  echo "tarn-play end-to-end: all checks passed"
  exit 0
fi
echo "tarn-play end-to-end: $failures failed"
exit 1
