#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1 for a tester: each file as gzip where the build made a
gzip copy (NAME.gz) and the browser takes it, as a phone's server would. The port is kept in
PORT_FILE and used again on the next run when it is free, so the page's origin, and with it the
browser's save, stays the same between runs.

    serve.py WEB_DIR PORT_FILE
"""
import http.server
import io
import os
import socket
import sys
from pathlib import Path


def free_port(port_file):
    try:
        port = int(Path(port_file).read_text().strip())
        with socket.socket() as s:
            s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            s.bind(("127.0.0.1", port))
        return port
    except (OSError, ValueError):
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            port = s.getsockname()[1]
        Path(port_file).write_text(f"{port}\n")
        return port


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript", ".data": "application/octet-stream"}

    def send_head(self):
        path = self.translate_path(self.path)
        packed = path + ".gz"
        if os.path.isfile(path) and os.path.isfile(packed) and "gzip" in self.headers.get("Accept-Encoding", ""):
            with open(packed, "rb") as f:
                body = f.read()
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            return io.BytesIO(body)
        return super().send_head()

    def end_headers(self):
        if not any(h.startswith(b"Cache-Control") for h in getattr(self, "_headers_buffer", [])):
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: serve.py WEB_DIR PORT_FILE")
    web, port_file = sys.argv[1], sys.argv[2]
    port = free_port(port_file)
    handler = lambda *a, **k: Handler(*a, directory=web, **k)  # noqa: E731
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"web.sh: serving http://127.0.0.1:{port}/ (add ?autoplay to let the bot play); Ctrl-C stops", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
