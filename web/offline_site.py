#!/usr/bin/env python3
"""Makes the built site installable and usable offline (run by web.sh once the site's files are
in place): writes its web app manifest, named as the desktop entry names the game, and its
service worker, which keeps the page's own files (all but the data files, which files.json lists,
and the .br and .gz copies, which the server sends under the plain names) under a cache named by
the hash of every file the site sends.
   offline_site.py SITE DESKTOP_ENTRY WORKER_TEMPLATE ICON_SIZE..."""
import hashlib
import json
import os
import sys

WORKER = "sw.js"
MANIFEST = "manifest.webmanifest"
# The page's own colours (web/index.html): its background and the browser's bar above it.
BACKGROUND = "#1b1712"


def desktop_entry(path):
    keys = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            key, sep, value = line.strip().partition("=")
            if sep and key not in keys:
                keys[key] = value
    return keys


def write_manifest(site, entry, sizes):
    manifest = {
        "name": entry["Name"],
        "short_name": entry["Name"],
        "description": entry["Comment"],
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "any",
        "background_color": BACKGROUND,
        "theme_color": BACKGROUND,
        "icons": [{"src": f"icons/heavenly-ward-{n}.png", "sizes": f"{n}x{n}", "type": "image/png"} for n in sizes],
    }
    for icon in manifest["icons"]:
        if not os.path.isfile(os.path.join(site, icon["src"])):
            sys.exit(f"offline_site: no icon {icon['src']} in {site}")
    with open(os.path.join(site, MANIFEST), "w", encoding="utf-8") as f:
        json.dump(manifest, f, ensure_ascii=False, indent=2)
        f.write("\n")


def site_files(site):
    """Every file the site sends (the worker aside), under the names a browser asks for."""
    files = []
    for folder, _, names in os.walk(site):
        for name in names:
            relative = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if relative != WORKER and not relative.endswith((".br", ".gz")):
                files.append(relative)
    return sorted(files)


def page_files(files):
    """The files the worker keeps when it installs: the data files come as the page streams them."""
    return [f for f in files if not f.startswith("data/")]


def build_hash(site, files):
    digest = hashlib.sha256()
    for relative in files:
        digest.update(relative.encode() + b"\0")
        with open(os.path.join(site, relative), "rb") as f:
            for block in iter(lambda: f.read(1 << 20), b""):
                digest.update(block)
        digest.update(b"\0")
    return digest.hexdigest()[:16]


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    site, entry_path, template_path = sys.argv[1:4]
    sizes = [int(n) for n in sys.argv[4:]]
    write_manifest(site, desktop_entry(entry_path), sizes)
    files = site_files(site)
    with open(template_path, encoding="utf-8") as f:
        worker = f.read()
    for hole in ("@BUILD_HASH@", "@SITE_FILES@"):
        if hole not in worker:
            sys.exit(f"offline_site: {template_path} has no {hole}")
    build = build_hash(site, files)
    worker = worker.replace("@BUILD_HASH@", build).replace("@SITE_FILES@", json.dumps(page_files(files)))
    with open(os.path.join(site, WORKER), "w", encoding="utf-8") as f:
        f.write(worker)
    print(f"  {WORKER} keeps {len(page_files(files))} files at once and {len(files) - len(page_files(files))} data files, build {build}")


if __name__ == "__main__":
    main()
