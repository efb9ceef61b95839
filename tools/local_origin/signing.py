"""The origin's own signing key, and the built modules that it signs.

The key is kept, so a module that the app has stored stays valid.
"""

import os
import tempfile
from pathlib import Path

from . import PROJECT_ROOT, processes
from .cache import cached_folder

PROGRAMS = Path(os.environ.get("ORDWYN_PROGRAMS") or PROJECT_ROOT / "build/release/bin")
_TOOL = PROGRAMS / "sign-module"


def public_key():
    """As hexadecimal text; None while sign-module is not built, which leaves media unaffected."""
    return (_key_folder() / "public").read_text() if _TOOL.exists() else None


def signed_player():
    """The module's bytes; None while it is not built."""
    return _signed(PROGRAMS.parent / "lib/libordwyn-player.so")


def signed_plugin(name):
    return _signed(PROGRAMS.parent / "modules" / f"{name}.so")


def _signed(built):
    if not (_TOOL.exists() and built.exists()):
        return None
    with tempfile.TemporaryDirectory() as folder:
        signed = Path(folder, "signed")
        # The app checks every byte at every start, and most of a built module is debugging data.
        stripped = Path(folder, "stripped")
        processes.run(["objcopy", "--strip-all", built, stripped])
        processes.run([_TOOL, "sign", _key_folder() / "private", stripped, signed])
        return signed.read_bytes()


def _key_folder():
    def generate(folder):
        (folder / "public").write_text(processes.run([_TOOL, "keygen", folder / "private"]).strip())

    return cached_folder("key", "Ed25519", generate)
