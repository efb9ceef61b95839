"""Where one origin can be reached. Everything follows from its HTTP port."""

import contextlib
import socket
from typing import NamedTuple

DOMAIN = "ordwyn.localhost"
RTMP_PORT = 1935
CDN_NAMES = ("primary", "secondary")
FFMPEG_CDN = "ffmpeg"
# The third is kept for the tests' own servers.
_HOST_NUMBERS = {"primary": 1, "secondary": 2, FFMPEG_CDN: 4}


class Addresses(NamedTuple):
    http_port: int

    def host(self, name):
        """A host, with its port, that passes the player's trusted-domain tests."""
        return f"{name}.{DOMAIN}:{self.http_port}"

    def site_url(self, path):
        return f"http://{self.host('www')}{path}"

    def loopback_url(self, path):
        """For media and control: libcurl resolves *.localhost, but other clients do not."""
        return f"http://127.0.0.1:{self.http_port}{path}"

    def cdn_address(self, name):
        """RTMP's port is fixed, so each CDN has an address that spells out the unique HTTP port."""
        return f"127.{self.http_port >> 8}.{self.http_port & 0xFF}.{_HOST_NUMBERS[name]}"


@contextlib.contextmanager
def reserve_addresses(preferred_port):
    """Keeps a port from other origins. It is not listened on, so nginx can bind it too."""
    with socket.socket() as reservation, socket.socket(socket.AF_UNIX) as claim:
        reservation.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        try:
            # The kernel gives no free port away twice, but two origins could both bind a named one.
            if preferred_port:
                claim.bind(f"\0ordwyn-origin-{preferred_port}")
            reservation.bind(("127.0.0.1", preferred_port))
        except OSError:
            reservation.bind(("127.0.0.1", 0))
        yield Addresses(reservation.getsockname()[1])
