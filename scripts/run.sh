#!/usr/bin/env bash
# Installs what is missing, builds the viewer, makes the demo well database
# with its ODBC data source, and starts the viewer on it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

build=${TOLVANE_BUILD:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_TESTS=OFF
cmake --build "$build" -j"$(nproc)"
build=$(cd "$build" && pwd)

# The demo database, its data source (in a project-local odbc.ini) and the
# files the program folder needs (symbol files, QUARLEX32.INI).
"$root/db/make_demo_db.sh" "$build"
export ODBCINI="$build/demo/odbc.ini"

exe="$build/bin/Tolvane"
if [ ! -x "$exe" ]; then
  echo "Demo database ready: $build/demo (ODBCINI=$ODBCINI). The viewer is not built yet."
  exit 0
fi
# The viewer writes its rock-symbol bitmaps into the folder it starts in:
# the build folder, not the checkout.
cd "$build"
exec "$exe" "$@"
