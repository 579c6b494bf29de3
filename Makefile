# The two commands a new user needs: `make run` and `make test`.
# Each target installs only the packages it needs and builds in a folder of
# its own: the program alone in build/release, the program and the tests in
# build/test, the program and the benchmark's programs in build/bench.
JOBS ?= $(shell nproc)

.PHONY: run test build-release build-test build-bench bench clean

build-release:
	@scripts/install-deps run
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build build/release -j $(JOBS)

build-test:
	@scripts/install-deps test
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DTARVOLE_SANITIZE=ON -DBUILD_TESTING=ON
	cmake --build build/test -j $(JOBS)

build-bench:
	@scripts/install-deps bench
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
	cmake --build build/bench -j $(JOBS) --target tarvole_bench

run: build-release
	build/release/start_screen/tarvole

test: build-test
	cd build/test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build-bench
	scripts/bench build/bench

clean:
	rm -rf build
