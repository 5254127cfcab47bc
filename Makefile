# make run: install what is missing, build, start vornx.
# make test: install what is missing, build the plain and the sanitizer builds, run every test in both.
# make bench: build with Release flags, print the render cost per voice-second and of 128 voices
# (then its figures against their targets),
# the pitch trackers' cost per buffer and the cost of control reaching zones and voices,
# then install the side-by-side benchmark's packages and print its figures.
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-release
JOBS       ?= $(shell nproc)
PACKAGES   := $(shell sed -e 's/\#.*//' packages.txt)
BENCH_PACKAGES := $(shell sed -e 's/\#.*//' bench/packages.txt)
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps bench-deps configure build run test test-plain test-asan bench clean

# Installs the Debian packages of the list given that are missing.
define install_missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  echo "jackd2 jackd/tweak_rt_limits boolean false" | $(SUDO) debconf-set-selections; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -q && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install_missing,$(PACKAGES))

bench-deps:
	$(call install_missing,$(BENCH_PACKAGES))

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORN_SANITIZE=ON -DVORN_WERROR=ON

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/app/vornx

# The tests against a real JACK server run one at a time after the others; a server that misses a
# cycle when the machine is busy gets them a second try, which no other test gets.
JACK_RETRY := --repeat until-pass:2

# The test builds treat warnings as errors; `make run` alone configures without that.
test-plain: deps $(BUILD)/build.ninja
	cmake -S . -B $(BUILD) -DVORN_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -LE jack
	ctest --test-dir $(BUILD) --output-on-failure -L jack $(JACK_RETRY)

test-asan: deps $(ASAN_BUILD)/build.ninja
	cmake -S . -B $(ASAN_BUILD) -DVORN_WERROR=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -LE jack
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -L jack $(JACK_RETRY)

test: test-plain test-asan

bench: deps bench-deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORN_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target render_cost tracker_cost control_cost modulation_cost vornx-render vornx-bench-files
	./$(BENCH_BUILD)/bench/render_cost --benchmark_counters_tabular=true
	bench/render_targets.sh $(BENCH_BUILD)
	./$(BENCH_BUILD)/bench/tracker_cost --benchmark_counters_tabular=true
	./$(BENCH_BUILD)/bench/control_cost --benchmark_counters_tabular=true
	./$(BENCH_BUILD)/bench/modulation_cost --benchmark_counters_tabular=true
	bench/side_by_side.sh $(BENCH_BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD)
