#!/usr/bin/env bash
# The MLT module against MLT's own frei0r module: whole melt runs over the same clip with
# -attach frei0r.<effect> and with -attach ulk.frei0r.<effect> (the frei0r bridge through
# libmltulk), and the start-up every MLT program pays: `melt -query filters` with and
# without the ULK module (its catalogue cache warm).
#
#   bench/mlt_vs_frei0r.sh BUILD_DIR
#
# BUILD_DIR needs the targets mltulk and frei0r-bridge. Each figure is the best of REPEAT
# runs (default 3) over FRAMES frames (default 100) of 1920x1080, rendered to raw RGBA that is
# thrown away; MLT renders on one thread (real_time=-1) and on two (real_time=-2), neither of
# which drops frames.
set -euo pipefail
. "$(dirname "$0")/bench_lib.sh"

build=$(cd "${1:?usage: $(basename "$0") BUILD_DIR}" && pwd) || die "no build folder $1"
root=$(cd "$(dirname "$0")/.." && pwd)
module=$build/mlt-module/libmltulk.so
bridge=$build/plugins/frei0r-bridge.so
for need in "$module" "$bridge"; do
    [ -e "$need" ] || die "$need is missing: build the targets mltulk and frei0r-bridge first"
done
command -v melt >/dev/null || die "melt is missing (make deps installs it)"
DATA=$build/bench-data
mkdir -p "$DATA"
W=1920 H=1080
clip=$DATA/testsrc2-${W}x$H-$FRAMES.nut
if [ ! -s "$clip" ]; then
    ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i "testsrc2=size=${W}x$H:rate=25" \
        -frames:v "$FRAMES" -c:v rawvideo -pix_fmt rgba "$clip.tmp.nut" &&
        mv "$clip.tmp.nut" "$clip" || die "ffmpeg could not make $clip"
fi

# MLT's modules and the ULK module in one folder; the catalogue cached once.
modules=$("$root/hosts/mlt/ulk-mlt-modules" "$DATA/mlt-modules" "$module")
system=$(pkg-config --variable=moduledir mlt-framework-7)
export ULK_PLUGIN_PATH=$bridge ULK_CACHE_DIR=$DATA/ulk-cache
MLT_REPOSITORY=$modules melt -query filters >/dev/null 2>&1 || die "melt cannot start with $module"

# run_melt REPOSITORY REAL_TIME EFFECT: the clip through the effect, output discarded.
run_melt() {
    MLT_REPOSITORY=$1 melt -silent "$clip" -attach "$3" \
        -consumer avformat:/dev/null f=rawvideo vcodec=rawvideo pix_fmt=rgba real_time="$2" \
        terminate_on_pause=1
}
query() {
    MLT_REPOSITORY=$1 melt -query filters
}

row() {
    printf '%-12s %-26s %10s\n' "$@"
}

echo "melt: MLT's frei0r module against ULK's, ${W}x$H, $FRAMES frames, best of $REPEAT, load $(load)"
row effect service seconds
for effect in invert0r brightness; do
    for rt in -1 -2; do
        # Both from the folder that holds the ULK module, so that the figures compare the
        # effects' paths; what the module adds to start-up is measured below.
        own=$(best_seconds /dev/null run_melt "$modules" "$rt" "frei0r.$effect")
        ulk=$(best_seconds /dev/null run_melt "$modules" "$rt" "ulk.frei0r.$effect")
        row "$effect" "frei0r.$effect rt=$rt" "$own"
        row "$effect" "ulk.frei0r.$effect rt=$rt" "$ulk"
        echo "ratio  $effect real_time=$rt: ULK / MLT frei0r = $(ratio "$ulk" "$own") (goal: at most 1.0)"
    done
done
without=$(best_seconds /dev/null query "$system")
with=$(best_seconds /dev/null query "$modules")
echo "time   melt -query filters: without ULK ${without} s, with ULK ${with} s, the module adds" \
    "$(awk -v a="$with" -v b="$without" 'BEGIN { printf "%.0f", (a - b) * 1000 }') ms (goal: at most 50)"
echo "load at the end: $(load)"
