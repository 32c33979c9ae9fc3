# The two commands users need: `make test` and (once the programs run a case) `make demo`.
# CMake does the building; this file installs what is missing and wraps the usual steps.

BUILD       ?= build
BUILD_ASAN  ?= build-asan
JOBS        ?= $(shell nproc)
PACKAGES    := cmake g++ ninja-build libgtest-dev libbenchmark-dev libfreetype-dev fonts-dejavu-core clang-format

.PHONY: all deps build test test-release check-asan bench demo format clean

all: build

# Installs the Debian packages the build needs when they are missing and we are root.
deps:
	@missing=""; for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = "0" ]; then \
	    echo "installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "missing packages:$$missing (run as root or install them)"; exit 1; \
	  fi; \
	fi

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

test-release: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Debug build with address and undefined-behaviour sanitizers and subscript checks.
check-asan: deps
	cmake -S . -B $(BUILD_ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKYBO_SANITIZE=ON -DKYBO_BENCH=OFF
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	cd $(BUILD_ASAN) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

test: test-release check-asan

# Runs demonstration case 1 headless in demo/, as far as the program goes today.
demo: build
	rm -rf demo && mkdir -p demo
	printf 'dialog 116\nradio 1091\ndialog 141\nradio 1005\nauto\n' > demo/case1.kit
	cd demo && KIT_SCRIPT=case1.kit $(abspath $(BUILD))/run/KYBO
	@echo "results in demo/: DIAG.TXT, KYBOD.DAT, KYBOD.TXT, FHIST.TXT, the geometry check files and DECELLS.BMP"

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x $$b ] && $$b; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.hpp')

clean:
	rm -rf $(BUILD) $(BUILD_ASAN)
