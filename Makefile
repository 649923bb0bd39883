# The two commands of the README: `make run` and `make test`.
BUILD_DIR      ?= build
SANITIZE_DIR   ?= build-sanitize
FUZZ_DIR       ?= build-fuzz
# Seconds each fuzz target runs in `make fuzz`.
FUZZ_SECONDS   ?= 60
FUZZ_TARGETS   := config fidonet_na summary_database summary_compiler elist_command_line netmail_store
JOBS           ?= $(shell nproc 2>/dev/null || echo 2)
# The demo's echo index: fidonet (FIDONET.NA) or database (ZORBLIN.SDB,
# compiled from the demo's ELIST612.SUM first).
DEMO_INDEX     ?= fidonet

.PHONY: run test build deps test-deps sanitize fuzz clean

deps:
	@scripts/install-deps.sh build

test-deps:
	@scripts/install-deps.sh test

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j$(JOBS)

# Builds everything and opens the browser on the bundled demo data, in a
# scratch copy so that the repository stays clean.
run: build
	@scripts/run-demo.sh $(BUILD_DIR) $(DEMO_INDEX)

# Every test: the normal build, then the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
test: test-deps build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j$(JOBS)
	$(MAKE) --no-print-directory sanitize

sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DZORBLIN_SANITIZE=ON
	cmake --build $(SANITIZE_DIR) -j$(JOBS)
	ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j$(JOBS)

# A fuzzing campaign: every target built with clang under libFuzzer, ASan
# and UBSan in its own build directory, each run for FUZZ_SECONDS on its seed
# corpus. New inputs the fuzzer finds go to $(FUZZ_DIR)/corpus/<target>/, the
# input of a fault to $(FUZZ_DIR)/crashes/; the repository stays as it is.
fuzz:
	@scripts/install-deps.sh fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DZORBLIN_FUZZ=ON -DZORBLIN_WERROR=OFF -DZORBLIN_BENCHMARKS=OFF
	cmake --build $(FUZZ_DIR) -j$(JOBS) --target fuzz_programs
	@mkdir -p $(FUZZ_DIR)/crashes
	@for target in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_DIR)/corpus/$$target; \
	  echo "== fuzzing $$target for $(FUZZ_SECONDS) s"; \
	  $(FUZZ_DIR)/fuzz/fuzz_$$target -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=4096 \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_DIR)/crashes/$$target- \
	    $(FUZZ_DIR)/corpus/$$target fuzz/corpus/$$target || exit 1; \
	done

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
