#!/usr/bin/env bash
# A throw-away PostgreSQL server for the tests, every file of it below one directory and
# listening on a socket file there only (no TCP port):
#   scratch_postgres.sh start DIR   makes the server in DIR when new (initdb, a database
#                                   "history"), starts it and prints the URL that reaches it
#   scratch_postgres.sh stop DIR    stops it (the data stays, for another start)
# As root the server runs as the unprivileged user postgres (else nobody), as PostgreSQL
# refuses to run as root; DIR is given to that user. Exit 77 when the server's programs
# (Debian's postgresql) are not installed.
set -euo pipefail
command=${1:?start or stop}
dir=${2:?a directory}
port=5432

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ] || [ ! -x "$bindir/pg_ctl" ]; then
  echo "the PostgreSQL server is not installed (Debian package postgresql)" >&2
  exit 77
fi

as_server() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u "$user" -- "$@"
  else
    "$@"
  fi
}

user=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
  user=nobody
  id postgres >/dev/null 2>&1 && user=postgres
fi

case "$command" in
  start)
    mkdir -p "$dir"
    if [ "$(id -u)" -eq 0 ]; then chown "$user" "$dir"; fi
    chmod 0700 "$dir"
    if [ ! -f "$dir/data/PG_VERSION" ]; then
      as_server "$bindir/initdb" -D "$dir/data" -A trust -U veldaru -E UTF8 --no-sync \
        >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
      fresh=1
    fi
    as_server "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
      -o "-k $dir -c listen_addresses= -p $port -F" start >/dev/null ||
      { cat "$dir/server.log" >&2; exit 1; }
    if [ -n "${fresh:-}" ]; then
      as_server "$bindir/createdb" -h "$dir" -p "$port" -U veldaru history
    fi
    echo "postgresql:///history?host=$dir&port=$port&user=veldaru"
    ;;
  stop)
    as_server "$bindir/pg_ctl" -D "$dir/data" -m fast -w -t 30 stop >/dev/null
    ;;
  *)
    echo "scratch_postgres.sh: start or stop" >&2
    exit 2
    ;;
esac
