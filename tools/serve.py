#!/usr/bin/env python3
"""Serves a site of the web edition on 127.0.0.1, each file compressed as the build wrote it.

Usage: tools/serve.py SITE_DIR PORT
"""
import http.server
import os
import sys

TYPES = {".wasm": "application/wasm", ".webmanifest": "application/manifest+json", ".js": "text/javascript",
         ".data": "application/octet-stream", ".html": "text/html; charset=utf-8", ".png": "image/png"}


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepted = self.headers.get("Accept-Encoding", "")
        for suffix, coding in ((".br", "br"), (".gz", "gzip")):
            if coding in accepted and os.path.isfile(path + suffix) and os.path.isfile(path):
                return self.send_file(path + suffix, path, coding)
        if not os.path.isfile(path):
            self.send_error(404)
            return None
        return self.send_file(path, path, None)

    def send_file(self, name, original, coding):
        stat = os.stat(name)
        modified = self.date_time_string(int(os.stat(original).st_mtime))
        if self.headers.get("If-Modified-Since") == modified:
            self.send_response(304)
            self.end_headers()
            return None
        f = open(name, "rb")
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(original)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", modified)
        # Asked again each time, so a new edition is seen; unchanged files come back as 304.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        if coding:
            self.send_header("Content-Encoding", coding)
        self.end_headers()
        return f


def main():
    site, port = sys.argv[1], int(sys.argv[2])
    handler = lambda *a, **kw: Handler(*a, directory=site, **kw)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
