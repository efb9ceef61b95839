"""One RTMP CDN: an nginx of its own, so that a test can kill it in mid-play."""

import re
import threading

from . import live_rtmp, request_log
from .addresses import RTMP_PORT
from .media import LADDER
from .nginx import Nginx

ON_DEMAND_APPLICATION = "ondemand"

_CONFIGURATION = """
rtmp {{
    access_log off;
    server {{
        listen {address}:{port};
        application {on_demand} {{ play "{media}" "{own_media}"; }}
        application {live} {{
            live on;
            wait_key on;
            wait_video on;
        }}
    }}
}}
"""

# nginx's log is the one place that tells of a command at once; its HTTP hooks would hold the
# command back, and so change what a client sees.
_LOGGED_COMMAND = re.compile(r" (connect|play2?): (?:app|name)='(.*?)' args='(.*?)'")
_PUBLISHER_MARK = "tc_url=''"
_LIVE_RUNGS = {live_rtmp.stream_name(rung): rung for rung in LADDER}


def exclusive_folder(cdn_name):
    """A folder in stream names under which only the named CDN has the media."""
    return f"only-on-{cdn_name}"


class Cdn:
    def __init__(self, name, address, run_folder, media, log_path, channel):
        self._name = name
        self._address = address
        self._run_folder = run_folder
        self._log_path = log_path
        self._channel = channel
        self._nginx = None
        self._published = set()

        own_media = run_folder / name
        own_media.mkdir()
        (own_media / exclusive_folder(name)).symlink_to(media)
        self._configuration = _CONFIGURATION.format(
            address=address, port=RTMP_PORT, media=media, own_media=own_media,
            on_demand=ON_DEMAND_APPLICATION, live=live_rtmp.APPLICATION)

    def restart(self):
        self.kill()
        self._published = set()
        self._nginx = Nginx(self._name, self._run_folder, self._configuration, self._on_log_line)

    def kill(self):
        if self._nginx:
            self._nginx.kill()

    def _on_log_line(self, line):
        match = _LOGGED_COMMAND.search(line)
        if not match or _PUBLISHER_MARK in line:
            return
        command, name, query = match.groups()
        target = f"{name}?{query}" if query else name
        request_log.append(self._log_path, method=command, host=self._address, target=target)
        if name in _LIVE_RUNGS:
            self._publish(_LIVE_RUNGS[name])

    def _publish(self, rung):
        """A rung goes on air with its first viewer, so that an idle origin costs nothing."""
        if rung in self._published:
            return
        self._published.add(rung)
        arguments = (self._channel, rung, self._address)
        threading.Thread(target=live_rtmp.publish, args=arguments, daemon=True).start()
