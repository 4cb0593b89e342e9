#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and the sanitizers, then runs each over its
# corpus (fuzz/corpus/<target>/, every finding kept there).
#   scripts/fuzz.sh --runs N [--seed S] [BUILD]   replay the corpus, then N inputs searched from
#                                                 a fixed seed (default 1): the same commit
#                                                 gives the same result every time (make test)
#   scripts/fuzz.sh --seconds T [BUILD]           search at random for T seconds per target,
#                                                 going on from what earlier runs found (make fuzz)
# BUILD is the fuzz build folder, default build-fuzz. Fails when a target crashes; the input
# that did is kept in BUILD/artifacts/: add it to fuzz/corpus/<target>/ and a test.
set -uo pipefail
usage() {
  echo "usage: scripts/fuzz.sh --runs N [--seed S] [BUILD] | --seconds T [BUILD]" >&2
  exit 2
}
runs=''
seconds=''
seed=1
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=${2:-}; shift 2 || usage ;;
    --seed) seed=${2:-}; shift 2 || usage ;;
    --seconds) seconds=${2:-}; shift 2 || usage ;;
    -*) usage ;;
    *) break ;;
  esac
done
[ -n "$runs$seconds" ] && [ -z "$runs" -o -z "$seconds" ] || usage
build=${1:-build-fuzz}
root=$(cd "$(dirname "$0")/.." && pwd)
targets=(param_text key_file image_layout)

# The fuzzers need neither the tests, the sample plug-ins nor the tools' image libraries.
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DULK_BUILD_FUZZERS=ON -DULK_SANITIZE=ON -DULK_WERROR=ON \
  -DULK_BUILD_TESTS=OFF -DULK_BUILD_PLUGINS=OFF -DULK_BUILD_TOOLS=OFF >/dev/null || exit 1
cmake --build "$build" -j "${JOBS:-2}" --target "${targets[@]/#/fuzz_}" >"$build/fuzz-build.log" 2>&1 || {
  tail -n 40 "$build/fuzz-build.log"
  exit 1
}

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/artifacts"
# Common to both modes. No option depends on the clock in the fixed-seed mode: a run is a
# number of inputs, and the per-input limit is only there to end a real hang (an input takes
# milliseconds).
common=(-timeout=600 -rss_limit_mb=2048 -print_final_stats=1 -reload=0)
# Comparisons of addresses steer the search too, so a fixed seed gives the same inputs only
# when the addresses are the same every run: that mode runs without address randomisation.
launch=()
if [ -n "$runs" ]; then
  if setarch "$(uname -m)" -R true 2>/dev/null; then
    launch=(setarch "$(uname -m)" -R)
  else
    echo "fuzz: cannot turn address randomisation off; the search may differ between runs"
  fi
fi
passed=0
failed=0
for target in "${targets[@]}"; do
  log=$build/fuzz-$target.log
  args=("${common[@]}" -artifact_prefix="$build/artifacts/$target-")
  if [ -n "$runs" ]; then
    # New inputs go to a folder emptied first, so the search starts from the committed
    # corpus alone and every run does the same work.
    found=$build/fixed-seed/$target
    rm -rf "$found" && mkdir -p "$found"
    args+=(-runs="$runs" -seed="$seed" "$found")
    what="corpus and $runs runs from seed $seed"
  else
    found=$build/corpus/$target
    mkdir -p "$found"
    args+=(-max_total_time="$seconds" "$found")
    what="${seconds}s"
  fi
  if "${launch[@]}" "$build/fuzz/fuzz_$target" "${args[@]}" "$root/fuzz/corpus/$target" >"$log" 2>&1; then
    passed=$((passed + 1))
    done_runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    used_seed=$(sed -n 's/^INFO: Seed: //p' "$log")
    echo "fuzz: $target passed (${done_runs:-?} inputs: $what; seed ${used_seed:-?})"
  else
    failed=$((failed + 1))
    echo "fuzz: $target FAILED (log $log, input in $build/artifacts/)"
    grep -E -A 12 'ERROR|runtime error|kind [0-9]+:|deadly signal' "$log" | head -n 40
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
