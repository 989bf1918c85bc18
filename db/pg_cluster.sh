#!/usr/bin/env bash
# A throw-away PostgreSQL 15 server for the database tests.
#
#   db/pg_cluster.sh start DIR   prints export lines TOLVANE_PG_HOST, _PORT,
#                                _DATABASE, _USER, _PASSWORD on stdout (and
#                                nothing else): eval "$(db/pg_cluster.sh start DIR)"
#   db/pg_cluster.sh stop DIR    stops the server; DIR itself is left in place.
#                                Starting it again reuses its port when free.
#
# The cluster lives in DIR/data and listens on 127.0.0.1 (a free port) and on a
# Unix socket inside DIR. The test role logs in with a password (SCRAM), so a
# wrong password is refused. The server will not run as root: as root it runs
# as the "postgres" user, otherwise as the caller. Starting twice reuses the
# running server; starting a stopped cluster brings it up again (on its
# earlier port when that is still free). The test role may make roles of
# its own, for tests of users with fewer rights.
set -euo pipefail

pgbin=${TOLVANE_PG_BIN:-/usr/lib/postgresql/15/bin}
db_name=tolvane
db_user=tolvane

die() { echo "pg_cluster.sh: $*" >&2; exit 1; }
usage() { die "usage: pg_cluster.sh start|stop DIR"; }

[ $# -eq 2 ] || usage
cmd=$1
[ -n "$2" ] || usage
if [ "$cmd" = stop ] && [ ! -d "$2" ]; then exit 0; fi
mkdir -p "$2"
dir=$(cd "$2" && pwd)
data=$dir/data
envfile=$dir/connection.env
logfile=$dir/server.log

[ -x "$pgbin/pg_ctl" ] || die "PostgreSQL 15 not found in $pgbin (install the postgresql package)"

if [ "$(id -u)" -eq 0 ]; then
  id postgres >/dev/null 2>&1 || die "running as root needs the 'postgres' user"
  as_server() { runuser -u postgres -- "$@"; }
  server_user=postgres
else
  as_server() { "$@"; }
  server_user=$(id -un)
fi

running() {
  [ -f "$data/postmaster.pid" ] && as_server "$pgbin/pg_ctl" -D "$data" status >/dev/null 2>&1
}

free_port() {
  python3 -c 'import socket
s = socket.socket()
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])'
}

print_exports() {
  # The file holds plain KEY=VALUE lines written by this script.
  # shellcheck disable=SC1090
  . "$envfile"
  printf 'export TOLVANE_PG_HOST=%q\n' "$host"
  printf 'export TOLVANE_PG_PORT=%q\n' "$port"
  printf 'export TOLVANE_PG_DATABASE=%q\n' "$database"
  printf 'export TOLVANE_PG_USER=%q\n' "$user"
  printf 'export TOLVANE_PG_PASSWORD=%q\n' "$password"
}

# Starts the server on a free loopback port (a few tries: another process may
# take the port between the probe and the start). A restarted cluster tries
# its earlier port first, so that data sources naming it work again. Sets
# $port.
start_server() {
  local try earlier=
  [ -f "$envfile" ] && earlier=$(sed -n 's/^port=//p' "$envfile")
  for try in 1 2 3 4 5; do
    if [ "$try" -eq 1 ] && [ -n "$earlier" ]; then port=$earlier; else port=$(free_port); fi
    if as_server "$pgbin/pg_ctl" -D "$data" -l "$logfile" -w -t 60 \
         -o "-p $port -c listen_addresses=127.0.0.1 -k $dir" start >/dev/null 2>&1; then
      return 0
    fi
    sleep 1
  done
  echo "pg_cluster.sh: the server did not start; its log:" >&2
  tail -n 20 "$logfile" >&2 || true
  exit 1
}

superuser_sql() {
  as_server "$pgbin/psql" -X -q -v ON_ERROR_STOP=1 -h "$dir" -p "$port" \
    -U "$server_user" -d postgres "$@" >/dev/null
}

do_start() {
  if running; then
    [ -f "$envfile" ] || die "a server runs in $data but its connection file is missing"
    print_exports
    return 0
  fi

  # The server's user must own the folder (and be able to reach it).
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres: "$dir"
    runuser -u postgres -- test -w "$dir" || die "user postgres cannot write $dir"
  fi
  chmod 700 "$dir"
  touch "$logfile"
  [ "$(id -u)" -ne 0 ] || chown postgres: "$logfile"

  local fresh=0
  if [ ! -f "$data/PG_VERSION" ]; then
    fresh=1
    rm -rf "$data"
    as_server "$pgbin/initdb" -D "$data" -U "$server_user" -E UTF8 --locale=C \
      --auth-local=peer --auth-host=scram-sha-256 -N >>"$logfile" 2>&1 \
      || { tail -n 20 "$logfile" >&2; die "initdb failed"; }
    # The superuser comes in over the socket by peer; everyone else needs
    # a password, over the socket as over TCP.
    as_server sh -c "cat > '$data/pg_hba.conf'" <<EOF
local   all   $server_user   peer
local   all   all            scram-sha-256
host    all   all            127.0.0.1/32   scram-sha-256
EOF
    as_server sh -c "cat >> '$data/postgresql.conf'" <<'EOF'
# throw-away test server
fsync = off
synchronous_commit = off
full_page_writes = off
password_encryption = scram-sha-256
EOF
  fi

  start_server

  if [ "$fresh" -eq 1 ] || [ ! -f "$envfile" ]; then
    local password
    password=$(head -c 18 /dev/urandom | od -An -tx1 | tr -d ' \n')
    # Hex only: safe to paste into the statement.
    superuser_sql -c "SET client_min_messages = warning" -c "DROP DATABASE IF EXISTS $db_name" \
      -c "DROP ROLE IF EXISTS $db_user" \
      -c "CREATE ROLE $db_user LOGIN CREATEROLE PASSWORD '$password'" \
      -c "CREATE DATABASE $db_name OWNER $db_user"
    (umask 077; printf 'host=%s\nport=%s\ndatabase=%s\nuser=%s\npassword=%s\n' \
      127.0.0.1 "$port" "$db_name" "$db_user" "$password" >"$envfile")
  else
    # Restarted cluster: same role and password, maybe a new port.
    sed -i "s/^port=.*/port=$port/" "$envfile"
    superuser_sql -c "ALTER ROLE $db_user CREATEROLE"
  fi
  print_exports
}

do_stop() {
  if running; then
    as_server "$pgbin/pg_ctl" -D "$data" -w -t 60 -m fast stop >/dev/null 2>&1 \
      || die "the server in $data did not stop"
  fi
}

case $cmd in
  start) do_start ;;
  stop) do_stop ;;
  *) usage ;;
esac
