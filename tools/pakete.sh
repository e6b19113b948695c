#!/bin/sh
# Installs the Debian packages given as arguments that are not installed yet.
set -e
fehlen=""
for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || fehlen="$fehlen $p"
done
[ -z "$fehlen" ] && exit 0
echo "Installiere:$fehlen"
if [ "$(id -u)" = 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# An install broken off earlier is finished first; apt refuses to go on until it is.
$sudo dpkg --configure -a
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends $fehlen
