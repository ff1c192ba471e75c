#!/usr/bin/env python3
"""A real HTTPS server on 127.0.0.1 standing in for the backend in tests.

Usage: https_test_server.py FOLDER

Makes a self-signed certificate for 127.0.0.1 in FOLDER (cert.pem, key.pem) with openssl,
listens on a free port and writes it to FOLDER/port. Every POST to /functions/v1/<name> is
recorded as one JSON line in FOLDER/requests.jsonl ({"function", "headers", "body"}) and answered
from FOLDER/replies.json: {"<name>": {"status": 200, "body": {...} or "raw text", "delay_ms": 0}}.
A function without a reply gets 404 and {"error": "not_found"}. Runs until it is killed.
"""
import http.server
import json
import os
import ssl
import subprocess
import sys
import threading
import time

folder = sys.argv[1]
cert = os.path.join(folder, "cert.pem")
key = os.path.join(folder, "key.pem")
lock = threading.Lock()


def make_certificate():
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                    "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                    "-keyout", key, "-out", cert],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def reply_for(name):
    try:
        with open(os.path.join(folder, "replies.json"), encoding="utf-8") as f:
            replies = json.load(f)
    except (OSError, ValueError):
        replies = {}
    return replies.get(name, {"status": 404, "body": {"error": "not_found"}})


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        raw = self.rfile.read(length)
        try:
            body = json.loads(raw.decode("utf-8"))
        except ValueError:
            body = raw.decode("utf-8", "replace")
        prefix = "/functions/v1/"
        name = self.path[len(prefix):] if self.path.startswith(prefix) else ""
        with lock:
            with open(os.path.join(folder, "requests.jsonl"), "a", encoding="utf-8") as f:
                f.write(json.dumps({"function": name, "headers": dict(self.headers.items()), "body": body}) + "\n")
        reply = reply_for(name)
        time.sleep(reply.get("delay_ms", 0) / 1000.0)
        content = reply.get("body", {})
        data = (content if isinstance(content, str) else json.dumps(content)).encode("utf-8")
        self.send_response(reply.get("status", 200))
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def log_message(self, *args):
        pass


def main():
    make_certificate()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    port_file = os.path.join(folder, "port")
    with open(port_file + ".tmp", "w", encoding="utf-8") as f:
        f.write(str(server.server_address[1]))
    os.replace(port_file + ".tmp", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
