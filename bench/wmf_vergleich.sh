#!/bin/bash
# Render time of every corpus metafile at 1900 x 950: bildprobe against
# Debian's libwmf tool wmf2gd. Both run as whole commands (start, read,
# render, write PNG) under hyperfine, with warm-up runs, one file after the
# other; counted is the processor time (user + system) a run takes, which
# other load on the machine disturbs less than wall-clock time. Besides the
# ratio of the whole commands, each tool's own fixed cost (the empty
# metafile) is taken off both, which leaves the work the file itself causes.
#
#   wmf_vergleich.sh BUILD_DIR [RUNDEN]

bau=$(readlink -f "$1")
runden=${2:-10}
korpus="$(dirname "$(readlink -f "$0")")/../../shared/corpus/wmf"
[ -d "$korpus" ] || { echo "$korpus fehlt"; exit 1; }
for p in wmf2gd hyperfine; do command -v $p >/dev/null || { echo "$p fehlt"; exit 1; }; done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen

messen() { # file -> "bildprobe wmf2gd", processor ms per run; "-" for a failing command
    local f=$1 a b
    a=$(hyperfine -N --warmup 2 --runs "$runden" --export-json "$tmp/a.json" \
        "$bau/bildprobe $f 1900 950 $tmp/a.png" >/dev/null 2>&1 &&
        python3 -c "import json;r=json.load(open('$tmp/a.json'))['results'][0];print(round((r['user']+r['system'])*1000,2))" || echo -)
    b=$(hyperfine -N --warmup 2 --runs "$runden" --export-json "$tmp/b.json" \
        "wmf2gd --maxwidth=1900 --maxheight=950 --maxsize -o $tmp/b.png $f" >/dev/null 2>&1 &&
        python3 -c "import json;r=json.load(open('$tmp/b.json'))['results'][0];print(round((r['user']+r['system'])*1000,2))" || echo -)
    echo "$a $b"
}

read -r leer_a leer_b < <(messen "$korpus/wmfjs-empty.wmf")
for f in "$korpus"/*.wmf; do
    echo "$(basename "$f") $(messen "$f")"
done > "$tmp/werte"

python3 - "$tmp/werte" "$leer_a" "$leer_b" <<'PY'
import statistics, sys
leer_a, leer_b = float(sys.argv[2]), float(sys.argv[3])
ganz, netto, fehlt = [], [], []
print(f"{'Datei':34} {'bildprobe':>10} {'wmf2gd':>10} {'ganz':>6} {'netto':>6}  (ms Rechenzeit je Lauf)")
print(f"{'(leeres Metafile: feste Kosten)':34} {leer_a:10.1f} {leer_b:10.1f}")
for zeile in open(sys.argv[1]):
    name, a, b = zeile.split()
    if b == "-" or a == "-":
        fehlt.append(name)
        print(f"{name:34} {a:>10} {b:>10}")
        continue
    a, b = float(a), float(b)
    g = a / b
    na, nb = max(a - leer_a, 0.5), max(b - leer_b, 0.5)
    n = na / nb
    ganz.append(g); netto.append(n)
    print(f"{name:34} {a:10.1f} {b:10.1f} {g:6.2f} {n:6.2f}")
print(f"Median des Verhältnisses, ganze Befehle: {statistics.median(ganz):.2f}; "
      f"ohne feste Kosten: {statistics.median(netto):.2f} (Ziel höchstens 1.0), {len(ganz)} Dateien")
print(f"wmf2gd scheitert an {len(fehlt)} Dateien: {', '.join(fehlt)}")
PY
