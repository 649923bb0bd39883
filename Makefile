# The two commands of the README, `make run` and `make test`, and the
# installing ones: `make install` (PREFIX, DESTDIR) and `make package`.
BUILD_DIR      ?= build
SANITIZE_DIR   ?= build-sanitize
FUZZ_DIR       ?= build-fuzz
# Seconds each fuzz target runs in `make fuzz`, and in the short run of every
# target that `make test` ends with (`make fuzz-check`).
FUZZ_SECONDS   ?= 60
FUZZ_CHECK_SECONDS ?= 5
FUZZ_TARGETS   := config fidonet_na summary_database summary_compiler elist_command_line netmail_store \
                  area_config ini reply_reader jam_base network_list outbound_packet nodelist \
                  tic_ticket
JOBS           ?= $(shell nproc 2>/dev/null || echo 2)
# The demo's echo index: fidonet (FIDONET.NA) or database (ZORBLIN.SDB,
# compiled from the demo's ELIST612.SUM first).
DEMO_INDEX     ?= fidonet
# The program `make run` opens on the demo data: browser or setup.
PROGRAM        ?= browser
PREFIX         ?= /usr/local
DESTDIR        ?=

.PHONY: run test build configure install package deps test-deps sanitize fuzz fuzz-check clean

deps:
	@scripts/install-deps.sh build

test-deps:
	@scripts/install-deps.sh test

# CMake says only what is worth reading: warnings and errors.
configure: deps
	@cmake --log-level=WARNING -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS)

# Builds only the programs and the demo's config writer, and opens the
# browser on the bundled demo data in a scratch copy, so that the
# repository stays clean. The script explains the browser's exit code.
run: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS) --target programs -- --no-print-directory
	@scripts/run-demo.sh $(BUILD_DIR) $(DEMO_INDEX) $(PROGRAM)

# The programs into $(DESTDIR)$(PREFIX)/bin, the manual pages into
# $(DESTDIR)$(PREFIX)/share/man/man1 and man5, the bash completion into
# $(DESTDIR)$(PREFIX)/share/bash-completion/completions.
install: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS) --target programs manual_pages -- --no-print-directory
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)" --strip

# The Debian package zorblin_<version>-<revision>_<arch>.deb in $(BUILD_DIR).
# Its Maintainer is ZORBLIN_PACKAGE_MAINTAINER ("Name <address>") from the
# environment or the make command line, else a default that names the project.
package: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS) --target programs manual_pages -- --no-print-directory
	cd $(BUILD_DIR) && cpack --config CPackConfig.cmake

# Every test: the normal build, then the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then every fuzz target
# built with clang and run for a few seconds on its seeds.
test: test-deps build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j$(JOBS)
	$(MAKE) --no-print-directory sanitize
	$(MAKE) --no-print-directory fuzz-check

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

# The fuzzing campaign in short, so that a target clang no longer builds, or
# one that breaks its rule on its own seeds, is seen at once: only the fuzz
# programs are built, and each runs FUZZ_CHECK_SECONDS.
fuzz-check:
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(FUZZ_CHECK_SECONDS)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
