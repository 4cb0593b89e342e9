#!/usr/bin/env bash
# The start-up and throughput goals of ulk-render against ffmpeg, as ratios of median wall
# times measured side by side in one run (hyperfine, REPEAT runs of each command):
#
#   ulk-render --help / ffmpeg -version                                goal <= 1.5
#   100 frames 1920x1080 raw RGBA through frei0r invert0r, brightness
#   0.7 and squareblur 0.01, ulk-render one thread / ffmpeg one thread  goal <= 1.0 each
#   squareblur, ulk-render --threads 2 / --threads 1                   goal <= 0.6
#
#   bench/ratios.sh BUILD_DIR
#
# ffmpeg: ffmpeg -threads 1 -filter_threads 1 -f rawvideo -pix_fmt rgba -s 1920x1080 -i in.raw
# -vf frei0r=... -f null -; ulk-render: the frei0r bridge's model, --raw 1920x1080 -o - - from
# the same file, output discarded. Settings: REPEAT (default 5), FRAMES (default 100).
set -euo pipefail
REPEAT=${REPEAT:-5}
. "$(dirname "$0")/bench_lib.sh"

build=$(cd "${1:?usage: $(basename "$0") BUILD_DIR}" && pwd) || die "no build folder $1"
ULK_RENDER=$build/tools/ulk-render/ulk-render
ULK_INFO=$build/tools/ulk-info/ulk-info
BRIDGE=$build/plugins/frei0r-bridge.so
DATA=$build/bench-data
for need in "$ULK_RENDER" "$ULK_INFO" "$BRIDGE"; do
    [ -e "$need" ] || die "$need is missing: build ulk-render, ulk-info and frei0r-bridge first"
done
command -v ffmpeg >/dev/null || die "ffmpeg is missing (make deps installs it)"
command -v hyperfine >/dev/null || die "hyperfine is missing"
mkdir -p "$DATA"
W=1920 H=1080
in=$(raw_frames $W $H "$FRAMES")

# medians A B: runs the two shell commands side by side; prints their median seconds.
medians() {
    hyperfine --style none --warmup 1 --runs "$REPEAT" --export-json "$DATA/last.json" \
        "$1" "$2" >/dev/null 2>"$DATA/last-error" || die "failed: $(head -c 300 "$DATA/last-error")"
    python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"]
print(" ".join("%.4f" % x["median"] for x in r))' "$DATA/last.json"
}

# line NAME A B GOAL: prints the ratio A / B and whether it meets GOAL.
line() {
    awk -v n="$1" -v a="$2" -v b="$3" -v g="$4" 'BEGIN {
        r = a / b
        printf "ratio  %-34s %6.3f s / %6.3f s = %5.2f  goal <= %s: %s\n", n, a, b, r, g,
               (r <= g ? "met" : "NOT met") }'
}

ffmpeg_cmd() {
    echo "ffmpeg -nostdin -hide_banner -loglevel error -threads 1 -filter_threads 1" \
        "-f rawvideo -pix_fmt rgba -s ${W}x$H -i $in -vf $1 -f null -"
}
ulk_cmd() {
    echo "$ULK_RENDER $BRIDGE:$1 --raw ${W}x$H --threads $2 -q ${3:+--set $3} -o - - < $in"
}

echo "ulk-render against ffmpeg: medians of $REPEAT runs, $(nproc) processors," \
    "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), load $(load)"
read -r ulk ff < <(medians "$ULK_RENDER --help" "ffmpeg -version")
line "--help / ffmpeg -version" "$ulk" "$ff" 1.5
# effect name, ffmpeg filter_params, ULK parameter setting (empty: none)
for entry in "invert0r||" "brightness|0.7|brightness=0.7" "squareblur|0.01|kernel_size=0.01"; do
    IFS='|' read -r name fparams setting <<<"$entry"
    index=$(model_index "$BRIDGE" "frei0r.$name")
    filter="frei0r=filter_name=$name${fparams:+:filter_params=$fparams}"
    read -r ulk ff < <(medians "$(ulk_cmd "$index" 1 "$setting")" "$(ffmpeg_cmd "$filter")")
    line "$name, 1 thread / ffmpeg 1 thread" "$ulk" "$ff" 1.0
    if [ "$name" != squareblur ]; then continue; fi
    read -r two one < <(medians "$(ulk_cmd "$index" 2 "$setting")" "$(ulk_cmd "$index" 1 "$setting")")
    line "$name, 2 threads / 1 thread" "$two" "$one" 0.6
done
echo "load after the run: $(load)"
