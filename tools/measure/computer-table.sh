#!/usr/bin/env bash
# The original computer alone on each stage over seeds 1..N (character seed mod 4): rounds
# holed out, mean and worst strokes (a give-up's nine penalty strokes counted, as the score
# counts them), the round's game time and the driver's CPU time per round.
# TRACE=1 also prints, per round, where the can lay after each stroke.
# STAGE_DIR=DIR reads the stage descriptions from DIR, to try a change without a rebuild.
# usage: tools/measure/computer-table.sh BUILD_DIR [N]   (STAGES="3 4 5" to choose stages)
set -uo pipefail
build=$(cd "$1" && pwd) n=${2:-10}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir "$out/run"
for d in XFile bitmap Wave Mid; do ln -s "$build/assets/$d" "$out/run/$d"; done
ln -s "$(realpath "${STAGE_DIR:-$build/assets/stages}")" "$out/run/stages"
printf '| stage | holed | mean strokes | worst strokes | mean game time | CPU s/round mean | worst |\n|---|---|---|---|---|---|---|\n'
for stage in ${STAGES:-3 4 5 6 7 8}; do
  rm -f "$out"/rows
  for seed in $(seq 1 "$n"); do
    {
      printf '1 round %d c%d\n' "$stage" $((seed % 4))
      # A dump every 20 frames shows where each stroke left the can.
      [ -n "${TRACE:-}" ] && for f in $(seq 20 20 60000); do printf '%d state %s/t%05d.json\n' "$f" "$out" "$f"; done
    } > "$out/round.script"
    rm -f "$out"/state.json "$out"/t*.json
    /usr/bin/time -f '%U %S' -o "$out/time" "$build/pomelane-script" --assets "$out/run" --seed "$seed" \
      --frames 60000 --round-state "$out/state.json" "$out/round.script" > /dev/null 2>&1
    [ -s "$out/state.json" ] || { echo "stage $stage seed $seed: no finished round" >&2; continue; }
    python3 - "$out" "$seed" "${TRACE:-}" >> "$out/rows" <<'PY'
import glob, json, sys
out, seed, trace = sys.argv[1:4]
s = json.load(open(out + "/state.json")); p = s["players"][0]
user, system = map(float, open(out + "/time").read().split()[-2:])
print(sum(p["Dasu"]), p["GoalFlg"], s["driver"]["Frame"], user + system)
if trace:
    last, rows = None, []
    for f in sorted(glob.glob(out + "/t*.json")):
        try: t = json.load(open(f))
        except ValueError: continue
        q = t["players"][0]
                # The stroke counts from the turn's start; its aim is the computer's next point.
        if t["ShotFlg"] == 2 and sum(q["Dasu"]) not in (0, last):
            last = sum(q["Dasu"])
            rows.append("%d@(%.0f,%.0f,%.0f)>%d" % (last, *q["CanPos"], t["ai"]["PointNo"]))
    print("#", "seed", seed, "goal" if p["GoalFlg"] else "gave up", " ".join(rows), file=sys.stderr)
PY
  done
  python3 - "$stage" "$n" "$out/rows" <<'PY'
import sys
stage, n, rows = sys.argv[1], int(sys.argv[2]), [l.split() for l in open(sys.argv[3])]
d = [int(r[0]) for r in rows]; g = [int(r[1]) for r in rows]
fr = [int(r[2]) for r in rows]; cpu = [float(r[3]) for r in rows]
m = sum(fr) / len(fr) * 0.016
print("| %s | %d/%d | %.1f | %d | %d:%02d | %.2f | %.2f |" % (stage, sum(g), n, sum(d) / len(d), max(d),
      m // 60, m % 60, sum(cpu) / len(cpu), max(cpu)))
PY
done
