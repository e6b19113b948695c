#!/bin/bash
# Render time of every corpus metafile at 1900 x 950: bildprobe against
# Debian's libwmf tool wmf2gd, each as a whole command (load, render, write
# PNG), medians of several runs, side by side. A command's fixed cost (its
# start, an empty picture written) is measured on the empty metafile and
# taken off, so what remains is the work the file itself causes.
#
#   wmf_vergleich.sh BUILD_DIR [RUNDEN]

bau=$(readlink -f "$1")
runden=${2:-5}
korpus="$(dirname "$(readlink -f "$0")")/../../shared/corpus/wmf"
[ -d "$korpus" ] || { echo "$korpus fehlt"; exit 1; }
command -v wmf2gd >/dev/null || { echo "wmf2gd fehlt (Debian: libwmf-bin)"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen

# Median milliseconds of a command over the runs; "-" when it fails.
median_ms() {
    local zeiten=() s e
    for _ in $(seq "$runden"); do
        s=$(date +%s%N)
        "$@" >/dev/null 2>&1 || { echo "-"; return; }
        e=$(date +%s%N)
        zeiten+=($(( (e - s) / 1000 )))
    done
    printf '%s\n' "${zeiten[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)]/1000}'
}

ours() { "$bau/bildprobe" "$1" 1900 950 "$tmp/a.png"; }
theirs() { wmf2gd --maxwidth=1900 --maxheight=950 --maxsize -o "$tmp/b.png" "$1"; }

leer="$korpus/wmfjs-empty.wmf"
grund_a=$(median_ms ours "$leer")
grund_b=$(median_ms theirs "$leer")
printf '%-34s %10s %10s %8s\n' Datei bildprobe wmf2gd Verh.
printf '%-34s %10s %10s\n' "(feste Kosten, leeres Metafile)" "$grund_a" "$grund_b"
for f in "$korpus"/*.wmf; do
    a=$(median_ms ours "$f")
    b=$(median_ms theirs "$f")
    printf '%-34s %10s %10s\n' "$(basename "$f")" "$a" "$b"
done | tee "$tmp/werte" | awk -v ga="$grund_a" -v gb="$grund_b" '
    { if ($3 == "-") { printf "%s %8s\n", $0, "-"; next }
      ra = $2 - ga; rb = $3 - gb; if (ra < 0.1) ra = 0.1; if (rb < 0.1) rb = 0.1
      printf "%s %8.2f\n", $0, ra / rb }'
awk -v ga="$grund_a" -v gb="$grund_b" '$3 != "-" { ra = $2 - ga; rb = $3 - gb; if (ra < 0.1) ra = 0.1; if (rb < 0.1) rb = 0.1; print ra / rb }' "$tmp/werte" \
    | sort -n | awk '{a[NR]=$1} END {printf "Median des Verhältnisses (ohne feste Kosten, %d Dateien, die wmf2gd spielt): %.2f (Ziel höchstens 1.0)\n", NR, a[int((NR+1)/2)]}'
awk '$3 == "-" {n++} END {printf "wmf2gd scheitert an %d Dateien\n", n}' "$tmp/werte"
