"""The maker's other apps, for the splash screen: their links, their logos and their desktop entries.

Each one that is installed only hands a sample to the built player.
"""

import os
from pathlib import Path
from typing import NamedTuple

from .samples import SAMPLES
from .signing import PROGRAMS

_LOGOS = Path(__file__).with_name("logos")


class App(NamedTuple):
    name: str
    description: str
    colour: int
    sample: str | None

    @property
    def package(self):
        return f"example.ordwyn.{self.name}"

    @property
    def title(self):
        return f"Ordwyn {self.name.title()}"


APPS = {app.name: app for app in [
    App("video", "Watch the programmes that you missed, whenever it suits you.", 0xB0306A, "adaptive"),
    App("radio", "Music, drama and talk from all of our stations.", 0x1F7A72, "mp3"),
    App("live", "Sport and events as they happen, with rewind.", 0x35529E, "adaptive-live"),
    App("games", "Not installed, so the splash screen leaves it out.", 0xC26A12, None),
]}


def links(addresses):
    """As the configuration's "applicationLinks"."""
    return [{
        "t": app.title, "p": app.package, "m": f"market://details?id={app.package}",
        "d": app.description, "l": addresses.site_url(f"/logos/{app.name}.png") if app.sample else "",
        "c": app.colour, "tc": 0xFFFFFF, "mv": 2.2,
    } for app in APPS.values()]


def logo(name):
    return (_LOGOS / f"{name}.png").read_bytes() if name in APPS and APPS[name].sample else None


def install(folder, addresses):
    """Gives the value of XDG_DATA_DIRS under which a program finds them installed."""
    entries = folder / "applications"
    entries.mkdir()
    for app in APPS.values():
        if app.sample:
            launch = SAMPLES[app.sample].launch_string(addresses).replace("%", "%%")
            (entries / f"{app.package}.desktop").write_text(
                f'[Desktop Entry]\nType=Application\nName={app.title}\n'
                f'Exec="{PROGRAMS / "ordwyn-player"}" "{launch}"\n')
    return f"{folder}:{os.environ.get('XDG_DATA_DIRS') or '/usr/local/share:/usr/share'}"
