#!/usr/bin/env bash
# Runs every fuzz target of build-fuzz for SECONDS each (default 15), all at once, each from its seeds
# (the shipped data, the scenario scripts, fuzz/seeds) and the corpus it grew before. A finding is
# saved in build-fuzz/fuzz-findings and fails the run; the log of each target is kept beside it.
#   fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-15}
shift || true
build="$root/build-fuzz"
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(script weapon_catalogue accessory_catalogue command_line prefs_store)

seeds_of() {
    case "$1" in
        script) echo "$root/tests/scenarios" ;;
        weapon_catalogue | accessory_catalogue) echo "$root/content/data" ;;
        *) echo "$root/fuzz/seeds/$1" ;;
    esac
}

mkdir -p "$build/fuzz-findings"
pids=()
for t in "${targets[@]}"; do
    corpus="$build/fuzz-corpus/$t"
    mkdir -p "$corpus"
    # Scripts and catalogues are text: a dictionary-free run still finds the words from the seeds.
    "$build/fuzz/${t}_fuzzer" "$corpus" "$(seeds_of "$t")" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-findings/$t-" >"$build/fuzz-findings/$t.log" 2>&1 &
    pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
    t=${targets[$i]}
    if wait "${pids[$i]}"; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-findings/$t.log" | grep -o '[0-9]*$' || true)
        cov=$(grep -o 'cov: [0-9]*' "$build/fuzz-findings/$t.log" | tail -1 || true)
        echo "fuzz $t: ${runs:-?} runs in ${seconds} s, $cov, no finding"
    else
        echo "fuzz $t: FINDING, see $build/fuzz-findings/$t.log" >&2
        tail -n 30 "$build/fuzz-findings/$t.log" >&2
        status=1
    fi
done
exit $status
