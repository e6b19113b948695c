# Two commands for a fresh machine:
#   make run    installs what is missing, builds, starts the program in station/
#   make test   installs what is missing, builds, runs every test
# make build builds only (the executable is build/flimmrix).

BUILD_DIR   ?= build
SAN_DIR     ?= build-san
STATION_DIR ?= station
JOBS        ?= $(shell nproc 2>/dev/null || echo 2)

# What the build and the program need.
PAKETE_BAU  = cmake make g++ qt6-base-dev qt6-qpa-plugins fonts-liberation fonts-ebgaramond xdg-utils
# What the tests need besides: a virtual screen with a window manager, a way
# to type into windows, the accessibility bus that reads what a person sees.
PAKETE_TEST = xvfb xauth openbox xdotool x11-utils dbus at-spi2-core python3-pyatspi clang libclang-rt-14-dev \
              python3-xlib poppler-utils cups printer-driver-cups-pdf ffmpeg
PAKETE_BENCH = libwmf-bin hyperfine


.PHONY: run test test-san build bench install-build install-test install-bench station clean

run: install-build build station
	cd $(STATION_DIR) && ./flimmrix

# Every test on the release build (short fuzz runs and the short soak
# included), then every test but the fuzz runs once more on a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, where any finding fails.
test: install-build install-test build
	ctest --test-dir $(BUILD_DIR) --output-on-failure
	$(MAKE) test-san

SAN_FLAGS = -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
test-san: install-build install-test
	cmake -S . -B $(SAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLIMMRIX_BENCH=OFF \
	    -DCMAKE_CXX_FLAGS="$(SAN_FLAGS)"
	cmake --build $(SAN_DIR) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	    ctest --test-dir $(SAN_DIR) -LE "fuzz|dauer" --output-on-failure

build:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The station folder: the executable is refreshed every time, the station's
# own picture, text and settings are never overwritten.
station: build
	mkdir -p $(STATION_DIR)
	cp -f $(BUILD_DIR)/flimmrix $(STATION_DIR)/flimmrix
	[ -e $(STATION_DIR)/Apollo.bmp ] || cp $(BUILD_DIR)/Apollo.bmp $(STATION_DIR)/Apollo.bmp
	[ -e $(STATION_DIR)/melde.txt ] || cp $(BUILD_DIR)/melde.txt $(STATION_DIR)/melde.txt

# Benchmarks: numbers for the notes, never pass/fail.
bench: install-build install-test install-bench build
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bench/bench_bild_zeigen $(BUILD_DIR)/Apollo.bmp 30
	bench/start_und_speicher.sh $(BUILD_DIR) 10
	bench/ticker.sh $(BUILD_DIR) 60
	bench/wmf_vergleich.sh $(BUILD_DIR) 5
	bench/bildwechsel.sh $(BUILD_DIR) 305
	bench/sendung.sh $(BUILD_DIR) 60

install-build:
	@./tools/pakete.sh $(PAKETE_BAU)

install-test:
	@./tools/pakete.sh $(PAKETE_TEST)

install-bench:
	@./tools/pakete.sh $(PAKETE_BENCH)

clean:
	rm -rf $(BUILD_DIR) $(SAN_DIR)
