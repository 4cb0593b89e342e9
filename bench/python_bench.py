#!/usr/bin/python3
"""The ulk Python module's costs: one render call of a do-nothing effect on a 1x1 frame over the
library's own Execute (goal: under 5 us more), and a 1920x1080 RGBA pass-through against
numpy.copyto of the same frame (goal: at least 0.8x its speed).

    usage: bench/python_bench.py BUILD_DIR      (a Release build with -DULK_BUILD_BENCH=ON)

Every figure is the best of REPEAT runs (default 5). The library's Execute comes from
ulk_dispatch_bench's BM_HostExecute/0 in the same build (its CPU time), when it is there.
"""
import json
import os
import subprocess
import sys
import tempfile
import time
import timeit


def best(statement, number, repeat):
    """CPU seconds of one call of statement: the best of repeat runs of number calls (processor
    time, so that other work on a shared machine counts less)."""
    runs = timeit.repeat(statement, number=number, repeat=repeat, timer=time.process_time)
    return min(runs) / number


def library_execute_ns(build):
    program = os.path.join(build, "bench", "ulk_dispatch_bench")
    if not os.access(program, os.X_OK):
        return None
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([program, "--benchmark_filter=BM_HostExecute/0$",
                        "--benchmark_repetitions=5", "--benchmark_min_time=0.2",
                        f"--benchmark_out={out.name}", "--benchmark_out_format=json"],
                       capture_output=True, check=True)
        runs = json.load(out)["benchmarks"]
    return min(run["cpu_time"] for run in runs
               if run["time_unit"] == "ns" and run.get("run_type") == "iteration")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().split("\n\n")[1].strip())
    build = os.path.abspath(sys.argv[1])
    sys.path.insert(0, os.path.join(build, "python"))
    import numpy as np
    import ulk

    repeat = int(os.environ.get("REPEAT", "5"))
    module = os.path.join(build, "bench-plugins", "bench_effect.so")
    null, passing = ulk.Effect(module, model=0), ulk.Effect(module, model=2)
    print(f"ulk module: {ulk.__file__}")
    print(f"load average at start: {open('/proc/loadavg').read().split()[:3]}")

    pixel, pixel_out = np.zeros((1, 1, 4), np.uint8), np.zeros((1, 1, 4), np.uint8)
    call = best(lambda: null.render(pixel, out=pixel_out), 100000, repeat) * 1e9
    new = best(lambda: null.render(pixel), 100000, repeat) * 1e9
    execute = library_execute_ns(build)
    print(f"render 1x1, bench.null, out=: {call:.0f} ns; a new output array: {new:.0f} ns")
    if execute is not None:
        over = (call - execute) / 1000
        print(f"library Execute (BM_HostExecute/0): {execute:.0f} ns")
        print(f"time over Execute: {over:.2f} us (goal under 5 us: "
              f"{'met' if over < 5 else 'NOT met'})")

    frame = np.random.default_rng(1).integers(0, 256, (1080, 1920, 4), dtype=np.uint8)
    target = np.empty_like(frame)
    render = best(lambda: passing.render(frame, out=target), 50, repeat)
    copy = best(lambda: np.copyto(target, frame), 50, repeat)
    ratio = copy / render
    print(f"1920x1080 RGBA: render bench.pass32 {render * 1e6:.0f} us, "
          f"numpy.copyto {copy * 1e6:.0f} us")
    print(f"ratio (speed of render / speed of copyto): {ratio:.2f}x (goal at least 0.8x: "
          f"{'met' if ratio >= 0.8 else 'NOT met'})")
    print(f"load average at end: {open('/proc/loadavg').read().split()[:3]}")


if __name__ == "__main__":
    main()
