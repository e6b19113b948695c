#!/bin/bash
# The Debian package as an operator meets it: built by CPack, unpacked into a
# root of its own (as dpkg would install it), its dependencies resolvable by
# apt, started from there with an empty home on a virtual screen with
# openbox. The first start makes and fills ~/.local/share/flimmrix and asks
# for the station; a reinstall and a second start leave the station's own
# ticker text alone; --help answers in German; the man page renders.
#
#   paket.sh BUILD_DIR

bau=$(readlink -f "$1")
source "$(dirname "$0")/xsitzung.sh"

# Built into a folder of its own, so that nothing of the build folder moves.
cpack -G DEB --config "$bau/CPackConfig.cmake" -B "$XS_TMP/paket" >"$XS_TMP/cpack.log" 2>&1 \
    || { cat "$XS_TMP/cpack.log"; fehler "cpack scheitert"; }
deb=$(ls "$XS_TMP"/paket/flimmrix_*_*.deb)
echo "ok    $(basename "$deb")"
# The symbols stripped from the program and each module, in the debug
# package, found by the binaries' build ids as gdb looks for them.
ddeb=$(ls "$XS_TMP"/paket/flimmrix-dbgsym_*_*.ddeb 2>/dev/null) || fehler "kein Paket mit den Symbolen"
symbole=$(dpkg-deb -c "$ddeb" | awk '{print $6}')
dpkg-deb -x "$deb" "$XS_TMP/ohne"
for datei in "$XS_TMP"/ohne/usr/bin/flimmrix "$XS_TMP"/ohne/usr/lib/*/flimmrix/*.so; do
    kennung=$(readelf -n "$datei" | awk '/Build ID/ {print $3}')
    [ -n "$kennung" ] || fehler "$(basename "$datei") hat keine Build-ID"
    readelf -S "$datei" | grep -q '\.debug_info' && fehler "$(basename "$datei") ist nicht gestrippt"
    echo "$symbole" | grep -qx "\./usr/lib/debug/\.build-id/${kennung:0:2}/${kennung:2}\.debug" \
        || fehler "die Symbole von $(basename "$datei") fehlen im Paket $(basename "$ddeb")"
done
echo "ok    $(basename "$ddeb"): die Symbole des Programms und seiner Module"

# What dpkg-shlibdeps found, and nothing outside /usr.
abh=$(dpkg-deb -f "$deb" Depends)
echo "$abh" | grep -q 'libqt6widgets6' || fehler "Abhängigkeiten ohne Qt: $abh"
echo "$abh" | grep -q 'libc6' || fehler "Abhängigkeiten ohne libc6: $abh"
# The spoken identification's library, and with it the German voice.
echo "$abh" | grep -q 'libespeak-ng1' || fehler "Abhängigkeiten ohne espeak-ng: $abh"
inhalt=$(dpkg-deb -c "$deb" | awk '{print $6}')
for datei in ./usr/bin/flimmrix ./usr/bin/flimmrix-fern ./usr/share/flimmrix/Apollo.bmp ./usr/share/flimmrix/melde.txt \
    ./usr/share/applications/flimmrix.desktop ./usr/share/icons/hicolor/scalable/apps/flimmrix.svg \
    ./usr/share/man/de/man1/flimmrix.1.gz ./usr/share/man/man1/flimmrix-fern.1.gz \
    ./usr/share/doc/flimmrix/copyright ./usr/share/doc/flimmrix/changelog.gz ./usr/lib/systemd/user/flimmrix.service; do
    echo "$inhalt" | grep -qx "$datei" || fehler "$datei fehlt im Paket"
done
[ "$(echo "$inhalt" | grep -c '^\./usr/share/metainfo/.*\.metainfo\.xml$')" = 1 ] || fehler "keine Metainfo-Datei im Paket"
for modul in flimmrix-kodierer flimmrix-zuspieler flimmrix-fernserver flimmrix-drucker flimmrix-sprecher; do
    echo "$inhalt" | grep -q "^\./usr/lib/.*/flimmrix/$modul\.so$" || fehler "$modul.so fehlt im Paket"
done
echo "$inhalt" | grep -v '^\./usr/' | grep -v '^\./$' | grep -q . && fehler "Dateien außerhalb von /usr: $(echo "$inhalt" | grep -v '^\./usr/')"
echo "ok    Abhängigkeiten: $abh"
if command -v apt-get >/dev/null; then
    apt-get install -s "$deb" >"$XS_TMP/apt.log" 2>&1 || { cat "$XS_TMP/apt.log"; fehler "apt kann das Paket nicht installieren"; }
    echo "ok    apt-get install -s: $(grep -c '^Inst' "$XS_TMP/apt.log") Pakete"
fi

wurzel="$XS_TMP/wurzel"
dpkg-deb -x "$deb" "$wurzel"
programm="$wurzel/usr/bin/flimmrix"
# Installed, nothing searches the working folder for its libraries either.
bash "$(dirname "$0")/../laufpfad.sh" "$wurzel/usr/bin" "$wurzel"/usr/lib/*/flimmrix || fehler "ein Laufpfad im Paket"

# Debian's own checks: lintian without an error or a warning (what it only
# notes is printed), the metainfo and the menu entry as AppStream and the
# desktop-entry rules have them, without even a hint.
lintian --fail-on error,warning --display-info "$deb" >"$XS_TMP/lintian" 2>&1 \
    || { cat "$XS_TMP/lintian"; fehler "lintian beanstandet das Paket"; }
echo "ok    lintian: $(grep -c . "$XS_TMP/lintian") Hinweise$(sed 's/^/; /' "$XS_TMP/lintian" | tr -d '\n')"
appstreamcli validate --no-net "$wurzel"/usr/share/metainfo/*.metainfo.xml >"$XS_TMP/appstream" 2>&1 \
    || { cat "$XS_TMP/appstream"; fehler "appstreamcli validate beanstandet die Metainfo"; }
desktop-file-validate "$wurzel/usr/share/applications/flimmrix.desktop" >"$XS_TMP/desktop" 2>&1 || true
[ -s "$XS_TMP/desktop" ] && { cat "$XS_TMP/desktop"; fehler "desktop-file-validate beanstandet den Menüeintrag"; }
echo "ok    appstreamcli validate, desktop-file-validate"
# The user service as systemd reads it: not a word to say. Its program is
# looked for where it is installed, which here is the unpacked root.
sed "s|^ExecStart=flimmrix |ExecStart=$wurzel/usr/bin/flimmrix |" "$wurzel/usr/lib/systemd/user/flimmrix.service" \
    >"$XS_TMP/flimmrix.service"
grep -q "^ExecStart=$wurzel/usr/bin/flimmrix " "$XS_TMP/flimmrix.service" || fehler "ExecStart nicht gefunden"
MANPATH="$wurzel/usr/share/man" systemd-analyze verify "$XS_TMP/flimmrix.service" >"$XS_TMP/verify" 2>&1 \
    || { cat "$XS_TMP/verify"; fehler "systemd-analyze verify scheitert"; }
[ -s "$XS_TMP/verify" ] && { cat "$XS_TMP/verify"; fehler "systemd-analyze verify beanstandet die Unit"; }
echo "ok    systemd-analyze verify flimmrix.service"
"$wurzel/usr/bin/flimmrix-fern" --help | grep -q 'FLIMMRIX_PASSWORT' || fehler "flimmrix-fern --help"
man -l "$wurzel/usr/share/man/man1/flimmrix-fern.1.gz" 2>/dev/null | grep -q 'FLIMMRIX_PASSWORT' || fehler "man flimmrix-fern"

"$programm" --help >"$XS_TMP/hilfe" || fehler "--help endet mit Status $?"
grep -q -- '--station ORDNER' "$XS_TMP/hilfe" || fehler "--help nennt --station nicht"
[ "$("$programm" --version)" = "flimmrix $FLIMMRIX_VERSION" ] || fehler "--version: $("$programm" --version)"
man -l "$wurzel/usr/share/man/de/man1/flimmrix.1.gz" 2>/dev/null | grep -q 'Stationsordner' || fehler "die man-Seite fehlt"
echo "ok    --help, --version, man flimmrix"

# The encoder is loaded from ../lib/<architecture>/flimmrix; without it the program says
# so in German and starts no encoded stream. (Headless and without a station
# the program ends right after checking the stream.)
mkdir "$XS_TMP/leer"
kodiert() {
    set +e
    env -u DISPLAY QT_QPA_PLATFORM=offscreen "$wurzel/usr/bin/flimmrix" --station "$XS_TMP/leer" \
        --ts "$XS_TMP/a.ts" --ts-rate 2000k >/dev/null 2>"$XS_TMP/kodiert" </dev/null
    echo $?
    set -e
}
[ "$(kodiert)" = 1 ] && grep -q "Ohne Bildschirm" "$XS_TMP/kodiert" || fehler "mit dem Kodierer: $(cat "$XS_TMP/kodiert")"
modul=$(ls "$wurzel"/usr/lib/*/flimmrix/flimmrix-kodierer.so) || fehler "kein Kodierer im Paket"
mv "$modul" "$XS_TMP/"
status=$(kodiert)
mv "$XS_TMP/flimmrix-kodierer.so" "$modul"
[ "$status" = 2 ] && grep -q "Video-Kodierer.*fehlt" "$XS_TMP/kodiert" || fehler "ohne Kodierer: Status $status, $(cat "$XS_TMP/kodiert")"
echo "ok    der Kodierer aus ${modul#"$wurzel"}; ohne ihn: $(head -c 100 "$XS_TMP/kodiert")…"

# The first start from the menu, with an empty home.
export HOME="$XS_TMP/heim"
mkdir "$HOME"
unset XDG_DATA_HOME XDG_CONFIG_HOME
station="$HOME/.local/share/flimmrix"
cd /
"$programm" 2>"$XS_TMP/stderr" &
pid=$!
XS_PIDS+=($pid)
start=$(warte_fenster "^$TITEL$") || fehler "das Stationsfenster erscheint nicht"
xdotool windowactivate --sync "$start"
xdotool key Tab
xdotool type --delay 20 "DL0PKG"
xdotool key Return
haupt=$(warte_fenster 'melde.txt' 20) || fehler "das Hauptfenster erscheint nicht: $(cat "$XS_TMP/stderr")"
cmp -s "$station/Apollo.bmp" "$wurzel/usr/share/flimmrix/Apollo.bmp" || fehler "kein Testbild im Stationsordner"
cmp -s "$station/melde.txt" "$wurzel/usr/share/flimmrix/melde.txt" || fehler "kein Text im Stationsordner"
xdotool windowactivate --sync "$haupt"
xdotool key ctrl+x
pruefe_ende "$pid" 10 "$XS_TMP/stderr"
[ "$(stat -c %s "$station/flimmrix.cfg")" = 322 ] || fehler "keine Einstellungen im Stationsordner"
echo "ok    erster Start: $station angelegt und ausgestattet"

# The operator's own text survives a reinstall and the next start.
printf 'DL0PKG sendet aus dem eigenen Text\r\n' >"$station/melde.txt"
cp "$station/melde.txt" "$XS_TMP/eigener.txt"
dpkg-deb -x "$deb" "$wurzel"
# With the remote control on: its server comes from the installed module.
port=$(freier_port)
"$programm" --fernsteuerung "$port" 2>"$XS_TMP/stderr" &
pid=$!
XS_PIDS+=($pid)
haupt=$(warte_fenster 'melde.txt' 20) || fehler "das Hauptfenster erscheint nach der Neuinstallation nicht"
/usr/bin/python3 -c "import sys, urllib.request; sys.stdout.write(urllib.request.urlopen('http://127.0.0.1:$port/', timeout=10).read().decode())" \
    | grep -q '<title>flimmrix – Fernsteuerung</title>' || fehler "keine Fernsteuerung aus dem Paket: $(cat "$XS_TMP/stderr")"
xdotool windowactivate --sync "$haupt"
xdotool key ctrl+x
pruefe_ende "$pid" 10 "$XS_TMP/stderr"
cmp -s "$station/melde.txt" "$XS_TMP/eigener.txt" || fehler "die Neuinstallation hat melde.txt ersetzt"
echo "ok    Neuinstallation und zweiter Start lassen melde.txt in Ruhe; die Fernsteuerung antwortet"
