#!/usr/bin/env bash
# The whole-scene examples of docs/CONTENT.md (fenced "json scene") pass --check beside the
# shipped content, whose templates and data assets they may name. A fenced "json" block that
# is a whole scene but is not marked so is a failure too: no example escapes the check.
set -u
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
play="$1"
repo="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cp -RL "$repo/content" "$work/content"
mkdir -p "$work/content/scenes/docs"
# Writes each example as scenes/docs/CONTENT-line-N.json (N: the line of its fence) and
# prints how many there are.
if ! examples=$(python3 - "$repo/docs/CONTENT.md" "$work/content/scenes/docs" <<'PY'
import json, sys
lines = open(sys.argv[1], encoding="utf-8").read().split("\n")
bad, count, i = [], 0, 0
while i < len(lines):
    if not lines[i].startswith("```"):
        i += 1
        continue
    fence, start = lines[i][3:].split(), i + 1
    i += 1
    body = []
    while i < len(lines) and not lines[i].startswith("```"):
        body.append(lines[i])
        i += 1
    i += 1
    text = "\n".join(body)
    if fence == ["json", "scene"]:
        try:
            scene = json.loads(text)
        except ValueError as e:
            bad.append(f"CONTENT.md:{start}: a scene example that is not JSON: {e}")
            continue
        if not isinstance(scene, dict) or "objects" not in scene:
            bad.append(f"CONTENT.md:{start}: a scene example without \"objects\"")
            continue
        open(f"{sys.argv[2]}/CONTENT-line-{start}.json", "w", encoding="utf-8").write(text)
        count += 1
    elif fence[:1] == ["json"]:
        try:
            value = json.loads(text)
        except ValueError:
            continue
        if isinstance(value, dict) and "objects" in value:
            bad.append(f"CONTENT.md:{start}: a whole scene not marked \"json scene\"")
for b in bad:
    print(b, file=sys.stderr)
print(count)
sys.exit(1 if bad or count == 0 else 0)
PY
); then
  echo "FAIL: the examples of docs/CONTENT.md could not all be read"
  exit 1
fi

shipped=$("$play" --check --content "$repo/content" 2>&1) || {
  echo "FAIL: the shipped content does not check clean: $shipped"
  exit 1
}
# "tarn-play: DIR: no problems in N scenes": the examples add to N, so each was read.
shipped_scenes=$(sed -n 's/.*no problems in \([0-9]*\) scene.*/\1/p' <<<"$shipped")
out=$("$play" --check --content "$work/content" 2>&1)
rc=$?
if [ "$rc" -ne 0 ]; then
  echo "FAIL: --check on the examples of docs/CONTENT.md exited $rc:"
  echo "$out"
  exit 1
fi
if ! grep -qF "no problems in $((shipped_scenes + examples)) scenes" <<<"$out"; then
  echo "FAIL: not every example was checked ($examples examples, $shipped_scenes shipped scenes): $out"
  exit 1
fi
echo "docs/CONTENT.md: $examples scene examples check clean"
