#!/usr/bin/env python3
"""Serves the browser site (web.sh, scripts/stage_web.sh) on 127.0.0.1.

    serve.py SITE [--port N]

A file is sent as its .br copy when the browser's Accept-Encoding takes br, else as its .gz copy
when it takes gzip (web/build_site.py writes them beside the files), with Content-Encoding, the
file's own Content-Type and Vary: Accept-Encoding; else as it is. The data files, named by their
content's hash, may be kept for good; the page, files.json and the code are asked for again, and
their ETag lets the browser (and the page's service worker) keep the copy it has when unchanged.
"""
import argparse
import http.server
import os
import sys

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".json": "application/json",
         ".wasm": "application/wasm", ".bin": "application/octet-stream", ".png": "image/png",
         ".webmanifest": "application/manifest+json"}
# Accept-Encoding's codings, best first, and the copies that hold them.
CODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The codings an Accept-Encoding header takes (q=0 refuses one)."""
    taken = set()
    for item in (header or "").split(","):
        name, _, params = item.strip().partition(";")
        q = params.strip()
        if q.startswith("q=") and float(q[2:] or 0) == 0:
            continue
        taken.add(name.strip().lower())
    return taken


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path) or path.endswith((".br", ".gz")):
            self.send_error(404, "File not found")
            return None
        taken = accepted(self.headers.get("Accept-Encoding"))
        sent, coding = path, None
        for name, suffix in CODINGS:
            if (name in taken or "*" in taken) and os.path.isfile(path + suffix):
                sent, coding = path + suffix, name
                break
        stat = os.stat(sent)
        tag = '"%x-%x%s"' % (stat.st_size, stat.st_mtime_ns, "-" + coding if coding else "")
        hashed = os.path.basename(os.path.dirname(path)) == "data"
        caching = "public, max-age=31536000, immutable" if hashed else "no-cache"
        if tag in [t.strip() for t in (self.headers.get("If-None-Match") or "").split(",")]:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("Cache-Control", caching)
            self.end_headers()
            return None
        f = open(sent, "rb")
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.send_header("Vary", "Accept-Encoding")
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("ETag", tag)
        self.send_header("Cache-Control", caching)
        self.end_headers()
        return f

    def log_message(self, format, *args):
        if os.environ.get("QEL_SERVE_LOG"):
            sys.stderr.write("%s - %s\n" % (self.address_string(), format % args))


def main():
    parser = argparse.ArgumentParser(description="Serves the browser site, compressed where the browser asks.")
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8019)
    parser.add_argument("--bind", default="127.0.0.1")
    options = parser.parse_args()
    handler = lambda *a, **k: SiteHandler(*a, directory=options.site, **k)
    with http.server.ThreadingHTTPServer((options.bind, options.port), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
