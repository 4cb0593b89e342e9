#!/usr/bin/env bash
# GStreamer's own frei0r element against ULK's element for the same effect through the
# frei0r bridge: whole gst-launch-1.0 runs of the same pipeline side by side, and the time
# of `gst-inspect-1.0 ulk` with a warm registry.
#
#   bench/gst_vs_frei0r.sh BUILD_DIR
#
# The pipeline reads FRAMES frames of 1920x1080 RGBA from a raw file (ffmpeg's testsrc2,
# made once), runs frei0r's invert0r and discards the result:
#   filesrc ! rawvideoparse ! frei0r-filter-invert0r ! fakesink      (gst-plugins-bad)
#   filesrc ! rawvideoparse ! ulk-frei0r-invert0r ! fakesink         (libgstulk.so)
# GStreamer sees only Debian's plug-ins and libgstulk.so, ULK only the frei0r bridge, with a
# registry and a ULK cache of their own in BUILD_DIR/bench-data. Each figure is the best of
# REPEAT runs; "frames only" subtracts a SHORT-frame run (start-up).
set -euo pipefail
. "$(dirname "$0")/bench_lib.sh"

build=$(cd "${1:?usage: $(basename "$0") BUILD_DIR}" && pwd) || die "no build folder $1"
BRIDGE=$build/plugins/frei0r-bridge.so
GST_ULK=$build/gstreamer/libgstulk.so
DATA=$build/bench-data
for need in "$BRIDGE" "$GST_ULK"; do
    [ -e "$need" ] || die "$need is missing: build the targets frei0r-bridge and gstulk first"
done
command -v gst-launch-1.0 >/dev/null || die "gst-launch-1.0 is missing (make deps installs it)"
command -v ffmpeg >/dev/null || die "ffmpeg is missing (make deps installs it)"
mkdir -p "$DATA/gst-cache"

export GST_REGISTRY=$DATA/gst-registry.bin
export GST_PLUGIN_SYSTEM_PATH=$(pkg-config --variable=pluginsdir gstreamer-1.0):$build/gstreamer
unset GST_PLUGIN_PATH
export ULK_PLUGIN_PATH=$BRIDGE
export ULK_CACHE_DIR=$DATA/gst-cache

W=1920 H=1080
long=$(raw_frames $W $H "$FRAMES")
short=$(raw_frames $W $H "$SHORT")

# run_pipeline ELEMENT: the pipeline over the raw frames on standard input.
run_pipeline() {
    gst-launch-1.0 -q fdsrc fd=0 blocksize=$((W * H * 4)) ! \
        rawvideoparse width=$W height=$H format=rgba framerate=25/1 ! "$1" ! fakesink
}

# Warm the registry and the ULK cache, and check that both elements exist.
gst-inspect-1.0 frei0r-filter-invert0r >/dev/null || die "no frei0r-filter-invert0r (gstreamer1.0-plugins-bad)"
gst-inspect-1.0 ulk-frei0r-invert0r >/dev/null || die "no ulk-frei0r-invert0r from $GST_ULK"

row() {
    printf '%-26s %9s %18s\n' "$@"
}
echo "GStreamer's frei0r element against ULK's: ${W}x${H} RGBA, $FRAMES frames, best of $REPEAT runs, load $(load)"
row element fps "fps (frames only)"
read -r gst gst_s < <(rates "$FRAMES" "$long" "$short" run_pipeline frei0r-filter-invert0r)
read -r ulk ulk_s < <(rates "$FRAMES" "$long" "$short" run_pipeline ulk-frei0r-invert0r)
row frei0r-filter-invert0r "$gst" "$gst_s"
row ulk-frei0r-invert0r "$ulk" "$ulk_s"
# The goal is about time: ULK's run at most 1.0x as long as GStreamer's own.
echo "ratio  time ULK / GStreamer frei0r = $(ratio "$gst" "$ulk") (frames only $(ratio "$gst_s" "$ulk_s")); goal at most 1.0"

inspect=$(best_seconds /dev/null gst-inspect-1.0 ulk)
inspect_one=$(best_seconds /dev/null gst-inspect-1.0 ulk-frei0r-invert0r)
inspect_frei0r=$(best_seconds /dev/null gst-inspect-1.0 frei0r)
echo "time   gst-inspect-1.0 ulk (warm registry): ${inspect} s; gst-inspect-1.0 ulk-frei0r-invert0r: ${inspect_one} s; gst-inspect-1.0 frei0r: ${inspect_frei0r} s"
echo "load after the run: $(load)"
