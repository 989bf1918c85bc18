#!/usr/bin/env bash
# Installs what is missing, builds (with AddressSanitizer and UBSan) and runs
# every test: each unit test program whole in one process, its tests in a
# shuffled order, and the end-to-end tests one per process (tests/CMakeLists.txt).
# Each test process runs on an X server of its own (scripts/with-xvfb.sh,
# set as the tests' launcher); the PostgreSQL tests run against a
# throw-away server started here and stopped on exit.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

build=${TOLVANE_TEST_BUILD:-$root/build-test}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
  -DTOLVANE_SANITIZE=ON -DTOLVANE_BENCHMARKS=ON
cmake --build "$build" -j"$(nproc)"

pgdir=$(mktemp -d /tmp/tolvane-pg.XXXXXX)
cleanup() { "$root/db/pg_cluster.sh" stop "$pgdir" >/dev/null 2>&1 || true; rm -rf "$pgdir"; }
trap cleanup EXIT
# Prints the export lines (TOLVANE_PG_*) the database tests read.
eval "$("$root/db/pg_cluster.sh" start "$pgdir")"

# GTK and fontconfig keep caches for the life of the process; leak reports
# from them say nothing about our code.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure --timeout 600 -j"$(nproc)"
