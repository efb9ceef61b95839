"""An RTMP CDN that is the ffmpeg tool itself, a server quite unlike nginx: it sends the media on the
connection's own stream, ignores seeks and pauses, and hangs up at the end without a status."""

import contextlib
import socket
import subprocess
import sys
import threading
import time

from . import OriginError, processes
from .addresses import RTMP_PORT
from .cdn import ON_DEMAND_APPLICATION
from .media import LADDER, PROGRAMME

RUNG = LADDER[0]
STREAM_NAME = f"{PROGRAMME.name}-{RUNG.kbps}"

_START_TIMEOUT_S = 10
_START_POLL_S = 0.01
_BUFFER_SIZE = 64 * 1024


class FfmpegCdn:
    """Serves `STREAM_NAME` in real time, to each client from the start, from the constructor to `kill`.

    An ffmpeg serves a single client and then ends, so each client is relayed to an ffmpeg of its own.
    """

    def __init__(self, address, media):
        self._address = address
        self._file = media / PROGRAMME.file(RUNG, "flv")
        self._listener = socket.create_server((address, RTMP_PORT))
        self._lock = threading.Lock()
        # Held while an ffmpeg starts, so that no other takes its port meanwhile.
        self._start_lock = threading.Lock()
        self._processes = set()
        self._is_killed = False
        threading.Thread(target=self._accept, daemon=True).start()

    def kill(self):
        with self._lock:
            self._is_killed = True
            # Unlike closing it, this wakes the thread that waits for a client.
            self._listener.shutdown(socket.SHUT_RDWR)
            self._listener.close()
            for process in self._processes:
                process.kill()
                process.wait()

    def _accept(self):
        while True:
            try:
                client, _ = self._listener.accept()
            except OSError:
                return
            threading.Thread(target=self._serve, args=[client], daemon=True).start()

    def _serve(self, client):
        with client:
            try:
                process, server = self._start()
            except OriginError as error:
                print(f"origin: {error}", file=sys.stderr, flush=True)
                return
            if not process:
                return
            with server:
                _relay(client, server)
            process.kill()
            process.communicate()
            with self._lock:
                self._processes.discard(process)

    def _start(self):
        """An ffmpeg, and the connection that it serves; none once the origin is killed."""
        with self._start_lock:
            with socket.create_server((self._address, 0)) as reservation:
                port = reservation.getsockname()[1]
            with self._lock:
                if self._is_killed:
                    return None, None
                # Like nginx, in a session of its own, which Ctrl-C leaves serving a command that winds down.
                process = processes.spawn(
                    ["ffmpeg", "-nostdin", "-nostats", "-loglevel", "error", "-re", "-i", self._file,
                     "-c", "copy", "-f", "flv", "-listen", "1",
                     f"rtmp://{self._address}:{port}/{ON_DEMAND_APPLICATION}/{STREAM_NAME}"],
                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                    text=True, errors="replace", start_new_session=True)
                self._processes.add(process)
            deadline = time.monotonic() + _START_TIMEOUT_S
            while True:
                try:
                    return process, socket.create_connection((self._address, port))
                except ConnectionRefusedError:
                    if process.poll() is None and time.monotonic() < deadline:
                        time.sleep(_START_POLL_S)
                        continue
                process.kill()
                if self._is_killed:
                    return None, None
                complaints = process.communicate()[1]
                raise OriginError(f"ffmpeg ({self._address}) did not listen\n{complaints}".strip())


def _relay(client, server):
    """Copies both ways, until either side hangs up, and holds back nothing that ffmpeg sends."""
    for end in (client, server):
        end.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

    def copy(source, target):
        with contextlib.suppress(OSError):
            while data := source.recv(_BUFFER_SIZE):
                target.sendall(data)
        for end in (client, server):
            with contextlib.suppress(OSError):
                end.shutdown(socket.SHUT_RDWR)

    upstream = threading.Thread(target=copy, args=[client, server], daemon=True)
    upstream.start()
    copy(server, client)
    upstream.join()
