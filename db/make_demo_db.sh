#!/usr/bin/env bash
# Makes the demo well database and what the program folder needs to use it.
#
#   db/make_demo_db.sh BUILD_DIR
#
# Writes BUILD_DIR/demo/quarlex_demo.sqlite (from schema.sql and
# demo_data.sql), the data source "QUARLEX Demo" in BUILD_DIR/demo/odbc.ini
# (the file's other data sources are kept), the rock-symbol files in
# BUILD_DIR/bin/symbol/, and BUILD_DIR/bin/QUARLEX32.INI when there is none.
# Use the data source with ODBCINI=BUILD_DIR/demo/odbc.ini; no system file
# is touched.
#
# Safe to run again: the database is rebuilt only when it is missing or older
# than its sources, so surface locations saved by the viewer survive; an
# existing QUARLEX32.INI is left as it is.
set -euo pipefail

[ $# -eq 1 ] && [ -n "$1" ] || { echo "usage: make_demo_db.sh BUILD_DIR" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
command -v sqlite3 >/dev/null || { echo "make_demo_db.sh: sqlite3 is not installed" >&2; exit 1; }

mkdir -p "$1/demo" "$1/bin/symbol"
build=$(cd "$1" && pwd)
demo=$build/demo
db=$demo/quarlex_demo.sqlite

if [ ! -s "$db" ] || [ "$here/schema.sql" -nt "$db" ] || [ "$here/demo_data.sql" -nt "$db" ]; then
  # Built aside and moved into place, so a failed load leaves no half database.
  tmp=$(mktemp "$demo/.quarlex_demo.XXXXXX")
  trap 'rm -f "$tmp"' EXIT
  { echo "BEGIN;"; cat "$here/schema.sql" "$here/demo_data.sql"; echo "COMMIT;"; } \
    | sqlite3 -bail "$tmp" >/dev/null
  chmod 644 "$tmp"
  mv -f "$tmp" "$db"
  trap - EXIT
fi

# The data source "QUARLEX Demo". Every other section of the file is the
# user's own (a data source added beside the demo) and is kept as it is.
odbcini=$demo/odbc.ini
tmp=$(mktemp "$demo/.odbc.ini.XXXXXX")
trap 'rm -f "$tmp"' EXIT
{
  cat <<EOF
[QUARLEX Demo]
Description=QUARLEX demo well database (SQLite)
Driver=SQLite3
Database=$db
Timeout=2000

EOF
  if [ -e "$odbcini" ]; then
    # Leaves out the old demo section: its header up to the next header.
    awk '/^[ \t]*\[/ { name = $0; sub(/^[ \t]*\[/, "", name); sub(/\][ \t\r]*$/, "", name)
                         skip = (tolower(name) == "quarlex demo") }
         !skip' "$odbcini"
  fi
} >"$tmp"
chmod 644 "$tmp"
mv -f "$tmp" "$odbcini"
trap - EXIT

for f in "$here"/symbol/*.wmf; do
  cp -f "$f" "$build/bin/symbol/"
done

ini=$build/bin/QUARLEX32.INI
if [ ! -e "$ini" ]; then
  cat >"$ini" <<'EOF'
[Data Transfer Parameters]
DSN=QUARLEX Demo
UserID=quarlex

[General]
Dynaset=y
CursorLib=n
Database Name=QUARLEX Demo
EOF
fi
