#!/bin/bash
# The fresh-machine check's inside (tools/frisch.sh starts it in a mount and
# process namespace of its own): the root's mounts, then the README's two
# commands in the newcomer's order, each timed.
set -euo pipefail
w=$FRISCH_WURZEL

# The root a mount point of its own, as on a real machine: tests that make
# mount namespaces of their own set "/" private, which only a mount point can be.
mount --bind "$w" "$w"
mount -t proc proc "$w/proc"
mount --rbind /sys "$w/sys"
mount --rbind /dev "$w/dev"
mkdir -p "$w/root/.cache/ccache" "$FRISCH_DEBS/partial" "$w/tmp/.X11-unix"
mount --bind "$FRISCH_CACHE" "$w/root/.cache/ccache"
mount --bind "$FRISCH_DEBS" "$w/var/cache/apt/archives"
mount --bind /tmp/.X11-unix "$w/tmp/.X11-unix"

# A newcomer's shell: root's home and path, nothing of this machine's
# environment (CI's strictness excepted).
im_neuen() {
    chroot "$w" /usr/bin/env -i HOME=/root TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        ${CI:+CI=$CI} "$@" bash -c 'cd /work/main && "$@"' - "${befehl[@]}"
}

# make run, until the program's first window (at a first start, the station
# window) is on the screen.
start=$(date +%s)
befehl=(make run)
im_neuen DISPLAY="$FRISCH_ANZEIGE" &
lauf=$!
fenster=""
while [ -z "$fenster" ]; do
    if ! kill -0 "$lauf" 2>/dev/null; then
        wait "$lauf" && status=0 || status=$?
        echo "frisch: make run endete ohne Fenster (Status $status)" >&2
        exit 1
    fi
    if [ $(( $(date +%s) - start )) -gt "$FRISCH_FENSTERFRIST" ]; then
        echo "frisch: nach $FRISCH_FENSTERFRIST s noch kein Fenster von make run" >&2
        exit 1
    fi
    sleep 1
    fenster=$(DISPLAY=$FRISCH_ANZEIGE xdotool search --onlyvisible --name '^ATV-Flimmrix  v' 2>/dev/null | head -1 || true)
done
dauer_run=$(( $(date +%s) - start ))
echo "frisch: make run: das erste Fenster nach $dauer_run s ($(DISPLAY=$FRISCH_ANZEIGE xdotool getwindowname "$fenster"))"
# This namespace has its own processes: only the fresh root's program is hit.
pkill -x flimmrix
wait "$lauf" || true

start=$(date +%s)
befehl=(make test)
if im_neuen; then
    echo "frisch: make run bis zum Fenster $dauer_run s, make test $(( $(date +%s) - start )) s: grün"
else
    echo "frisch: make test ROT nach $(( $(date +%s) - start )) s (make run bis zum Fenster $dauer_run s)" >&2
    exit 1
fi
