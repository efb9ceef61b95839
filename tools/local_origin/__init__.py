"""The local origin: nginx and a small site that stand in for the broadcaster's servers."""

from pathlib import Path

PROJECT_ROOT = Path(__file__).resolve().parents[2]


class OriginError(Exception):
    """A failure that is reported to the user as a message rather than as a traceback."""
