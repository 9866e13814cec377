# Sourced by the build scripts: makes sure the Debian packages they need are there.
# As root the missing ones are installed with apt-get; otherwise the one command that
# installs them is printed and the script stops.

ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq || apt-get update
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

# The record of transfers: SQLite, PostgreSQL's client library, OpenSSL's libcrypto (the
# SHA-256 of files and images) and nlohmann-json.
BUILD_PACKAGES=(g++ make cmake pkg-config libncurses-dev libcups2-dev libcsv-dev libsqlite3-dev
  libpq-dev libssl-dev nlohmann-json3-dev)
# The print tests run a spooler of their own (cups-daemon) with a queue on cups' socket
# backend.
# The installation check lints the manual pages (mandoc, man-db) and the package
# (lintian), which CPack makes with dpkg-shlibdeps (dpkg-dev) and file.
# The PostgreSQL test runs a server of its own (postgresql: initdb, postgres) through
# scripts/scratch_postgres.sh.
TEST_PACKAGES=(libgtest-dev libgmock-dev tmux clang libclang-rt-14-dev cups-daemon cups
  mandoc man-db lintian dpkg-dev file postgresql)
