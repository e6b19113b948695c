#!/bin/bash
# No binary the build makes searches the working folder for its libraries:
# no RPATH or RUNPATH with an empty or relative entry (an empty one means the
# current folder), none at all in the program and its modules.
#
#   laufpfad.sh ORDNER...   every ELF file directly in the folders
set -u
fehler=0
geprueft=0
for ordner in "$@"; do
    for datei in "$ordner"/*; do
        [ -f "$datei" ] && head -c 4 "$datei" 2>/dev/null | grep -q $'\x7fELF' || continue
        geprueft=$((geprueft + 1))
        pfade=$(readelf -d "$datei" 2>/dev/null | grep -E '\((RPATH|RUNPATH)\)' | sed 's/.*\[\(.*\)\]/\1/')
        [ -z "$pfade" ] && continue
        case "$(basename "$datei")" in
            flimmrix|flimmrix-*.so) echo "FEHLER: $datei hat einen Laufpfad: [$pfade]"; fehler=1; continue ;;
        esac
        IFS=: read -r -a teile <<<"$pfade:"
        for teil in "${teile[@]}"; do
            # Absolute, or relative to the file itself; anything else is the working folder's.
            if [ -z "$teil" ] || { [ "${teil#/}" = "$teil" ] && [ "${teil#\$ORIGIN}" = "$teil" ]; }; then
                echo "FEHLER: $datei sucht im Arbeitsordner: [$pfade]"
                fehler=1
                break
            fi
        done
    done
done
[ "$geprueft" -gt 0 ] || { echo "FEHLER: keine Programme in $*"; exit 1; }
[ "$fehler" = 0 ] && echo "ok    $geprueft Programme und Bibliotheken ohne Laufpfad in den Arbeitsordner"
exit "$fehler"
