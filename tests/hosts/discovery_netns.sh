#!/bin/sh
# End-to-end device search: the simulated device in one network namespace, the client's search
# in another, joined by a veth pair. Needs root and iproute2; exits 77 (skipped) otherwise.
#   discovery_netns.sh <wallsim> <discovery_probe>
SKIP=77
WALLSIM=$1
PROBE=$2
DEVICE_IP=10.77.0.2
CLIENT_IP=10.77.0.1
ATTEMPTS=3
PROBE_WAIT_MS=2000

if [ "$(id -u)" != 0 ] || ! command -v ip >/dev/null 2>&1; then
    echo "skipped: needs root and iproute2"
    exit $SKIP
fi

tag=$$
NS_DEV=zeldisc_dev_$tag
NS_CLI=zeldisc_cli_$tag
VETH_DEV=zdd$tag
VETH_CLI=zdc$tag
work=$(mktemp -d "${TMPDIR:-/tmp}/zeldisc.XXXXXX")
sim_pid=""

cleanup() {
    if [ -n "$sim_pid" ]; then
        kill "$sim_pid" 2>/dev/null
        wait "$sim_pid" 2>/dev/null
    fi
    ip netns del "$NS_DEV" 2>/dev/null
    ip netns del "$NS_CLI" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

if ! ip netns add "$NS_DEV" 2>"$work/err" || ! ip netns add "$NS_CLI" 2>>"$work/err"; then
    echo "skipped: cannot create network namespaces: $(cat "$work/err")"
    exit $SKIP
fi
if ! ip link add "$VETH_DEV" netns "$NS_DEV" type veth peer name "$VETH_CLI" netns "$NS_CLI" \
    2>"$work/err"; then
    echo "skipped: cannot create a veth pair: $(cat "$work/err")"
    exit $SKIP
fi

set -e
setup() { # namespace interface address
    ip -n "$1" link set lo up
    ip -n "$1" addr add "$3/24" dev "$2"
    ip -n "$1" link set "$2" up
    # Multicast needs a route to leave by.
    ip -n "$1" route add 224.0.0.0/4 dev "$2"
}
setup "$NS_DEV" "$VETH_DEV" "$DEVICE_IP"
setup "$NS_CLI" "$VETH_CLI" "$CLIENT_IP"
set +e

ip netns exec "$NS_DEV" "$WALLSIM" --port 0 --bind "$DEVICE_IP" >"$work/sim.out" 2>"$work/sim.err" &
sim_pid=$!
port=""
for _ in $(seq 1 100); do
    port=$(sed -n 's/^listening on \([0-9][0-9]*\).*/\1/p' "$work/sim.out" | head -n 1)
    [ -n "$port" ] && break
    if ! kill -0 "$sim_pid" 2>/dev/null; then
        echo "wallsim ended early:"
        cat "$work/sim.err"
        exit 1
    fi
    sleep 0.1
done
if [ -z "$port" ]; then
    echo "wallsim did not report its port"
    exit 1
fi

# The responder starts right after the port is reported; a search sent before it listens goes
# unanswered, so a few searches are allowed.
for attempt in $(seq 1 $ATTEMPTS); do
    if ip netns exec "$NS_CLI" "$PROBE" --wait $PROBE_WAIT_MS >"$work/rows" 2>"$work/probe.err"; then
        echo "rows found (attempt $attempt):"
        cat "$work/rows"
        if grep -q "^$DEVICE_IP $port " "$work/rows"; then
            exit 0
        fi
        echo "no row for $DEVICE_IP port $port"
        exit 1
    fi
done
echo "no device answered the search"
cat "$work/probe.err" "$work/sim.err"
exit 1
