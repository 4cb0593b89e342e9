"""The GIL is free while an effect renders; effects on different threads do not interfere;
effects deleted in any order, or alive at exit, never crash the interpreter."""
import itertools
import os
import subprocess
import sys
import threading

import numpy as np
import pytest

import ulk
from conftest import GATE, picture

H, W = 24, 32


def test_python_and_other_effects_run_while_an_effect_renders():
    signal_read, signal_write = os.pipe()
    gate_read, gate_write = os.pipe()
    try:
        gate = ulk.Effect(GATE)
        gate["signal_fd"], gate["gate_fd"] = signal_write, gate_read
        source, result = picture(H, W, seed=2), {}
        renderer = threading.Thread(target=lambda: result.update(out=gate.render(source)))
        renderer.start()
        # The effect writes this byte from inside Execute and then waits for the gate. Had the
        # render kept the GIL, this thread would never run again: the gate would stay shut and
        # the test would hang until CTest's time limit ends it.
        assert os.read(signal_read, 1) == b"s"
        total = 0
        for step in range(1000):
            total += step
        blur = ulk.Effect("com.ulk.samples.blur")
        blur["radius"] = 2
        blurred = blur.render(source)
        assert renderer.is_alive() and total == 499500
        os.write(gate_write, b"g")
        renderer.join()
        np.testing.assert_array_equal(result["out"], source)
        assert not np.array_equal(blurred, source)
    finally:
        for fd in (signal_read, signal_write, gate_read, gate_write):
            os.close(fd)


def _keyed(key, id, first, last):
    """An effect with id keyed from first at frame 0 to last at frame 5."""
    fx = ulk.Effect(key)
    fx.total_frames = 6
    fx.key(id, frame=0, value=first)
    fx.key(id, frame=5, value=last)
    return fx


def _blur():
    return _keyed("com.ulk.samples.blur", "radius", 1, 4)


def _wipe():
    return _keyed("com.ulk.samples.wipe", "progress", 0, 1)


FRAMES = [picture(H, W, seed=seed) for seed in range(6)]


def _run(fx, frames):
    inputs = 2 if fx.inputs == 2 else 1
    return [fx.render(*[FRAMES[frame], FRAMES[5 - frame]][:inputs], frame=frame)
            for frame in frames]


@pytest.mark.parametrize("shared", [False, True], ids=["two effects", "one shared effect"])
def test_two_threads_give_the_bytes_of_one_after_the_other(shared):
    expected = [_run(_blur(), range(6)), _run(_wipe() if not shared else _blur(), range(6))]
    effects = [_blur(), _blur() if shared else _wipe()]
    if shared:
        effects[1] = effects[0]
    start, results = threading.Barrier(2), [None, None]

    def work(index):
        start.wait()
        results[index] = _run(effects[index], range(6))

    threads = [threading.Thread(target=work, args=(index,)) for index in range(2)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    for got, want in zip(results, expected):
        np.testing.assert_array_equal(np.array(got), np.array(want))


@pytest.mark.parametrize("order", list(itertools.permutations(range(3))))
def test_effects_deleted_in_any_order_leave_the_others_working(order):
    effects = [ulk.Effect("com.ulk.samples.blur"), ulk.Effect(GATE),
               ulk.Effect("com.ulk.samples.blur")]
    expected = [fx.render(FRAMES[0]) for fx in effects]
    alive = dict(enumerate(effects))
    del effects
    for index in order:
        del alive[index]
        for other, fx in alive.items():
            np.testing.assert_array_equal(fx.render(FRAMES[0]), expected[other])
    np.testing.assert_array_equal(ulk.Effect("com.ulk.samples.blur").render(FRAMES[0]), expected[0])


EXIT_SCRIPT = """
import sys, threading, numpy as np, ulk
kept = [ulk.Effect("com.ulk.samples.blur"), ulk.Effect(sys.argv[1])]
cycle = [ulk.Effect("com.ulk.samples.wipe")]
cycle.append(cycle)
frame = np.zeros((4, 4, 4), np.uint8)
worker = threading.Thread(target=lambda fx=ulk.Effect(sys.argv[1]): fx.render(frame), daemon=True)
worker.start()
worker.join()
del cycle
print("exiting with effects alive", flush=True)
"""


def test_interpreter_exits_cleanly_with_effects_alive():
    result = subprocess.run([sys.executable, "-c", EXIT_SCRIPT, GATE], capture_output=True,
                            text=True, check=False)
    assert result.returncode == 0, result.stderr
    assert result.stdout == "exiting with effects alive\n"
