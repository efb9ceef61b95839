"""The origin's own signing key. It is kept, so a module that the app has stored stays valid."""

import os
from pathlib import Path

from . import PROJECT_ROOT, processes
from .cache import cached_folder


def public_key():
    """As hexadecimal text; None while sign-module is not built, which leaves media unaffected."""
    programs = Path(os.environ.get("ORDWYN_PROGRAMS") or PROJECT_ROOT / "build/release/bin")
    tool = programs / "sign-module"
    if not tool.exists():
        return None

    def generate(folder):
        (folder / "public").write_text(processes.run([tool, "keygen", folder / "private"]).strip())

    return (cached_folder("key", "Ed25519", generate) / "public").read_text()
