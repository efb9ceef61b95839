"""The benchmark: it starts players on a virtual desktop, and watches the screen and /proc."""

from local_origin import PROJECT_ROOT

PROGRAMS = PROJECT_ROOT / "build/release/bin"


class BenchError(Exception):
    """A failure that is reported to the user as a message rather than as a traceback."""
