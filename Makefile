# The two commands of the README, `make run` and `make test`, and the
# installing ones: `make install` (PREFIX, DESTDIR) and `make package`.
BUILD_DIR      ?= build
SANITIZE_DIR   ?= build-sanitize
JOBS           ?= $(shell nproc 2>/dev/null || echo 2)
# The demo's echo index: fidonet (FIDONET.NA) or database (ZORBLIN.SDB,
# compiled from the demo's ELIST612.SUM first).
DEMO_INDEX     ?= fidonet
# The program `make run` opens on the demo data: browser or setup.
PROGRAM        ?= browser
PREFIX         ?= /usr/local
DESTDIR        ?=

.PHONY: run test build configure install package deps test-deps sanitize clean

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

# The programs into $(DESTDIR)$(PREFIX)/bin, their manual pages into
# $(DESTDIR)$(PREFIX)/share/man/man1.
install: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS) --target programs manual_pages -- --no-print-directory
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)" --strip

# The Debian package zorblin_<version>_<arch>.deb in $(BUILD_DIR).
package: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS) --target programs manual_pages -- --no-print-directory
	cd $(BUILD_DIR) && cpack --config CPackConfig.cmake

# Every test: the normal build, then the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
test: test-deps build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j$(JOBS)
	$(MAKE) --no-print-directory sanitize

sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DZORBLIN_SANITIZE=ON
	cmake --build $(SANITIZE_DIR) -j$(JOBS)
	ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j$(JOBS)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
