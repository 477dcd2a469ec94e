#!/usr/bin/env bash
# Our engine beside the peer engine (Godot 3, ../shared/peers/godot3), in interleaved rounds on one
# machine, so a busy moment slows both sides alike. Prints every figure of every round, then each
# ratio's median and spread against its target. Installs nothing: it says what is missing.
#
#   scripts/peer_bench.sh [ROUNDS]      (default 3; build/bench must hold a release build, as
#                                        scripts/bench.sh makes it)
set -uo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-3}
peer=${DRESSUP_PEER:-../shared/peers/godot3}
bench=${DRESSUP_BENCH_BIN:-build/bench/bench/dressup_bench}

missing=()
for b in godot3 godot3-server xvfb-run xauth python3; do
    command -v "$b" >/dev/null || missing+=("$b")
done
[ -x "$bench" ] || missing+=("$bench (run scripts/bench.sh once)")
[ -d "$peer/project" ] || missing+=("$peer/project")
if [ ${#missing[@]} -gt 0 ]; then
    echo "peer_bench: missing: ${missing[*]}" >&2
    echo "peer_bench: apt-get install -y --no-install-recommends godot3 godot3-server xvfb xauth libgl1-mesa-dri" >&2
    exit 2
fi

# The peer's folder is read-only; its textures are made in a copy.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$peer" "$work/peer"
chmod -R u+w "$work/peer"
[ -f "$work/peer/project/tex/tex7.png" ] || python3 "$work/peer/gen_textures.py" "$work/peer/project/tex" >/dev/null

figures="$work/figures"
: >"$figures"
note() { echo "$1 $2 $3" >>"$figures"; echo "  round $1: $2 = $3"; }

ours() {  # round
    local json="$work/ours.json"
    LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1200x2000x24" "$bench" \
        --benchmark_filter='BM_DrawSpritesGL/|BM_EngineFrame$|BM_EngineFrameScaled/|BM_ColdStart' \
        --benchmark_min_time=1 --benchmark_out="$json" --benchmark_out_format=json >"$work/ours.out" 2>&1 ||
        { echo "peer_bench: our benchmarks failed:" >&2; tail -5 "$work/ours.out" >&2; return 1; }
    python3 - "$json" "$1" <<'PY' >>"$figures"
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
for r in runs:
    name = r["name"]
    if r.get("error_occurred"):
        print(sys.argv[2], name, "error")
        continue
    for key in ("us_per_frame", "us_per_object", "ms_to_first_frame", "allocs_per_frame"):
        if key in r:
            print(sys.argv[2], f"{name}:{key}", r[key])
PY
    grep "^$1 " "$figures" | grep -v "peer:" | sed "s/^$1 /  round $1: /"
}

theirs() {  # round kind scene
    local out
    out=$("$work/peer/run_scene.sh" "$2" "$3.tscn" 2>>"$work/peer.err") ||
        { echo "peer_bench: the peer's $3 failed (see its diagnostics below)" >&2; tail -5 "$work/peer.err" >&2; return 1; }
    note "$1" "peer:$3" "${out##*=}"
}

for round in $(seq "$rounds"); do
    echo "round $round of $rounds"
    # Alternate which side goes first, so neither always runs on a cooler machine.
    if [ $((round % 2)) -eq 1 ]; then
        ours "$round" || exit 1
    fi
    for scene in logic logic1000 logic32000; do theirs "$round" logic "$scene" || exit 1; done
    for scene in draw0 draw draw3000; do theirs "$round" draw "$scene" || exit 1; done
    if [ $((round % 2)) -eq 0 ]; then
        ours "$round" || exit 1
    fi
done

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
python3 - "$figures" <<'PY'
import statistics, sys
rounds = {}
for line in open(sys.argv[1]):
    r, name, value = line.split()
    rounds.setdefault(int(r), {})[name] = float(value) if value != "error" else None

def get(f, name):
    v = f.get(name)
    if v is None:
        raise KeyError(name)
    return v

# (label, target, ratio from one round's figures); a ratio at or under its target holds.
ratios = [
    ("draw 300 above the empty frame, ours / peer's", 0.35,
     lambda f: (get(f, "BM_DrawSpritesGL/300:us_per_frame") - get(f, "BM_DrawSpritesGL/0:us_per_frame"))
     / (get(f, "peer:draw") - get(f, "peer:draw0"))),
    ("draw 3000 above the empty frame, ours / peer's", 0.40,
     lambda f: (get(f, "BM_DrawSpritesGL/3000:us_per_frame") - get(f, "BM_DrawSpritesGL/0:us_per_frame"))
     / (get(f, "peer:draw3000") - get(f, "peer:draw0"))),
    ("logic frame, ours / peer's", 0.05,
     lambda f: get(f, "BM_EngineFrame:us_per_frame") / get(f, "peer:logic")),
    ("ours: us per object at 32k / at 1k", 1.3,
     lambda f: get(f, "BM_EngineFrameScaled/32000:us_per_object") / get(f, "BM_EngineFrameScaled/1000:us_per_object")),
    ("ours: ms to first frame (not a ratio)", 100,
     lambda f: get(f, "BM_ColdStart/iterations:10:ms_to_first_frame")),
]
failed = 0
for label, target, ratio in ratios:
    try:
        values = [ratio(f) for _, f in sorted(rounds.items())]
    except (KeyError, ZeroDivisionError) as e:
        print(f"{label}: no figure ({e})")
        failed += 1
        continue
    median = statistics.median(values)
    verdict = "holds" if median <= target else "MISSES"
    failed += median > target
    print(f"{label}: median {median:.3f} (rounds {', '.join(f'{v:.3f}' for v in values)}; "
          f"spread {min(values):.3f}..{max(values):.3f}); target <= {target}: {verdict}")
allocs = [v for f in rounds.values() for k, v in f.items() if k.endswith("allocs_per_frame") and v is not None]
print(f"allocations per frame: at most {max(allocs, default=0):g} (target 0)")
sys.exit(1 if failed else 0)
PY
