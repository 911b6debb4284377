#!/usr/bin/env python3
"""Serves the browser build (build/web) over HTTP for ./play --web and the
browser tests.

    serve_web.py [--lan] [--port N] [FOLDER]

Listens on 127.0.0.1 only, unless --lan is given: then on every interface, so
a phone on the same network can open the game. Without --port it takes 8080
when that is free (an address a phone can keep) and any free port otherwise;
--port 0 takes any free port. The first line on standard output is the address to open,
printed once the server listens; requests are logged to standard error.
"""

import argparse
import functools
import http.server
import os
import socket
import sys


# The port tried first when none is given.
DEFAULT_PORT = 8080


class PageHandler(http.server.SimpleHTTPRequestHandler):
    # A fresh build must reach the browser without a stale cached copy.
    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


PageHandler.extensions_map = {**PageHandler.extensions_map, ".wasm": "application/wasm", ".js": "text/javascript"}


def lan_address():
    """The address other machines on the network reach this one by, or None.
    Connecting a UDP socket sends nothing; it only picks the outgoing interface."""
    probe = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    try:
        probe.connect(("192.0.2.1", 9))  # TEST-NET-1: never routed anywhere real
        return probe.getsockname()[0]
    except OSError:
        return None
    finally:
        probe.close()


def main():
    parser = argparse.ArgumentParser(description="Serve bearsim's browser build.")
    parser.add_argument("--lan", action="store_true", help="listen on the local network too (off by default)")
    parser.add_argument("--port", type=int, default=None,
                        help="the port to listen on (0: any free one; default 8080, or any free one when it is taken)")
    parser.add_argument("folder", nargs="?", default="build/web", help="the folder to serve (default build/web)")
    args = parser.parse_args()

    if args.port is not None and not 0 <= args.port <= 65535:
        parser.error("--port needs a number from 0 to 65535, not %d" % args.port)
    folder = os.path.abspath(args.folder)
    if not os.path.isfile(os.path.join(folder, "index.html")):
        print("serve_web: %s holds no index.html; build the browser version first "
              "(cmake --preset wasm && cmake --build --preset wasm)" % folder, file=sys.stderr)
        return 1

    host = "0.0.0.0" if args.lan else "127.0.0.1"
    handler = functools.partial(PageHandler, directory=folder)
    ports = [args.port] if args.port is not None else [DEFAULT_PORT, 0]
    for i, port in enumerate(ports):
        try:
            server = http.server.ThreadingHTTPServer((host, port), handler)
            break
        except OSError as e:
            if i + 1 == len(ports):
                print("serve_web: cannot listen on %s port %d: %s" % (host, port, e.strerror), file=sys.stderr)
                return 1
    port = server.server_address[1]
    print("http://127.0.0.1:%d/" % port, flush=True)
    if args.lan:
        address = lan_address()
        where = "http://%s:%d/" % (address, port) if address else "this machine's address, port %d" % port
        print("serve_web: on the local network too: open %s on the phone (same Wi-Fi)" % where, file=sys.stderr)
    print("serve_web: open http://127.0.0.1:%d/ in a browser (serving %s; Ctrl-C stops)" % (port, folder),
          file=sys.stderr, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
