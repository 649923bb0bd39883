# The two commands of the README: `make run` and `make test`.
BUILD_DIR      ?= build
SANITIZE_DIR   ?= build-sanitize
JOBS           ?= $(shell nproc 2>/dev/null || echo 2)
# The demo's echo index: fidonet (FIDONET.NA) or database (ZORBLIN.SDB,
# compiled from the demo's ELIST612.SUM first).
DEMO_INDEX     ?= fidonet
# The program `make run` opens on the demo data: browser or setup.
PROGRAM        ?= browser

.PHONY: run test build deps test-deps sanitize clean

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
	@scripts/run-demo.sh $(BUILD_DIR) $(DEMO_INDEX) $(PROGRAM)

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
