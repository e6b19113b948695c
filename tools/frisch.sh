#!/bin/bash
# The README's two commands on a really fresh Debian 12 machine. A development
# machine (and CI's) is never fresh: a package installed by hand, or a font
# that happens to be there, hides a missing install step. This makes a minimal
# Debian 12 root as debootstrap makes it (git and make added, as a newcomer
# adds them), clones HEAD into it with ../shared beside the clone, and there
# runs `make run` until the program's first window is up, then `make test`,
# whole. It prints how long each took.
#
#   tools/frisch.sh            (make frisch; FRISCH_BEHALTEN=1 keeps the root)
#
# The root is kept as a tarball between runs ($FRISCH_VORRAT, by default
# ~/.cache/flimmrix-frisch) and a new copy is unpacked each time. Kept there
# too, and bound into the root: the downloaded .deb files (a local mirror: the
# packages are still installed by the README's commands) and the compiler
# cache, so that a clone that was just built on this machine is not compiled
# a third time. Everything runs in a mount and process namespace of its own:
# when it ends, however it ends, its mounts and processes are gone, and the
# unpacked root is removed.
set -euo pipefail

quelle=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
geteilt=$(readlink -f "$quelle/../shared")
vorrat=${FRISCH_VORRAT:-${XDG_CACHE_HOME:-$HOME/.cache}/flimmrix-frisch}
archiv=http://deb.debian.org/debian
# The first window is up after the packages are installed and the program is
# built; on a 2-core machine without a compiler cache that is well under this.
fensterfrist=${FRISCH_FENSTERFRIST:-2400}

fehler() { echo "frisch: $*" >&2; exit 1; }
sekunden_seit() { echo $(( $(date +%s) - $1 )); }

[ "$(id -u)" = 0 ] || fehler "debootstrap und chroot brauchen root"
[ -d "$geteilt" ] || fehler "$quelle/../shared fehlt"
[ -z "$(git -C "$quelle" status --porcelain --untracked-files=no)" ] ||
    echo "frisch: nicht eingecheckte Änderungen bleiben draußen: geprüft wird HEAD ($(git -C "$quelle" rev-parse --short HEAD))"

# --- The minimal root, made once -----------------------------------------------------------
mkdir -p "$vorrat/debs"
wurzel_tar="$vorrat/bookworm-minbase.tar"
if [ ! -s "$wurzel_tar" ]; then
    start=$(date +%s)
    neu="$vorrat/neu"
    rm -rf "$neu"
    debootstrap --variant=minbase --include=git,make bookworm "$neu" "$archiv"
    # Updates and security fixes, as an installed Debian 12 has them.
    cat > "$neu/etc/apt/sources.list" <<EOF
deb $archiv bookworm main
deb $archiv bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
    rm -rf "$neu"/var/cache/apt/archives/*.deb "$neu"/var/lib/apt/lists/*
    tar -C "$neu" --numeric-owner -cf "$wurzel_tar.neu" .
    mv "$wurzel_tar.neu" "$wurzel_tar"
    rm -rf "$neu"
    echo "frisch: Wurzel mit debootstrap angelegt in $(sekunden_seit "$start") s"
fi

# --- A new copy, HEAD and ../shared in it ------------------------------------------------
arbeit="$quelle/build-frisch"
wurzel="$arbeit/wurzel"
# FRISCH_BEHALTEN=1 keeps the root after the run, to look into a failure
# (chroot into it; its mounts are gone with the run).
aufraeumen() { [ -n "${FRISCH_BEHALTEN:-}" ] && echo "frisch: die Wurzel bleibt in $wurzel" || rm -rf "$wurzel"; }
trap aufraeumen EXIT
rm -rf "$wurzel"
mkdir -p "$wurzel"
tar -C "$wurzel" --numeric-owner -xf "$wurzel_tar"
mkdir -p "$wurzel/work"
git clone --quiet --no-hardlinks "$quelle" "$wurzel/work/main"
cp -rL "$geteilt" "$wurzel/work/shared"
cp -L /etc/resolv.conf "$wurzel/etc/resolv.conf"

cache=$(ccache -k cache_dir 2>/dev/null || true)
[ -n "$cache" ] || cache="$vorrat/ccache"
mkdir -p "$cache"

# A screen for the first start: the host's (Xvfb), reached through its socket;
# the root gets no X server of its own, which could hide what the program lacks.
xtmp=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$xtmp/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$xtmp"; aufraeumen' EXIT
for _ in $(seq 100); do [ -s "$xtmp/display" ] && break; sleep 0.1; done
[ -s "$xtmp/display" ] || fehler "Xvfb startet nicht"
anzeige=":$(cat "$xtmp/display")"

export FRISCH_WURZEL="$wurzel" FRISCH_CACHE="$cache" FRISCH_DEBS="$vorrat/debs" \
       FRISCH_ANZEIGE="$anzeige" FRISCH_FENSTERFRIST="$fensterfrist"
# --kill-child: the namespace's first process, and with it every process in
# it, ends when this script does.
unshare --mount --pid --fork --mount-proc --propagation private --kill-child \
    bash "$quelle/tools/frisch_innen.sh"
