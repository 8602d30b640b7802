#!/usr/bin/env bash
# The online benchmark twice: over loopback, and through the test relay holding
# every datagram 30 ms each way (a 60 ms round trip, nothing lost). Each run
# plays 3 000 frames at 60 frames a second, so this takes about two minutes.
#   bench/online_bench.sh [BUILD_DIR]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
port=$((20000 + RANDOM % 20000))
cd "$build"
echo "load: $(uptime)"
echo "== loopback =="
bench/online_bench "$source_dir" "$port" 2>/dev/null
echo "== relay, 60 ms round trip =="
tests/udp_relay $((port + 2)) $((port + 1)) 30 30 0 1 >/dev/null &
relay=$!
trap 'kill $relay 2>/dev/null || true' EXIT
bench/online_bench "$source_dir" $((port + 1)) $((port + 2)) 2>/dev/null
echo "load: $(uptime)"
