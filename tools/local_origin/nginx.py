"""nginx with its RTMP module, unpacked from Debian's packages so that no service is installed."""

import subprocess
import sys
import threading

from . import OriginError, processes
from .cache import cached_folder

_PACKAGES = ("nginx", "libnginx-mod-rtmp")

_PREAMBLE = """
load_module "{installation}/usr/lib/nginx/modules/ngx_rtmp_module.so";
daemon off;
master_process off;
pid {name}.pid;
error_log stderr info;
events {{ worker_connections 512; }}
"""


def installation_folder():
    def unpack(folder):
        print("origin: unpacking nginx", file=sys.stderr, flush=True)
        processes.run(["apt-get", "download", *_PACKAGES], cwd=folder, stderr=subprocess.PIPE)
        for package in list(folder.glob("*.deb")):
            processes.run(["dpkg", "-x", package, folder])
            package.unlink()

    return cached_folder("nginx", _PACKAGES, unpack)


class Nginx:
    """One nginx process, which is serving once the constructor returns.

    `on_log_line` hears its log on a thread of its own.
    """

    def __init__(self, name, run_folder, configuration, on_log_line=None):
        installation = installation_folder()
        file = run_folder / f"{name}.conf"
        file.write_text(_PREAMBLE.format(installation=installation, name=name) + configuration)
        # In a session of its own, so that it still serves a command that winds down after Ctrl-C.
        self._process = processes.spawn(
            [installation / "usr/sbin/nginx", "-p", run_folder, "-c", file],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
            text=True, errors="replace", start_new_session=True)
        self._await_banner(name)
        threading.Thread(target=self._follow_log, args=[on_log_line], daemon=True).start()

    def kill(self):
        self._process.kill()
        self._process.wait()

    def _await_banner(self, name):
        """nginx logs its version once its sockets listen."""
        complaints = ""
        for line in self._process.stderr:
            if "[notice]" in line and ": nginx/" in line:
                return
            complaints += line
        raise OriginError(f"nginx ({name}) did not start\n{complaints}".strip())

    def _follow_log(self, on_log_line):
        with self._process.stderr as log:
            for line in log:
                if on_log_line:
                    on_log_line(line)
