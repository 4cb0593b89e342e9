#!/bin/bash
# How strong the tests are: injects the faults of scripts/mutation-faults.txt one at a time into
# a copy of the committed tree (never into this checkout), rebuilds that copy, runs the test
# suites and says, per fault, which test caught it or that it survived.
#
#   scripts/mutation-check.sh [--list] [--only N[,M...]] [--rev REVISION] [--work DIR]
#                             [--jobs N] [--timeout SECONDS] [--exclude REGEX] [--faults FILE]
#
#   --list        print the faults and stop
#   --only N,M    run only these faults (numbers as --list prints them)
#   --rev REV     the committed tree to copy (default HEAD), e.g. a commit before a change
#   --work DIR    scratch folder for the copy and its build (default /tmp/ulk-mutation-$USER);
#                 its build is reused, so a second run only rebuilds what changed
#   --jobs N      build and test jobs (default 2)
#   --timeout S   a test running longer than this counts as having caught the fault (default 120)
#   --exclude RE  tests not run: by default the checks that are not test suites (the guides'
#                 examples, the README, the outside CMake project, ulk-validate's quick runs)
#
# Each fault first meets the library's and hostkit's own suites (quick); only a fault they all
# miss meets the rest: the tools, the hosts, the viewer and the Python module.
#
# A fault whose copy does not build is reported as "not compiled", apart from the count.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
FAULTS=$ROOT/scripts/mutation-faults.txt
TOOL=$ROOT/scripts/mutation_faults.py
PYTHON=/usr/bin/python3
WORK=/tmp/ulk-mutation-${USER:-$(id -un)}
JOBS=2
TIMEOUT=120
EXCLUDE='^(Docs\.|Readme\.|CMakeConsumer|Validate\.[a-z0-9-]+$)'
QUICK_LABELS='^(core|modules|model|instance|params|image|overlay|samples|hardening|hostkit)$'
REV=HEAD
ONLY=
LIST=0

usage() { sed -n '2,22p' "$0" | sed 's/^# \{0,1\}//'; exit "${1:-0}"; }

while [ $# -gt 0 ]; do
    case $1 in
        --list) LIST=1 ;;
        --only) ONLY=${2:?--only needs fault numbers}; shift ;;
        --rev) REV=${2:?--rev needs a revision}; shift ;;
        --work) WORK=${2:?--work needs a folder}; shift ;;
        --jobs) JOBS=${2:?--jobs needs a number}; shift ;;
        --timeout) TIMEOUT=${2:?--timeout needs seconds}; shift ;;
        --exclude) EXCLUDE=${2:?--exclude needs a regular expression}; shift ;;
        --faults) FAULTS=$(realpath "${2:?--faults needs a file}"); shift ;;
        -h|--help) usage ;;
        *) echo "mutation-check: unknown option '$1'" >&2; usage 2 ;;
    esac
    shift
done

faults() { "$PYTHON" "$TOOL" "$FAULTS" "$@"; }

if [ "$LIST" = 1 ]; then
    faults list
    exit 0
fi

SRC=$WORK/src
BUILD=$WORK/build
LOGS=$WORK/logs
mkdir -p "$WORK" "$LOGS"

# The committed tree, copied so that files that did not change keep their time stamps and the
# build folder stays valid from one run to the next.
echo "mutation-check: copying $(git -C "$ROOT" rev-parse --short "$REV") into $SRC"
rm -rf "$WORK/fresh"
mkdir -p "$WORK/fresh" "$SRC"
git -C "$ROOT" archive "$REV" | tar -x -C "$WORK/fresh"
"$PYTHON" "$TOOL" sync "$WORK/fresh" "$SRC"
rm -rf "$WORK/fresh"

if ! faults check "$SRC"; then
    echo "mutation-check: the fault list does not match the tree; fix $FAULTS" >&2
    exit 2
fi

COUNT=$(faults count)
if [ -n "$ONLY" ]; then
    SELECTED=$(echo "$ONLY" | tr ',' ' ')
else
    SELECTED=$(seq 1 "$COUNT")
fi

build() {
    cmake --build "$BUILD" -j "$JOBS" >"$1" 2>&1
}

# Prints the first failed test of a ctest log, or nothing.
first_failure() {
    sed -n 's/^ *[0-9]*\/ *[0-9]* Test *#[0-9]*: \([^ ]*\) .*\*\*\*.*/\1/p; s/^ *[0-9]*\/ *[0-9]* Test *#[0-9]*: \([^ ]*\) .*Failed.*/\1/p' "$1" | head -n 1
}

# The quick suites first; the rest only when they pass.
run_suites() {
    (cd "$BUILD" &&
        ctest -j "$JOBS" --stop-on-failure --timeout "$TIMEOUT" -E "$EXCLUDE" -L "$QUICK_LABELS" &&
        ctest -j "$JOBS" --stop-on-failure --timeout "$TIMEOUT" -E "$EXCLUDE" -LE "$QUICK_LABELS") \
        >"$1" 2>&1
}

# A failure counts when the failed test fails again on its own; one that then passes (a test
# upset by the load of a shared machine) is noted and the suites are run once more.
run_tests() {
    run_suites "$1" && return 0
    if (cd "$BUILD" && ctest --rerun-failed --timeout "$TIMEOUT") >"$1.again" 2>&1; then
        echo "mutation-check: $(first_failure "$1") failed once and then passed" >>"$LOGS/flaky.log"
        run_suites "$1"
        return
    fi
    return 1
}

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    echo "mutation-check: configuring $BUILD"
    cmake -S "$SRC" -B "$BUILD" >"$LOGS/configure.log" 2>&1 ||
        { echo "mutation-check: configuring failed, see $LOGS/configure.log" >&2; exit 2; }
fi
echo "mutation-check: building the unchanged copy"
build "$LOGS/build-clean.log" ||
    { echo "mutation-check: the unchanged copy does not build, see $LOGS/build-clean.log" >&2; exit 2; }
echo "mutation-check: testing the unchanged copy"
if ! run_tests "$LOGS/test-clean.log"; then
    echo "mutation-check: the unchanged copy fails $(first_failure "$LOGS/test-clean.log");" \
         "see $LOGS/test-clean.log" >&2
    exit 2
fi

CURRENT=
restore() {
    if [ -n "$CURRENT" ]; then
        cp "$WORK/original" "$SRC/$CURRENT"
        CURRENT=
    fi
}
trap restore EXIT

caught=0 survived=0 broken=0 run=0
for n in $SELECTED; do
    file=$(faults file "$n")
    title=$(faults title "$n")
    cp "$SRC/$file" "$WORK/original"
    CURRENT=$file
    faults apply "$n" "$SRC"
    run=$((run + 1))
    if ! build "$LOGS/build-$n.log"; then
        result="not compiled"
        broken=$((broken + 1))
    elif run_tests "$LOGS/test-$n.log"; then
        result="SURVIVED"
        survived=$((survived + 1))
    else
        result="caught by $(first_failure "$LOGS/test-$n.log")"
        caught=$((caught + 1))
    fi
    restore
    printf '%3d  %-34s %-44s %s\n' "$n" "$file" "$title" "$result"
done

# The tree as it was, so that the build folder matches it for the next run.
build "$LOGS/build-restored.log" || true
echo "caught $caught of $((run - broken)) (survived $survived, not compiled $broken)"
