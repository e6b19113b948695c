# Two commands for a fresh machine:
#   make run    installs what is missing, builds, starts the program in station/
#   make test   installs what is missing, builds, runs every test
# make build builds only (the executable is build/flimmrix).

BUILD_DIR   ?= build
STATION_DIR ?= station
JOBS        ?= $(shell nproc 2>/dev/null || echo 2)

# What the build and the program need.
PAKETE_BAU  = cmake make g++ qt6-base-dev qt6-qpa-plugins fonts-liberation fonts-ebgaramond xdg-utils
# What the tests need besides: a virtual screen with a window manager, a way
# to type into windows, the accessibility bus that reads what a person sees.
PAKETE_TEST = xvfb xauth openbox xdotool x11-utils dbus at-spi2-core python3-pyatspi clang libclang-rt-14-dev \
              python3-xlib poppler-utils cups printer-driver-cups-pdf
PAKETE_BENCH = libwmf-bin hyperfine


.PHONY: run test build bench install-build install-test install-bench station clean

run: install-build build station
	cd $(STATION_DIR) && ./flimmrix

test: install-build install-test build
	ctest --test-dir $(BUILD_DIR) --output-on-failure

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

install-build:
	@./tools/pakete.sh $(PAKETE_BAU)

install-test:
	@./tools/pakete.sh $(PAKETE_TEST)

install-bench:
	@./tools/pakete.sh $(PAKETE_BENCH)

clean:
	rm -rf $(BUILD_DIR)
