#!/usr/bin/env bash
# The planning computer alone on each stage over seeds 1..N, at each skill: rounds holed,
# mean and worst strokes (a round of one stage fills one of its course's slots), and the search's
# time per stroke (mean and worst). pomelane-bench's PlanPerStroke gives medians as well.
# usage: tools/measure/planner-table.sh BUILD_DIR [N]
set -uo pipefail
build=$(cd "$1" && pwd) n=${2:-10}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir "$out/run"
for d in XFile bitmap Wave Mid stages; do ln -s "$build/assets/$d" "$out/run/$d"; done
printf '| stage | skill | holed | mean strokes | worst strokes | plan ms/stroke mean | worst | worker CPU ms/stroke mean | worst |\n|---|---|---|---|---|---|---|---|---|\n'
for stage in ${STAGES:-0 1 2}; do
  for skill in ${SKILLS:-good expert}; do
    holed=0 sum=0 worst=0 plans=0 ms=0 msworst=0 cpu=0 cpuworst=0
    for seed in $(seq 1 "$n"); do
      printf '1 round %d c%d:%s\n' "$stage" $((seed % 4)) "$skill" > "$out/round.script"
      rm -f "$out/state.json"
      "$build/pomelane-script" --assets "$out/run" --seed "$seed" --frames 60000 --round-state "$out/state.json" \
        "$out/round.script" > /dev/null 2>&1
      [ -s "$out/state.json" ] || { echo "stage $stage $skill seed $seed: no finished round" >&2; continue; }
      read -r d g c t w u v < <(python3 - "$out/state.json" "$stage" <<'PY'
import json, sys
s = json.load(open(sys.argv[1])); p = s["players"][0]; pl = s["plans"]
print(sum(p["Dasu"]), p["GoalFlg"], pl["Count"], pl["TotalMs"], pl["WorstMs"], pl["CpuMs"], pl["CpuWorstMs"])
PY
)
      holed=$((holed + g)) sum=$((sum + d)) plans=$((plans + c))
      [ "$d" -gt "$worst" ] && worst=$d
      ms=$(python3 -c "print($ms + $t)")
      msworst=$(python3 -c "print(max($msworst, $w))")
      cpu=$(python3 -c "print($cpu + $u)")
      cpuworst=$(python3 -c "print(max($cpuworst, $v))")
    done
    printf '| %d | %s | %d/%d | %.1f | %d | %.0f | %.0f | %.0f | %.0f |\n' "$stage" "$skill" "$holed" "$n" \
      "$(python3 -c "print($sum / $n)")" "$worst" "$(python3 -c "print($ms / max(1, $plans))")" "$msworst" \
      "$(python3 -c "print($cpu / max(1, $plans))")" "$cpuworst"
  done
done
