"""Shared helpers of the ulk module's tests: the plug-ins the build made, ulk-render runs,
test pictures with fixed seeds, and a small PNG writer for ulk-render's still inputs."""
import os
import struct
import subprocess
import zlib

import numpy as np
import pytest

PLUGIN_DIR = os.environ["ULK_TEST_PLUGIN_DIR"]
GATE = os.environ["ULK_TEST_GATE"]
EFFECTS = os.environ["ULK_TEST_EFFECTS"]  # Invert, Mix and an 8-bit Title
RENDER = os.environ["ULK_TEST_RENDER"]


def plugin(name):
    """The path of a sample plug-in module of the build."""
    return os.path.join(PLUGIN_DIR, name + ".so")


def picture(height, width, channels=4, seed=1, dtype=np.uint8, opaque=False):
    """A picture of random samples, the same for the same seed."""
    top = np.iinfo(dtype).max
    pixels = np.random.default_rng(seed).integers(0, top + 1, (height, width, channels), dtype=dtype)
    if opaque:
        pixels[..., 3] = top
    return pixels


def ulk_render(module, width, height, args, stdin=b""):
    """ulk-render's raw RGBA output frames for module, as one array per frame."""
    command = [RENDER, module, "--raw", f"{width}x{height}", "-q", "-o", "-", *args]
    result = subprocess.run(command, input=stdin, capture_output=True, check=False)
    assert result.returncode == 0, result.stderr.decode()
    frames = np.frombuffer(result.stdout, np.uint8).reshape(-1, height, width, 4)
    return list(frames)


def write_png(path, pixels):
    """Writes an 8-bit RGBA picture as a PNG file (no filtering, one IDAT chunk)."""
    height, width, _ = pixels.shape

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    rows = b"".join(b"\0" + np.ascontiguousarray(row).tobytes() for row in pixels)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                   chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


@pytest.fixture
def padded():
    """Returns a copy of a picture whose rows lie `pad` bytes apart beyond their pixels."""
    def make(pixels, pad_pixels=7):
        height, width, channels = pixels.shape
        store = np.zeros((height, width + pad_pixels, channels), pixels.dtype)
        view = store[:, :width, :]
        view[...] = pixels
        return view
    return make
