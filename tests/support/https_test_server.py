#!/usr/bin/env python3
"""A real HTTPS server on 127.0.0.1 standing in for the backend in tests.

Usage: https_test_server.py FOLDER

Makes a self-signed certificate for 127.0.0.1 in FOLDER (cert.pem, key.pem) with openssl,
listens on a free port and writes it to FOLDER/port. Every POST or GET to /functions/v1/<name>
(a query is kept apart) and every GET or PUT of /files/<name> (a PUT's body is recorded as its
"length" and "sha256") is recorded as one JSON line in
FOLDER/requests.jsonl ({"method", "function", "query", "headers", "body"}) and answered from
FOLDER/replies.json, keyed by the function name or by "file:<name>":
  {"status": 200, "body": {...} or "raw text", "delay_ms": 0}
with optional "body_file" (a file sent as the body), "file" (a file served with Range requests
answered by 206 and "Content-Range"), "ignore_range" (always the whole file with 200),
"cut_after" (the announced length is sent but the connection closes after that many body bytes,
for the first "cut_times" requests, 1 unless given), "pace_ms" (a pause before each "pace_bytes" of
the body, 64 KiB unless given) and "headers" (extra reply headers).
A POST whose body names a "pack_id" is answered from "<name>:<pack_id>" when there is one.
Anything without a reply gets 404 and {"error": "not_found"}. Runs until it is killed.
"""
import hashlib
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
cuts = {}


def make_certificate():
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                    "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                    "-keyout", key, "-out", cert],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def reply_for(name, body):
    try:
        with open(os.path.join(folder, "replies.json"), encoding="utf-8") as f:
            replies = json.load(f)
    except (OSError, ValueError):
        replies = {}
    if isinstance(body, dict) and "pack_id" in body and name + ":" + str(body["pack_id"]) in replies:
        return replies[name + ":" + str(body["pack_id"])]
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
        self.answer("POST", body)

    def do_GET(self):
        self.answer("GET", None)

    def do_PUT(self):
        length = int(self.headers.get("Content-Length", "0"))
        raw = self.rfile.read(length)
        self.answer("PUT", {"length": len(raw), "sha256": hashlib.sha256(raw).hexdigest()})

    def answer(self, method, body):
        path, _, query = self.path.partition("?")
        prefix = "/functions/v1/"
        if path.startswith(prefix):
            name = path[len(prefix):]
        elif path.startswith("/files/"):
            name = "file:" + path[len("/files/"):]
        else:
            name = ""
        with lock:
            with open(os.path.join(folder, "requests.jsonl"), "a", encoding="utf-8") as f:
                f.write(json.dumps({"method": method, "function": name, "query": query,
                                    "headers": dict(self.headers.items()), "body": body}) + "\n")
        reply = reply_for(name, body)
        time.sleep(reply.get("delay_ms", 0) / 1000.0)
        status = reply.get("status", 200)
        headers = dict(reply.get("headers", {}))
        if "file" in reply:
            with open(reply["file"], "rb") as f:
                data = f.read()
            wanted = self.headers.get("Range", "")
            if wanted.startswith("bytes=") and not reply.get("ignore_range") and status == 200:
                first = int(wanted[len("bytes="):].split("-")[0])
                if first >= len(data):
                    headers["Content-Range"] = "bytes */%d" % len(data)
                    status, data = 416, b""
                else:
                    headers["Content-Range"] = "bytes %d-%d/%d" % (first, len(data) - 1, len(data))
                    status, data = 206, data[first:]
            headers.setdefault("Content-Type", "application/octet-stream")
        elif "body_file" in reply:
            with open(reply["body_file"], "rb") as f:
                data = f.read()
        else:
            content = reply.get("body", {})
            data = (content if isinstance(content, str) else json.dumps(content)).encode("utf-8")
        headers.setdefault("Content-Type", "application/json")
        cut = None
        if "cut_after" in reply:
            with lock:
                done = cuts.get(name, 0)
                if done < reply.get("cut_times", 1):
                    cuts[name] = done + 1
                    cut = reply["cut_after"]
        self.send_response(status)
        for key, value in headers.items():
            self.send_header(key, value)
        self.send_header("Content-Length", str(len(data)))
        if cut is not None:
            self.send_header("Connection", "close")
        self.end_headers()
        if cut is not None:
            self.wfile.write(data[:cut])
            self.wfile.flush()
            self.close_connection = True
            try:
                self.connection.shutdown(2)
            except OSError:
                pass
            return
        pace = reply.get("pace_ms", 0)
        if pace:
            step = reply.get("pace_bytes", 65536)
            for start in range(0, len(data), step):
                time.sleep(pace / 1000.0)
                try:
                    self.wfile.write(data[start:start + step])
                    self.wfile.flush()
                except OSError:
                    return
            return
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
