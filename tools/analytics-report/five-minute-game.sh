#!/usr/bin/env bash
# Plays the five-minute new game of the first-minutes scenario offscreen against a loopback
# HTTPS collector, prints the report of the event log it leaves, and checks that the collector
# holds every event of the analytics and attribution services exactly as logged, each once.
#
#   five-minute-game.sh GAME_BINARY ANALYTICS_REPORT_BINARY
set -euo pipefail
game=$1
report=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
collector_pid=
cleanup() {
  if [ -n "$collector_pid" ]; then kill "$collector_pid" 2>/dev/null || true; wait "$collector_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 \
  -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 \
  -keyout "$work/key.pem" -out "$work/cert.pem" >/dev/null 2>&1
python3 "$here/collector.py" --cert "$work/cert.pem" --key "$work/key.pem" \
  --out "$work/collected.jsonl" --port-file "$work/port" &
collector_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
[ -s "$work/port" ] || { echo "the collector did not start" >&2; exit 1; }
url="https://127.0.0.1:$(cat "$work/port")/events"

# The scenario's game, then everything uploaded before the game closes.
grep -v '^quit' "$root/tests/scenario/first-minutes/1.script" > "$work/game.script"
cat >> "$work/game.script" <<'TAIL'
analytics-upload-wait 30
assert analytics-delivered
quit
TAIL
mkdir -p "$work/data"
(cd "$work" && "$game" --offscreen --data-dir "$work/data" --seed 1 --scene First \
  --analytics-url "$url" --analytics-ca "$work/cert.pem" --script "$work/game.script" \
  --log-level warning)

"$report" "$work/data"

python3 - "$work/data/analytics_events.jsonl" "$work/collected.jsonl" <<'CHECK'
import json, sys
logged = [json.loads(l) for l in open(sys.argv[1], encoding="utf-8") if l.strip()]
collected = [json.loads(l) for l in open(sys.argv[2], encoding="utf-8") if l.strip()]
uploadable = [e for e in logged if e["kind"] != "local"]
if collected != uploadable:
    print(f"the collector holds {len(collected)} events, the log {len(uploadable)} uploadable ones",
          file=sys.stderr)
    for a, b in zip(collected, uploadable):
        if a != b:
            print(f"first difference:\n  collected {a}\n  logged    {b}", file=sys.stderr)
            break
    sys.exit(1)
print(f"\nThe collector holds all {len(collected)} uploadable events exactly as logged "
      f"({len(logged) - len(uploadable)} local lines stay on the device).")
CHECK
