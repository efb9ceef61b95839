"""Folders that are costly to make, kept between runs and shared by concurrent origins."""

import fcntl
import hashlib
import os
import shutil
from pathlib import Path

from . import PROJECT_ROOT


def cached_folder(name, recipe, fill):
    """The folder that `fill(folder)` produces. It is made again whenever `recipe` changes."""
    root = Path(os.environ.get("ORDWYN_ORIGIN_CACHE") or PROJECT_ROOT / "build/origin").resolve()
    folder = root / f"{name}-{hashlib.sha256(repr(recipe).encode()).hexdigest()[:12]}"
    if folder.is_dir():
        return folder

    root.mkdir(parents=True, exist_ok=True)
    with open(root / f"{name}.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not folder.is_dir():
            # Filled under another name, so that an interrupted run never passes for a finished one.
            draft = root / f"{name}.draft"
            shutil.rmtree(draft, ignore_errors=True)
            draft.mkdir()
            fill(draft)
            draft.rename(folder)
    return folder
