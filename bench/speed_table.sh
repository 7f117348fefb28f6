#!/usr/bin/env bash
# One speed table: runs the short forms of the existing benchmarks in one go (a few minutes in all) and
# prints each figure beside its floor. Usage: bench/speed_table.sh [BUILD_DIR] (default build).
# Benches that need a window run on DISPLAY, or on an Xvfb started here as the others do.
# Peak memory is the most resident memory of the process (time -v); its floor, 256 MiB, is ours: the
# game holds all its content at once and sits near 45 MiB headless and 160 MiB in a window (Mesa's
# driver included), so the floor leaves room for content to grow and still catches a leak over the
# soak or a texture set loaded twice.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
bench=$build/bench
game=$build/app/ragdoll-range
peer=$here/../../shared/bench/godot-peer/side-by-side.sh
[ -x "$peer" ] || peer=/work/shared/bench/godot-peer/side-by-side.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

windowed() { # a command in a window: on DISPLAY, or under an Xvfb of its own
	if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1280x720x24" "$@"; fi
}
num() { grep -oE "$1" | head -1 | grep -oE '[0-9]+(\.[0-9]+)?' | tail -1; }
maxrss_mib() { awk -F: '/Maximum resident/ { printf "%.0f", $2 / 1024 }' "$1"; }

echo "running: worst load step (three runs, the median ratio)" >&2
"$bench/bench_battle_worst" 3 > "$work/worst.txt" 2>&1 || echo "bench_battle_worst failed: $(tail -2 "$work/worst.txt")" >&2
worst=$(grep -oE "step/Bullet [0-9.]+" "$work/worst.txt" | awk "{ print \$2 }" | sort -g | awk "{ v[NR] = \$1 } END { if (NR) print v[int((NR + 1) / 2)] }")

echo "running: peer scene beside Godot 3" >&2
if [ -x "$peer" ]; then
	"$peer" "$bench/bench_peer_scene" 1 > "$work/peer.txt" 2>&1 || echo "side-by-side.sh failed: $(tail -2 "$work/peer.txt")" >&2
	peer_guns=$(num 'guns: ours/peer.*median [0-9.]+' < "$work/peer.txt")
	peer_idle=$(num 'idle: ours/peer.*median [0-9.]+' < "$work/peer.txt")
fi

echo "running: cold start" >&2
"$bench/bench_cold_start" 3 "$game" > "$work/cold.txt" 2>&1 || echo "bench_cold_start failed: $(tail -2 "$work/cold.txt")" >&2
cold=$(grep -m1 'process start to first menu frame' "$work/cold.txt" | awk '{ print $(NF-2) }')

echo "running: headless speed (60 simulated seconds of battle under fire)" >&2
printf 'load game\nwait 0.6\npress 640 600\nframes 1\nfind Pistol\nwait 60\nrelease 640 600\n' > "$work/battle60.txt"
printf 'load game\nwait 0.6\n' > "$work/battle0.txt"
run() { # median wall seconds of five headless runs of a script, each from a fresh store; "" if one failed
	local t0 t1 i times=()
	for i in 1 2 3 4 5; do
		t0=$(date +%s.%N)
		/usr/bin/time -v "$game" --headless --prefs "$work/p-$2-$i.sqlite" --script "$1" \
			> "$work/$2.log" 2> "$work/$2.time" || { echo "headless run failed: $(tail -3 "$work/$2.time")" >&2; return; }
		t1=$(date +%s.%N)
		times+=("$(echo "$t1 - $t0" | bc -l)")
	done
	printf '%s\n' "${times[@]}" | sort -g | sed -n 3p
}
# The run with the battle less the run that only starts it: the 60 simulated seconds alone.
base=$(run "$work/battle0.txt" base)
full=$(run "$work/battle60.txt" full)
speed=
[ -n "$base" ] && [ -n "$full" ] && speed=$(printf '%.0f' "$(echo "60 / ($full - $base)" | bc -l)")
rss_headless=$(maxrss_mib "$work/full.time")

echo "running: frames in a window" >&2
windowed /usr/bin/time -v "$bench/bench_battle_frames" 300 > "$work/frames.txt" 2> "$work/frames.time" || echo "bench_battle_frames failed: $(tail -2 "$work/frames.time")" >&2
fps_rest=$(num 'at rest.*\(([0-9.]+) fps' < "$work/frames.txt")
fps_fire=$(num 'under fire.*\(([0-9.]+) fps' < "$work/frames.txt")
rss_window=$(maxrss_mib "$work/frames.time")

echo "running: soak, short form (6 simulated minutes, 12 menu trips)" >&2
/usr/bin/time -v "$bench/bench_soak" --minutes 6 --menus 12 > "$work/soak.txt" 2> "$work/soak.time" || echo "bench_soak failed: $(tail -2 "$work/soak.txt")" >&2
rss_soak=$(maxrss_mib "$work/soak.time")

row() { # row LABEL VALUE FLOOR OP  (OP le or ge; an empty value is "not measured")
	local verdict=""
	if [ -z "$2" ]; then verdict="not measured"
	elif [ "$4" = le ]; then verdict=$(awk -v v="$2" -v f="$3" 'BEGIN { print (v <= f) ? "met" : "MISSED" }')
	else verdict=$(awk -v v="$2" -v f="$3" 'BEGIN { print (v >= f) ? "met" : "MISSED" }'); fi
	printf '| %-52s | %10s | %-8s | %-12s |\n' "$1" "${2:--}" "$([ "$4" = le ] && echo "<= $3" || echo ">= $3")" "$verdict"
}
echo
echo "speed table, $(date -u +%Y-%m-%d), $(nproc) cores, $(uname -r)"
printf '| %-52s | %10s | %-8s | %-12s |\n' figure measured floor verdict
printf '|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..54})" "$(printf -- '-%.0s' {1..12})" "$(printf -- '-%.0s' {1..10})" "$(printf -- '-%.0s' {1..14})"
row "worst-load step / bare Bullet step" "$worst" 1.3 le
row "peer scene, ours / Godot 3, guns (median step)" "${peer_guns:-}" 0.5 le
row "peer scene, ours / Godot 3, idle (median step)" "${peer_idle:-}" 0.5 le
row "cold start to first menu frame, window (ms, median)" "$cold" 300 le
row "headless speed (simulated s per wall s, under fire)" "$speed" 300 ge
row "frames per second in the window, at rest" "$fps_rest" 60 ge
row "frames per second in the window, under fire" "$fps_fire" 60 ge
row "peak memory, headless 60 s battle (MiB resident)" "$rss_headless" 256 le
row "peak memory, battle in a window (MiB resident)" "$rss_window" 256 le
row "peak memory, soak short form (MiB resident)" "$rss_soak" 256 le
