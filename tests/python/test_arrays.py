"""Arrays the module cannot hand to an effect, values it cannot set, and failed opens and
Executes: each a Python exception saying what is wrong."""
import re

import numpy as np
import pytest

import ulk
from conftest import GATE, picture, plugin

FRAME = picture(6, 8)


def _swapped_uint16():
    return picture(6, 8, dtype=np.uint16).astype(">u2")


BAD_INPUTS = [
    # (what, arguments of render, exception, words of the message)
    ("float pixels", (FRAME.astype(np.float32),), {}, TypeError, "float32"),
    ("signed pixels", (FRAME.astype(np.int16),), {}, TypeError, "int16"),
    ("big-endian uint16", (_swapped_uint16(),), {}, TypeError, "byte order"),
    ("a list", (FRAME.tolist(),), {}, TypeError, "numpy array"),
    ("two dimensions", (FRAME[..., 0],), {}, ValueError, "shape (6, 8)"),
    ("three channels as RGBA", (FRAME[..., :3],), {}, ValueError, "3"),
    ("RGBA as BGR", (FRAME,), {"format": "BGR"}, ValueError, "3 channels"),
    ("unknown order", (FRAME,), {"format": "RGBX"}, ValueError, "RGBX"),
    ("empty", (FRAME[:0],), {}, ValueError, "empty"),
    ("every other pixel", (FRAME[:, ::2],), {}, ValueError, "contiguous within a row"),
    ("planes", (np.moveaxis(np.ascontiguousarray(np.moveaxis(FRAME, 2, 0)), 0, 2),), {},
     ValueError, "contiguous within a row"),
    ("bottom to top", (FRAME[::-1],), {}, ValueError, "top to bottom"),
    ("odd width 4:2:2", (picture(4, 7, channels=2),), {"format": "UYVY"}, ValueError, "UYVY"),
    ("two inputs to a filter", (FRAME, FRAME), {}, TypeError, "takes 1"),
    ("no input to a filter", (), {}, TypeError, "takes 1"),
    ("read-only out", (FRAME,), {"out": np.broadcast_to(FRAME, FRAME.shape)}, ValueError,
     "read-only"),
    ("out of another size", (FRAME,), {"out": picture(5, 8)}, ValueError, "8x5"),
    ("out of another depth", (FRAME,), {"out": picture(6, 8, dtype=np.uint16)}, ValueError,
     "RGBA16"),
    ("out not an array", (FRAME,), {"out": bytearray(192)}, TypeError, "numpy array"),
    ("negative frame", (FRAME,), {"frame": -1}, ValueError, "negative"),
    ("size for a filter", (FRAME,), {"size": (8, 6)}, ValueError, "size="),
]


@pytest.mark.parametrize("arguments,keywords,error,words",
                         [case[1:] for case in BAD_INPUTS], ids=[case[0] for case in BAD_INPUTS])
def test_bad_arrays_raise_saying_what_is_wrong(arguments, keywords, error, words):
    with pytest.raises(error, match=re.escape(words)):
        ulk.Effect(GATE).render(*arguments, **keywords)


def test_titles_need_a_size_or_an_out_array():
    title = ulk.Effect("com.ulk.samples.generator")
    with pytest.raises(ValueError, match=r"size=\(width, height\)"):
        title.render()
    with pytest.raises(ValueError, match="positive"):
        title.render(size=(0, 4))
    out = np.zeros((4, 6, 4), np.uint16)
    assert title.render(out=out) is out and out.any()
    assert title.render(size=(6, 4), dtype=np.uint16).dtype == np.uint16


BAD_VALUES = [
    ("radius", "wide", ValueError, "radius"),
    ("radius", float("nan"), ValueError, "radius"),
    ("radius", object(), TypeError, "object"),
    ("radius", ("a",), TypeError, "str"),
    ("no_such", 1, KeyError, "radius"),
]


@pytest.mark.parametrize("id,value,error,words", BAD_VALUES)
def test_bad_values_raise_naming_the_parameter(id, value, error, words):
    fx = ulk.Effect("com.ulk.samples.blur")
    with pytest.raises(error, match=words):
        fx[id] = value


def test_keys_need_a_frame_inside_the_clip_or_a_time():
    fx = ulk.Effect("com.ulk.samples.blur")
    with pytest.raises(ValueError, match="total_frames"):
        fx.key("radius", frame=3, value=1)
    with pytest.raises(ValueError, match="frame= or time="):
        fx.key("radius", value=1)


def test_failed_open_and_execute_raise_ulk_error(tmp_path):
    with pytest.raises(ulk.Error, match="no-such.so"):
        ulk.Effect(str(tmp_path / "no-such.so"))
    with pytest.raises(ulk.Error, match="no_such_effect"):
        ulk.Effect("com.ulk.samples.no_such_effect")
    fx = ulk.Effect(GATE)
    fx["signal_fd"] = 65000  # no such descriptor: the effect's Execute fails
    with pytest.raises(ulk.Error, match="cannot write to signal_fd"):
        fx.render(FRAME)
    with pytest.raises(ulk.Error, match="no-such.keys"):
        fx.load_keys(str(tmp_path / "no-such.keys"))
    assert issubclass(ulk.Error, RuntimeError)


def test_lists_take_item_names_and_booleans_their_words():
    fx = ulk.Effect(plugin("levels"))
    items = next(p for p in fx.parameters if p["id"] == "channels")["items"]
    fx["channels"] = items[-1]
    assert fx["channels"] == items[-1]
    with pytest.raises(ValueError, match="channels"):
        fx["channels"] = items[-1] + "?"
    fx["invert"] = np.bool_(True)
    assert fx["invert"] == "true"
    fx["invert"] = False
    assert fx["invert"] == "false"
