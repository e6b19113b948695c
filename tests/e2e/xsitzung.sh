# Sourced by the end-to-end tests: a virtual screen of its own with openbox
# (without a window manager nothing is maximised and focus never moves), a
# temporary folder, and helpers to wait for windows. Everything is cleaned up
# when the test ends.

set -eu
# Window names hold umlauts ("für"): xdotool and the X tools read them in the
# locale's code set, and a machine without a locale set (a fresh one) would
# make "für" unmatchable.
export LC_ALL=C.UTF-8
XS_TMP=$(mktemp -d)
XS_PIDS=()

xs_ende() {
    for p in "${XS_PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$XS_TMP"
}
trap xs_ende EXIT

fehler() { echo "FEHLER: $*" >&2; exit 1; }

# The program's window caption as a pattern: CTest passes the version; run
# by hand (and for the benchmarks) any version will do.
if [ -n "${FLIMMRIX_VERSION:-}" ]; then
    TITEL="ATV-Flimmrix  v${FLIMMRIX_VERSION//./\\.}"
else
    TITEL="ATV-Flimmrix  v[0-9.]+"
fi

# Xvfb picks a free display number itself and tells it on fd 3.
Xvfb -displayfd 3 -screen 0 "${XS_GROESSE:-1280x800x24}" -nolisten tcp 3>"$XS_TMP/display" 2>/dev/null &
XS_PIDS+=($!)
for _ in $(seq 100); do [ -s "$XS_TMP/display" ] && break; sleep 0.1; done
[ -s "$XS_TMP/display" ] || fehler "Xvfb startet nicht"
export DISPLAY=":$(cat "$XS_TMP/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$XS_TMP/laufzeit"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# No session bus unless the test brings its own (dbus-run-session): Qt's
# accessibility bridge then gives up at once, instead of waiting, now and
# then for longer than a test waits for a window, on a bus it looked for
# elsewhere.
export DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-unix:path=$XS_TMP/kein-bus}"
openbox >/dev/null 2>&1 &
XS_PIDS+=($!)
sleep 0.5

# Waits up to $2 seconds (default 20) for a visible window whose name matches $1.
warte_fenster() {
    local muster=$1 frist=${2:-20} w
    for _ in $(seq $((frist * 10))); do
        w=$(xdotool search --onlyvisible --name "$muster" 2>/dev/null | head -1 || true)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.1
    done
    return 1
}

# Waits up to $2 seconds for process $1 to end.
warte_ende() {
    local pid=$1 frist=${2:-20}
    for _ in $(seq $((frist * 10))); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# Waits up to $2 seconds for process $1 to end and checks that it ended
# cleanly (exit status 0); otherwise shows what it wrote to $3 (its stderr).
# Starts the program in an empty station folder $station (its current
# folder afterwards), stderr to $XS_TMP/stderr; its process id in $pid.
# A station folder $XS_TMP/station, made current: pictures of one colour
# each (the first argument: NAME=R,G,B, separated by spaces; a name may lie
# outside, ../x.bmp), "CQ ATV" as its ticker text, and a settings record with
# the further arguments. Uses $hier (this folder) and $satz (the satz tool)
# of the calling script.
station_anlegen() {
    station="$XS_TMP/station"
    mkdir "$station"
    cd "$station" || fehler "kein Stationsordner"
    # shellcheck disable=SC2086 # one word per picture
    /usr/bin/python3 "$hier/einfarbig.py" $1
    printf 'CQ ATV\r\n' > melde.txt
    shift
    "$satz" flimmrix.cfg "$@"
}

# The program in an empty station folder. A station folder is given the
# defaults that lie beside the program, so it runs as a copy of its own
# with none beside it.
starte_in_leerem_ordner() {
    station="$XS_TMP/station"
    mkdir "$station" "$XS_TMP/ohne_vorgaben"
    cp "$1" "$XS_TMP/ohne_vorgaben/"
    cd "$station"
    "$XS_TMP/ohne_vorgaben/$(basename "$1")" --station "$station" 2>"$XS_TMP/stderr" &
    pid=$!
    XS_PIDS+=($pid)
}

pruefe_ende() {
    local pid=$1 frist=${2:-20} protokoll=${3:-/dev/null} status=0
    warte_ende "$pid" "$frist" || fehler "das Programm endet nicht"
    wait "$pid" || status=$?
    if [ "$status" != 0 ]; then
        cat "$protokoll" >&2 || true
        fehler "das Programm endet mit Status $status"
    fi
}

# A TCP port on 127.0.0.1 that nothing listens on now.
freier_port() {
    /usr/bin/python3 -c "import socket; s = socket.socket(); s.bind(('127.0.0.1', 0)); print(s.getsockname()[1])"
}
