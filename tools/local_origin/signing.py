"""The origin's own signing key, and the built modules that it signs.

The key is kept, so a module that the app has stored stays valid.
"""

import fcntl
import os
from pathlib import Path

from . import PROJECT_ROOT, processes
from .cache import cached_folder

PROGRAMS = Path(os.environ.get("ORDWYN_PROGRAMS") or PROJECT_ROOT / "build/release/bin")
_TOOL = PROGRAMS / "sign-module"


def public_key():
    """As hexadecimal text; None while sign-module is not built, which leaves media unaffected."""
    return (_key_folder() / "public").read_text() if _TOOL.exists() else None


def signed_player():
    """The signed module's path; None while it is not built."""
    return _signed(PROGRAMS.parent / "lib/libordwyn-player.so")


def signed_plugin(name):
    return _signed(PROGRAMS.parent / "modules" / f"{name}.so")


def _signed(built):
    """Each build of a module is signed once, since every test that starts an origin asks for it."""
    if not (_TOOL.exists() and built.exists()):
        return None
    folder = PROGRAMS.parent / "signed"
    folder.mkdir(exist_ok=True)
    signed, record = folder / built.name, folder / f"{built.name}.source"
    source = repr((built.stat().st_mtime_ns, built.stat().st_size, public_key()))
    with open(folder / "lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not (signed.exists() and record.exists() and record.read_text() == source):
            # The app checks every byte at every start, and most of a built module is debugging data.
            stripped, draft = folder / "stripped", folder / "draft"
            processes.run(["objcopy", "--strip-all", built, stripped])
            processes.run([_TOOL, "sign", _key_folder() / "private", stripped, draft])
            stripped.unlink()
            draft.rename(signed)
            record.write_text(source)
    return signed


def _key_folder():
    def generate(folder):
        (folder / "public").write_text(processes.run([_TOOL, "keygen", folder / "private"]).strip())

    return cached_folder("key", "Ed25519", generate)
