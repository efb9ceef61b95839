"""A small HTTP server behind nginx, for answers that are worked out on request."""

import socketserver
import threading
from http.server import BaseHTTPRequestHandler
from typing import NamedTuple


class Response(NamedTuple):
    body: bytes | str = b""
    content_type: str = "text/plain"
    status: int = 200


class _Handler(BaseHTTPRequestHandler):
    def _respond(self):
        self.rfile.read(int(self.headers.get("Content-Length", 0)))
        path = self.path.partition("?")[0]
        body, content_type, status = self.server.answer(self.command, self.headers["Host"], path)
        content = body.encode() if isinstance(body, str) else body
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(content)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(content)

    do_GET = do_HEAD = do_POST = _respond

    def handle(self):
        try:
            super().handle()
        except ConnectionError:
            pass  # Players abandon requests all the time.

    def log_message(self, *_):
        """nginx logs the requests."""


class _Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    request_queue_size = 128


def start(answer):
    """Serves `answer(method, host, path)` until the process ends, and returns the port."""
    server = _Server(("127.0.0.1", 0), _Handler)
    server.answer = answer
    threading.Thread(target=server.serve_forever, args=[None], daemon=True).start()
    return server.server_address[1]
