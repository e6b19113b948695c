# Two commands for a fresh machine:
#   make run    installs what is missing, builds the program, starts it in station/
#   make test   installs what is missing, builds twice (release, sanitizers), runs every test in both
# make test-lang runs the fixed-length runs (fuzzing, the soak, the picture
# decoders under valgrind); make build builds everything of the release build
# (the executable is build/flimmrix).

BUILD_DIR   ?= build
SAN_DIR     ?= build-san
STATION_DIR ?= station
JOBS        ?= $(shell nproc 2>/dev/null || echo 2)
# Tests at a time: twice the cores, as most of a test's time is waiting for
# its windows, timers and streams.
TESTJOBS    ?= $(shell echo $$(( $(JOBS) * 2 )))
# ccache (when installed) shares its cache between clones of the project.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

# What the build and the program need (DejaVu draws the mathematics of
# equation metafiles). Every build configures its tests too, so what
# configuring them takes is here: Qt's private GUI headers (a test adds and
# removes screens through the offscreen platform's own call).
PAKETE_BAU  = cmake make g++ ccache pkg-config libavcodec-dev libavformat-dev libavutil-dev libavdevice-dev libswscale-dev libswresample-dev libespeak-ng-dev libsystemd-dev python3-fonttools qt6-base-dev qt6-base-private-dev qt6-httpserver-dev qt6-websockets-dev qt6-qpa-plugins qt6-translations-l10n fonts-liberation fonts-ebgaramond fonts-dejavu-core \
              xdg-utils dpkg-dev file
# What the tests need besides: clang for the sanitizer and fuzz build, a
# virtual screen with a window manager, a way to type into windows, the
# accessibility bus that reads what a person sees, a print server, ffmpeg,
# man to read the package's manual page, lintian, appstream and systemd
# (systemd-analyze) to check the package, a CJK face for metafile text in double-byte character sets.
PAKETE_TEST = clang libclang-rt-14-dev valgrind xvfb xauth openbox xdotool x11-utils dbus at-spi2-core python3-pyatspi \
              python3-xlib python3-gi desktop-file-utils lintian appstream systemd fonts-wqy-microhei poppler-utils cups printer-driver-cups-pdf ffmpeg man-db chromium python3-websockets nginx libnginx-mod-rtmp
PAKETE_BENCH = libwmf-bin hyperfine python3-pil
# The fresh-machine check makes its Debian 12 root with debootstrap.
PAKETE_FRISCH = debootstrap

# The two builds are CMakePresets.json's "release" and "sanitizer" (clang with
# AddressSanitizer and UndefinedBehaviorSanitizer, where any finding fails, and
# the fuzz targets on the same libraries).
# intercept_tls_get_addr=0: this runtime's __tls_get_addr hook mistakes some
# malloc'd thread-local blocks for an old glibc layout, and the leak check's
# tracer then dies at exit now and then ("Tracer caught signal 11") with no
# finding at all.
SAN_UMGEBUNG = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0

.PHONY: run test test-lang frisch build build-san programm bench deb install-build install-test install-bench install-frisch station clean

run: install-build station
	cd $(STATION_DIR) && ./flimmrix

# Every test on the release build, then on the sanitizer build, which also
# plays every kept fuzz finding and seed once; several at a time (each
# end-to-end test has a screen and folders of its own). The
# benchmarks are built too, so that a change cannot leave them uncompilable
# until the next `make bench`.
test: install-build install-test build build-san
	cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	ctest --test-dir $(BUILD_DIR) -LE lang -j $(TESTJOBS) --output-on-failure
	$(SAN_UMGEBUNG) ctest --test-dir $(SAN_DIR) -LE lang -j $(TESTJOBS) --output-on-failure

# The fixed-length runs: each fuzz target for 30 s (sanitizer build), the
# soak for two minutes (release build, where its timings mean something).
test-lang: install-build install-test build build-san
	cmake --build $(BUILD_DIR) -j $(JOBS) --target dauerlauf
	$(SAN_UMGEBUNG) ctest --test-dir $(SAN_DIR) -L lang -R '^fuzz_' --output-on-failure
	ctest --test-dir $(BUILD_DIR) -L lang --output-on-failure

# A build folder counts as configured once its configure step has ended
# well (the file "konfiguriert"): after a failed or interrupted one (a package
# missing, an install broken off) the next command configures it again from
# scratch, with nothing of the failed attempt in its cache.
$(BUILD_DIR)/konfiguriert: PRESET = release
$(SAN_DIR)/konfiguriert: PRESET = sanitizer
$(BUILD_DIR)/konfiguriert $(SAN_DIR)/konfiguriert:
	rm -f $(@D)/CMakeCache.txt $@
	cmake --preset $(PRESET) -B $(@D)
	touch $@

build: $(BUILD_DIR)/konfiguriert
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only what the program needs: itself, its test card and sample text.
programm: $(BUILD_DIR)/konfiguriert
	cmake --build $(BUILD_DIR) -j $(JOBS) --target flimmrix stationsdateien

build-san: $(SAN_DIR)/konfiguriert
	cmake --build $(SAN_DIR) -j $(JOBS)

# The station folder: the executable and its modules are refreshed every time, the station's
# own picture, text and settings are never overwritten.
station: programm
	mkdir -p $(STATION_DIR)
	cp -f $(BUILD_DIR)/flimmrix $(BUILD_DIR)/flimmrix-*.so $(STATION_DIR)/
	[ -e $(STATION_DIR)/Apollo.bmp ] || cp $(BUILD_DIR)/Apollo.bmp $(STATION_DIR)/Apollo.bmp
	[ -e $(STATION_DIR)/melde.txt ] || cp $(BUILD_DIR)/melde.txt $(STATION_DIR)/melde.txt

# The README's two commands on a fresh Debian 12 root made by debootstrap
# (tools/frisch.sh): make run until the first window, then make test.
frisch: install-test install-frisch
	./tools/frisch.sh

# Benchmarks: numbers for the notes, never pass/fail.
bench: install-build install-test install-bench build
	cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bench/bench_bild_zeigen $(BUILD_DIR)/Apollo.bmp 30
	bench/start_und_speicher.sh $(BUILD_DIR) 20
	bench/ticker.sh $(BUILD_DIR) 20 3
	bench/fernsteuerung.sh $(BUILD_DIR) 20 3
	bench/fernangriff.sh $(BUILD_DIR)
	bench/bildsenden.sh $(BUILD_DIR) 6
	bench/fotos.sh $(BUILD_DIR) 30
	bench/uhr.sh $(BUILD_DIR) 20 3
	bench/wmf_vergleich.sh $(BUILD_DIR) 5
	mkdir -p $(BUILD_DIR)/feindbilder && $(BUILD_DIR)/bench/bench_feindbilder $(BUILD_DIR)/feindbilder
	bench/schlimmste.sh $(BUILD_DIR) $(BUILD_DIR)/feindbilder
	bench/bildwechsel.sh $(BUILD_DIR) 305
	bench/sendung.sh $(BUILD_DIR) 60
	bench/datv.sh $(BUILD_DIR) 30
	/usr/bin/python3 bench/ts_messung.py $(BUILD_DIR) 30
	/usr/bin/python3 bench/zuspielung.py $(BUILD_DIR) 20 3600 30
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bench/bench_sendeplan 1

# The Debian package, build/flimmrix_<version>_<arch>.deb.
deb: install-build programm
	cmake --build $(BUILD_DIR) -j $(JOBS) --target handbuch
	cd $(BUILD_DIR) && cpack -G DEB

install-build:
	@./tools/pakete.sh $(PAKETE_BAU)

install-test:
	@./tools/pakete.sh $(PAKETE_TEST)

install-bench:
	@./tools/pakete.sh $(PAKETE_BENCH)

install-frisch:
	@./tools/pakete.sh $(PAKETE_FRISCH)

clean:
	rm -rf $(BUILD_DIR) $(SAN_DIR) build-fuzz
