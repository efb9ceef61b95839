"""The image service: the poster in any size, and in colours that tell one from another."""

import functools
import subprocess

from .media import POSTER_FILE, media_folder

HUES = {"blue": 0, "red": 120, "green": 240}


@functools.lru_cache
def poster(colour, width, height):
    command = ["ffmpeg", "-v", "error", "-i", media_folder() / POSTER_FILE,
               "-vf", f"hue=h={HUES[colour]}:s=2,scale={width}:{height}", "-q:v", "3", "-f", "mjpeg", "-"]
    return subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, check=True).stdout
