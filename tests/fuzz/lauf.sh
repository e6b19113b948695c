#!/bin/bash
# Builds the fuzz target (clang, libFuzzer, sanitizers) and runs it.
#   lauf.sh BAUORDNER SEKUNDEN [SAMMELORDNER]
# Seeds: the real metafiles in ../shared/corpus/wmf beside the clone, and a few
# made by the tests. Findings land in BAUORDNER/funde; a finding fails the run.
set -euo pipefail
bau=$1
sekunden=$2
hier=$(dirname "$(readlink -f "$0")")
wurzel=$(readlink -f "$hier/../..")
mkdir -p "$bau"
if [ ! -x "$bau/wmf_fuzz" ]; then
    CXX=clang++ cmake -S "$hier" -B "$bau" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$bau" -j "$(nproc)" >/dev/null

sammlung=${3:-$bau/sammlung}
mkdir -p "$sammlung" "$bau/funde"
samen="$wurzel/../shared/corpus/wmf"
quellen=("$sammlung")
if [ -d "$samen" ]; then
    quellen+=("$samen")
elif [ -n "${CI:-}" ]; then
    echo "FEHLER: $samen fehlt; unter CI ist das ein Fehler" >&2
    exit 1
else
    echo "Hinweis: $samen fehlt, es wird ohne echte Dateien begonnen"
fi

export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$hier/lsan.supp:print_suppressions=0"
"$bau/wmf_fuzz" -max_total_time="$sekunden" -timeout=10 -rss_limit_mb=2048 -max_len=262144 \
    -artifact_prefix="$bau/funde/" -print_final_stats=1 "${quellen[@]}" 2>&1 | tail -25
