#!/usr/bin/env python3
"""A loopback analytics collector for test runs: an HTTPS server on 127.0.0.1 that takes the
game's event batches (POST, JSON {"batch_id", "user_id", "events"}), answers 200, keeps each
batch id once (a batch sent again after a lost answer is dropped) and appends the events, one
JSON line each, to the output file.

  collector.py --cert CERT --key KEY --out EVENTS.jsonl --port-file PORT_FILE

The chosen port is written to PORT_FILE once the server listens."""
import argparse
import http.server
import json
import ssl


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--port-file", required=True)
    args = parser.parse_args()
    seen = set()

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_POST(self):
            length = int(self.headers.get("Content-Length", "0"))
            body = self.rfile.read(length)
            try:
                batch = json.loads(body)
                batch_id = batch["batch_id"]
                events = batch["events"]
            except (ValueError, KeyError, TypeError):
                self.answer(400)
                return
            if batch_id not in seen:
                seen.add(batch_id)
                with open(args.out, "a", encoding="utf-8") as out:
                    for event in events:
                        out.write(json.dumps(event, ensure_ascii=False, separators=(",", ":")))
                        out.write("\n")
            self.answer(200)

        def answer(self, status):
            self.send_response(status)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", "2")
            self.end_headers()
            self.wfile.write(b"{}")

        def log_message(self, *unused):
            pass

    server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    with open(args.port_file, "w", encoding="utf-8") as f:
        f.write(str(server.server_address[1]))
    server.serve_forever()


if __name__ == "__main__":
    main()
