# The two commands users need: `make test` and (once the programs run a case) `make demo`.
# CMake does the building; this file installs what is missing and wraps the usual steps.

BUILD       ?= build
BUILD_ASAN  ?= build-asan
JOBS        ?= $(shell nproc)
PACKAGES    := cmake g++ ninja-build libgtest-dev libbenchmark-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra clang-format libfltk1.3-dev libx11-dev libxtst-dev xvfb xauth

.PHONY: all deps build test test-release check-asan bench demo validate format clean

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

# Runs demonstration case 9 (argon at Mach 10 past a cylinder) headless for a few output
# intervals: the user closes the window at the 600th time step. Then the console program runs
# the data set KYBO wrote, in demo/console, as a new run interrupted after DEMO_CONSOLE_SECONDS.
# timeout --foreground sends the interrupt to kyborun alone, once: without it timeout sends it to
# its own process group as well, and kyborun takes a second interrupt as "end at once" (status 130).
DEMO_CONSOLE_SECONDS ?= 60
demo: build
	rm -rf demo && mkdir -p demo/console
	printf 'dialog 116\nradio 1091\ndialog 141\nradio 1075\nauto\nmodeless 128\nradio 1091\ndialog 199\nclose 600\n' > demo/case9.kit
	@echo "running KYBO headless in demo/: demonstration case 9 for 600 time steps (about half a minute)"
	cd demo && KIT_SCRIPT=case9.kit $(abspath $(BUILD))/run/KYBO
	@echo "results in demo/: KYBFF.DAT (flowfield) and KYBSU.DAT (surface), TECPLOT point format; FHIST.TXT, DIAG.TXT, the restart set"
	cp demo/KYBOD.DAT demo/console/
	@echo "running kyborun in demo/console/ on the same data set for $(DEMO_CONSOLE_SECONDS) seconds, then interrupting it"
	cd demo/console && (printf '3\n' | timeout --foreground --preserve-status -s INT $(DEMO_CONSOLE_SECONDS) $(abspath $(BUILD))/console/kyborun > console.log; \
	  status=$$?; tail -n 3 console.log; [ $$status -eq 0 ])
	@echo "console run in demo/console/: console.log, the result files, FHIST.SCR and the console restart set"

# Runs demonstration case 9 to a steady, well-sampled state (tens of minutes) in validate/ and
# prints the forces per unit span and the stagnation-point pressure and heat flux of the cylinder.
# Case 9 models the half of the cylinder above its plane of symmetry (y = 0): the whole
# cylinder's drag per unit span is twice the Fx printed.
VALIDATE_STEPS ?= 60000
validate: build
	rm -rf validate && mkdir -p validate
	printf 'dialog 116\nradio 1091\ndialog 141\nradio 1075\nauto\nmodeless 128\nradio 1091\ndialog 199\nclose $(VALIDATE_STEPS)\n' > validate/case9.kit
	cd validate && KIT_SCRIPT=case9.kit $(abspath $(BUILD))/run/KYBO
	awk -f examples/surface_summary.awk validate/KYBSU.DAT
	@echo "case 9 models the half of the cylinder above its plane of symmetry (y = 0): the whole cylinder's drag per unit span is twice Fx"

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x $$b ] && $$b; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.hpp')

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) demo validate
