# The two commands a newcomer needs: `make run` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
# WERROR=ON makes warnings errors, as CI and the developers build; off for everyone else.
WERROR ?= OFF
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_WERROR=$(WERROR)

FUZZ_BUILD ?= build-fuzz
WINDOWS_BUILD ?= build-windows

.PHONY: deps build run test test-plain test-asan test-fuzz test-windows bench format check-format clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# The editor with COM1 on the built-in simulated module (override VORN_COM1 for a real port),
# working in $(BUILD)/run, where it keeps "fedt_his.dat" and "frame.dwn".
run: build
	mkdir -p $(BUILD)/run
	cd $(BUILD)/run && VORN_COM1=$${VORN_COM1:-sim} $(abspath $(BUILD))/vornedit

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_FLAGS) -DVORN_SANITIZE=ON -DVORN_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The libFuzzer targets (clang, with ASan+UBSan), each run briefly; longer runs by hand, from the
# seed corpus the build makes, with inputs as long as a whole frame file at once:
# build-fuzz/tests/fuzz/frame_file_fuzz -max_total_time=600 -max_len=25000 -len_control=0 \
#   -seed_inputs=@build-fuzz/tests/fuzz/seeds/frame_file_fuzz.list corpus/
test-fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) $(CMAKE_FLAGS) -DCMAKE_CXX_COMPILER=clang++ -DVORN_FUZZ=ON \
	  -DVORN_SANITIZE=ON -DVORN_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	ASAN_OPTIONS=detect_leaks=0 ctest --test-dir $(FUZZ_BUILD) -L fuzz --output-on-failure

# The whole suite: plain, under ASan+UBSan, and the fuzz targets.
test: test-plain test-asan test-fuzz

# Everything but the Qt parts cross-built for 64-bit Windows (mingw-w64) and its tests run under
# wine64, in a wine prefix of the build folder's own: the unit, dialog and in-process
# integration tests, the scenarios and the vornlink.exe smoke test.
test-windows: deps
	scripts/test-windows $(WINDOWS_BUILD) $(JOBS) $(WERROR)

# Every benchmark, its figures printed and kept in build/bench.txt.
bench: build
	@for b in $(BUILD)/bench/*_bench; do [ -x $$b ] && echo "== $$(basename $$b)" && $$b; done | tee $(BUILD)/bench.txt

# Formats every C++ file of the tree with the committed .clang-format; CI checks it.
format: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

check-format: deps
	@scripts/check-format

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WINDOWS_BUILD)
