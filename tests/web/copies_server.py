# SPDX-License-Identifier: GPL-3.0-or-later
"""A web server for a folder, on 127.0.0.1, that writes to its standard error, for each answer,
a line of JSON: the method, the path, the status, the Content-Encoding it gave and the bytes it
sent, headers included.
    python3 copies_server.py FOLDER PORT plain|copies
plain sends each file as it is, as python3 -m http.server and nginx as Debian ships it do;
copies is README.md's nginx: to a browser that accepts br (or gzip), the file's .br (or .gz)
copy where the folder has one, with Content-Encoding, the file's own type and
Vary: Accept-Encoding, and Cache-Control: no-cache on every answer."""

import email.utils
import functools
import http.server
import json
import os
import sys
import threading

TYPES = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
         ".webmanifest": "application/manifest+json", ".png": "image/png"}


class Counted:
    """A stream that counts what goes through it."""

    def __init__(self, stream):
        self.stream, self.count = stream, 0

    def write(self, data):
        self.count += len(data)
        return self.stream.write(data)

    def __getattr__(self, name):
        return getattr(self.stream, name)


class Handler(http.server.SimpleHTTPRequestHandler):
    copies = False
    writing = threading.Lock()  # one line at a time, from the server's threads
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES)

    def setup(self):
        super().setup()
        self.wfile = Counted(self.wfile)

    def handle_one_request(self):
        self.encoding = self.status = None
        self.wfile.count = 0
        super().handle_one_request()
        if getattr(self, "command", None) and self.status:
            with self.writing:
                print(json.dumps({"method": self.command, "path": self.path,
                                  "status": self.status,
                                  "encoding": self.encoding, "bytes": self.wfile.count}),
                      file=sys.stderr, flush=True)

    def send_response(self, code, message=None):
        self.status = code
        super().send_response(code, message)

    def log_message(self, *arguments):
        pass

    def send_head(self):
        path = self.translate_path(self.path)
        if self.copies and os.path.isfile(path):
            accepted = {part.split(";")[0].strip()
                        for part in self.headers.get("Accept-Encoding", "").split(",")}
            for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
                if encoding in accepted and os.path.isfile(path + suffix):
                    return self.send_copy(path, path + suffix, encoding)
        return super().send_head()

    def send_copy(self, path, copy, encoding):
        self.encoding = encoding
        changed = int(os.stat(copy).st_mtime)
        since = self.headers.get("If-Modified-Since")
        if since and email.utils.parsedate_to_datetime(since).timestamp() >= changed:
            self.send_response(304)
            self.end_headers()
            return None
        stream = open(copy, "rb")
        self.send_response(200)
        self.send_header("Last-Modified", self.date_time_string(changed))
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(os.fstat(stream.fileno()).st_size))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return stream

    def end_headers(self):
        if self.copies:
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()


if __name__ == "__main__":
    folder, port, mode = sys.argv[1:4]
    handler = type("Served", (Handler,), {"copies": mode == "copies"})
    http.server.ThreadingHTTPServer(
        ("127.0.0.1", int(port)), functools.partial(handler, directory=folder)).serve_forever()
