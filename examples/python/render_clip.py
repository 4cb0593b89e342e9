#!/usr/bin/python3
"""Renders a short clip through two ULK effects and writes it.

The generator sample draws a title card, the blur sample softens it with a radius key-framed
from 0 up to 8 and back. The frames go to ffmpeg through a pipe when OUTPUT is a video file
(clip.mp4), or are written as PPM pictures when OUTPUT is a folder (frames/).

    usage: render_clip.py OUTPUT [--frames N] [--size WxH]
"""
import argparse
import os
import shutil
import subprocess
import sys

import numpy as np

import ulk


def effects(frames):
    """The title card and the blur, with the blur's radius keyed over the clip."""
    card = ulk.Effect("com.ulk.samples.generator")
    card["pattern"] = "Colour Bars"
    card["text"] = "ULK IN PYTHON"
    card["text_size"] = 4
    blur = ulk.Effect("com.ulk.samples.blur")
    blur.total_frames = frames
    blur.key("radius", frame=0, value=0)
    blur.key("radius", frame=frames // 2, value=8)
    blur.key("radius", frame=frames - 1, value=0)
    return card, blur


def frames_of_clip(frames, width, height):
    """Yields every frame of the clip as a height x width x 4 array of RGBA bytes."""
    card, blur = effects(frames)
    picture = np.empty((height, width, 4), np.uint8)
    blurred = np.empty_like(picture)
    for frame in range(frames):
        card.render(out=picture, frame=frame, total_frames=frames)
        yield blur.render(picture, out=blurred, frame=frame)


def write_with_ffmpeg(path, frames, width, height):
    command = ["ffmpeg", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgba",
               "-s", f"{width}x{height}", "-r", "25", "-i", "-", "-pix_fmt", "yuv420p", path]
    with subprocess.Popen(command, stdin=subprocess.PIPE) as ffmpeg:
        for rgba in frames_of_clip(frames, width, height):
            ffmpeg.stdin.write(rgba.data)
        ffmpeg.stdin.close()
    if ffmpeg.returncode:
        sys.exit(f"render_clip.py: ffmpeg failed with status {ffmpeg.returncode}")


def write_pictures(folder, frames, width, height):
    os.makedirs(folder, exist_ok=True)
    for frame, rgba in enumerate(frames_of_clip(frames, width, height)):
        with open(os.path.join(folder, f"frame.{frame:04d}.ppm"), "wb") as file:
            file.write(b"P6 %d %d 255\n" % (width, height))
            file.write(np.ascontiguousarray(rgba[..., :3]).data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("output", help="a video file for ffmpeg, or a folder for PPM pictures")
    parser.add_argument("--frames", type=int, default=48)
    parser.add_argument("--size", default="640x360")
    args = parser.parse_args()
    width, height = map(int, args.size.split("x"))
    to_folder = args.output.endswith("/") or os.path.isdir(args.output)
    if not to_folder and not shutil.which("ffmpeg"):
        sys.exit("render_clip.py: ffmpeg is not installed; give a folder to write pictures")
    try:
        if to_folder:
            write_pictures(args.output, args.frames, width, height)
        else:
            write_with_ffmpeg(args.output, args.frames, width, height)
    except ulk.Error as error:
        sys.exit(f"render_clip.py: {error}")


if __name__ == "__main__":
    main()
