"""The results, as Markdown."""

from typing import NamedTuple


class Row(NamedTuple):
    measure: str
    ours: str
    target: str
    met: bool
    mpv: str = ""
    vlc: str = ""
    ratio: float | None = None


def markdown(rows):
    lines = [("measure", "Ordwyn", "mpv", "VLC", "ratio", "target", "result"), ("---",) * 7]
    lines += [(row.measure, row.ours, row.mpv, row.vlc, f"{row.ratio:.2f}" if row.ratio else "",
               row.target, "met" if row.met else "**missed**") for row in rows]
    return "\n".join(f"| {' | '.join(cells)} |" for cells in lines)
