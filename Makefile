# make run: install what is missing, build, start vornx.
# make test: install what is missing, build the plain and the sanitizer builds, run every test in both.
# make bench: build with Release flags, print the render cost per voice-second and of 128 voices
# (then its figures against their targets),
# the pitch trackers' cost per buffer and the cost of control reaching zones and voices,
# the soak's figures on a dummy JACK server, then install the side-by-side benchmark's packages and
# print its figures.
# make fuzz: build the libFuzzer targets with clang, seed each from the program's own writers and run
# each for FUZZ_SECONDS; not part of make test.
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-release
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30
SOAK_SECONDS ?= 60
FUZZ_TARGETS := setup_files preferences sample_files render_inputs midi_input
JOBS       ?= $(shell nproc)
PACKAGES   := $(shell sed -e 's/\#.*//' packages.txt)
BENCH_PACKAGES := $(shell sed -e 's/\#.*//' bench/packages.txt)
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps bench-deps configure build run test test-plain test-asan bench fuzz clean install-desktop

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
	./$(BUILD)/ui/vornx

# The desktop entry (files opened from the desktop start `vornx` from the PATH) and the Setup
# file type, for the current user.
DATA_HOME ?= $(or $(XDG_DATA_HOME),$(HOME)/.local/share)
install-desktop:
	install -D -m 0644 desktop/vornx.desktop $(DATA_HOME)/applications/vornx.desktop
	install -D -m 0644 desktop/vornx-setup.xml $(DATA_HOME)/mime/packages/vornx-setup.xml
	update-mime-database $(DATA_HOME)/mime
	-update-desktop-database $(DATA_HOME)/applications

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
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target render_cost tracker_cost control_cost modulation_cost vornx-render vornx-bench-files vornx-soak
	./$(BENCH_BUILD)/bench/render_cost --benchmark_counters_tabular=true
	bench/render_targets.sh $(BENCH_BUILD)
	./$(BENCH_BUILD)/bench/tracker_cost --benchmark_counters_tabular=true
	./$(BENCH_BUILD)/bench/control_cost --benchmark_counters_tabular=true
	./$(BENCH_BUILD)/bench/modulation_cost --benchmark_counters_tabular=true
	./$(BENCH_BUILD)/bench/vornx-soak --seconds $(SOAK_SECONDS) 2> $(BENCH_BUILD)/soak-server.log
	bench/side_by_side.sh $(BENCH_BUILD)

# Each target's log is kept in the build folder; a crash leaves its input as crash-* here.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_FUZZ=ON -DVORN_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
	  corpus=$(FUZZ_BUILD)/corpus/$$t; mkdir -p $$corpus; \
	  VORN_FUZZ_WRITE_SEEDS=$$corpus ./$(FUZZ_BUILD)/fuzz/fuzz_$$t || exit 1; \
	  echo "fuzz_$$t: $(FUZZ_SECONDS) s"; \
	  ./$(FUZZ_BUILD)/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 $$corpus \
	    > $(FUZZ_BUILD)/fuzz_$$t.log 2>&1 || { tail -60 $(FUZZ_BUILD)/fuzz_$$t.log; exit 1; }; \
	  grep -E '^stat::(number_of_executed_units|peak_rss_mb)' $(FUZZ_BUILD)/fuzz_$$t.log; \
	done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
