"""Renders through the ulk module equal ulk-render's, byte for byte, for a filter with key
frames, a compositor and a title; views of part of a frame render without copies."""
import numpy as np
import pytest

import ulk
from conftest import EFFECTS, GATE, picture, plugin, ulk_render, write_png

W, H = 64, 48


def test_models_list_the_search_path_with_parameters():
    models = {model["key"]: model for model in ulk.models()}
    blur = models["com.ulk.samples.blur"]
    assert blur["type"] == "Filter" and blur["path"] == plugin("blur")
    radius = blur["parameters"][0]
    assert (radius["id"], radius["kind"], radius["maximum"]) == ("radius", "Number", 250.0)
    wipe = models["com.ulk.samples.wipe"]
    assert wipe["type"] == "Compositor" and len(wipe["inputs"]) == 2
    transition = next(p for p in wipe["parameters"] if p["id"] == "transition")
    assert transition["items"] == ["Dissolve", "Wipe Left", "Wipe Right", "Circle"]
    colour = next(p for p in models["com.ulk.samples.generator"]["parameters"]
                  if p["id"] == "colour_a")
    assert len(colour["channels"]) == 3 and len(colour["default"]) == 3
    assert "org.ulk.tests.gate" in models


def test_filter_with_key_frames_equals_ulk_render():
    frames = [picture(H, W, seed=frame) for frame in range(5)]
    expected = ulk_render(plugin("blur"), W, H,
                          ["--frames", "0-4", "--set", "radius@0=0.5", "--set", "radius@4=6.25",
                           "-"], b"".join(frame.tobytes() for frame in frames))
    fx = ulk.Effect("com.ulk.samples.blur")
    fx.total_frames = 5
    fx.key("radius", frame=0, value=0.5)
    fx.key("radius", frame=4, value=6.25)
    for frame in range(5):
        np.testing.assert_array_equal(fx.render(frames[frame], frame=frame), expected[frame])


def test_saved_keys_render_in_ulk_render_as_in_python(tmp_path):
    source = picture(H, W, seed=9)
    fx = ulk.Effect(plugin("blur"), model=0)
    fx.total_frames = 3
    fx.key("radius", frame=0, value=2)
    fx.key("radius", time=1.0, value=5)
    fx.save_keys(str(tmp_path / "radius.keys"))
    expected = ulk_render(plugin("blur"), W, H, ["--frames", "0-2", "--keys",
                                                  str(tmp_path / "radius.keys"), "-"],
                          source.tobytes() * 3)
    again = ulk.Effect("com.ulk.samples.blur")
    again.load_keys(str(tmp_path / "radius.keys"))
    assert again.keys() == fx.keys()
    for frame in range(3):
        np.testing.assert_array_equal(again.render(source, frame=frame, total_frames=3),
                                      expected[frame])


def test_compositor_equals_ulk_render(tmp_path):
    foreground, background = picture(H, W, seed=3), picture(H, W, seed=4, opaque=True)
    write_png(tmp_path / "b.png", background)
    expected = ulk_render(plugin("wipe"), W, H,
                          ["--set", "transition=Circle", "--set", "progress=0.4",
                           "--set", "centre=0.25,0.75", "--set", "softness=0.2",
                           "-", str(tmp_path / "b.png")], foreground.tobytes())
    fx = ulk.Effect("com.ulk.samples.wipe")
    fx["transition"] = "Circle"
    fx["progress"] = 0.4
    fx["centre"] = (0.25, 0.75)
    fx["softness"] = np.float32(0.2).item()
    np.testing.assert_array_equal(fx.render(foreground, background), expected[0])


def test_title_equals_ulk_render():
    settings = {"pattern": "Checkerboard", "colour_a": (1, 0.5, 0.25), "cell_size": 5,
                "angle": 30.0, "text": "ULK", "position": (0.5, 0.5)}
    arguments = ["--size", f"{W}x{H}", "--frames", "0-1"]
    for key, value in settings.items():
        text = ",".join(map(str, value)) if isinstance(value, tuple) else str(value)
        arguments += ["--set", f"{key}={text.lower() if isinstance(value, bool) else text}"]
    expected = ulk_render(plugin("generator"), W, H, arguments)
    fx = ulk.Effect("com.ulk.samples.generator")
    for key, value in settings.items():
        fx[key] = value
    for frame in range(2):
        np.testing.assert_array_equal(fx.render(size=(W, H), frame=frame, total_frames=2),
                                      expected[frame])


def test_views_render_in_place_like_whole_arrays(padded):
    fx = ulk.Effect("com.ulk.samples.blur")
    fx["radius"] = 3
    whole = picture(H, W, seed=5)
    expected = fx.render(whole)
    np.testing.assert_array_equal(fx.render(padded(whole)), expected)
    whole.setflags(write=False)
    np.testing.assert_array_equal(fx.render(whole), expected)
    # A crop of a larger frame, rendered into a crop of another one: the pixels around stay.
    big = picture(H + 10, W + 20, seed=6)
    big[4:4 + H, 8:8 + W] = whole
    canvas = np.full_like(big, 17)
    result = fx.render(big[4:4 + H, 8:8 + W], out=canvas[4:4 + H, 8:8 + W])
    assert np.shares_memory(result, canvas)
    np.testing.assert_array_equal(canvas[4:4 + H, 8:8 + W], expected)
    canvas[4:4 + H, 8:8 + W] = 17
    assert (canvas == 17).all()


@pytest.mark.parametrize("order,dtype", [("RGBA", np.uint8), ("BGR", np.uint8),
                                         ("ARGB", np.uint16), ("RGB", np.uint16)])
def test_pass_through_keeps_every_layout(order, dtype, padded):
    source = padded(picture(9, 11, channels=len(order), seed=8, dtype=dtype))
    copy = ulk.Effect(GATE).render(source, format=order)
    assert copy.dtype == dtype
    np.testing.assert_array_equal(copy, source)


def test_layouts_the_model_lacks_are_converted_and_back():
    # Invert takes 8-bit frames only: 16-bit samples that are multiples of 257 survive the trip.
    source = picture(5, 6, seed=10, dtype=np.uint8).astype(np.uint16) * 257
    inverted = ulk.Effect(EFFECTS, model="Invert").render(source)
    expected = source.copy()
    expected[..., :3] = 65535 - source[..., :3]
    np.testing.assert_array_equal(inverted, expected)
    # The title draws an orange card in RGBA, BGRA, RGB or UYVY only.
    title = ulk.Effect(EFFECTS, model=2)
    assert (title.render(size=(4, 2), format="ARGB") == [255, 200, 100, 50]).all()
    assert (title.render(size=(4, 2), format="UYVY") == [128, 235]).all()


def test_render_context_and_value_text():
    fx = ulk.Effect("com.ulk.samples.blur")
    fx.total_frames = 11
    fx.key("radius", frame=0, value=1)
    fx.key("radius", frame=10, value=3)
    assert fx.value("radius", frame=5) == "2"
    assert fx["radius"] == "1"
    fx.reset()
    assert fx["radius"] == fx.parameters[0]["text"]
