#!/usr/bin/env bash
# Checks the program as a user gets it: the optimised build installed into a temporary
# prefix (every file that should be there, and nothing else), the manual pages linted,
# the bash completion tried, then the Debian package built, listed, unpacked into a
# temporary root and run, and checked with lintian. JOBS: the build's parallelism
# (default: all cores).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
build="$top/build"  # the optimised build, as ./scripts/run makes it
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "check_install: $*" >&2
  exit 1
}

# The files an installation holds, below its prefix.
expected_files() {
  cat <<EOF
bin/veldaru
bin/veldaru-radio-sim
share/bash-completion/completions/veldaru
share/bash-completion/completions/veldaru-radio-sim
share/doc/veldaru/README.md
share/doc/veldaru/changelog.gz
share/doc/veldaru/copyright
share/man/man1/veldaru-radio-sim.1.gz
share/man/man1/veldaru.1.gz
EOF
}

# The program under root/prefix: runs, says its version and help, and the version is the
# package's.
check_program() {
  local bin=$1 version=$2
  "$bin/veldaru" --version | grep -qx "VELDARU/V $version" ||
    fail "$bin/veldaru --version does not say version $version"
  "$bin/veldaru" --help | grep -q '^Usage: veldaru' || fail "$bin/veldaru --help shows no usage"
  "$bin/veldaru" -h | cmp -s - <("$bin/veldaru" --help) || fail "$bin/veldaru -h is not --help"
  "$bin/veldaru-radio-sim" --help | grep -q '^Usage: ' || fail "$bin/veldaru-radio-sim --help"
}

echo "== Manual pages (mandoc -T lint)"
lint=$(mandoc -T lint -W warning "$top"/man/*.1 2>&1) || true
[ -z "$lint" ] || fail "the manual pages have warnings:"$'\n'"$lint"

echo "== Installed after ./scripts/run alone"
rm -rf "$build/compressed"
JOBS="$jobs" "$top/scripts/run" --version >/dev/null
cmake --install "$build" --prefix "$work/run-prefix" >/dev/null ||
  fail "cmake --install does not work after ./scripts/run"

echo "== Optimised build in $build (all its targets)"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$jobs"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' \
  "$build/CPackConfig.cmake" | head -n 1)
[ -n "$version" ] || fail "no package version in $build/CPackConfig.cmake"

echo "== Installed into a temporary prefix"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
diff <(expected_files) <(cd "$prefix" && find . -type f | sed 's|^\./||' | sort) ||
  fail "the installed files differ from the expected ones (< expected, > installed)"
for page in "$prefix"/share/man/man1/*.1.gz; do
  gzip -t "$page" || fail "$page is no gzip file"
  cmp -s <(gzip -dc "$page") "$top/man/$(basename "$page" .gz)" || fail "$page is not its page"
done
cmp -s "$prefix/share/doc/veldaru/README.md" "$top/README.md" || fail "README.md differs"
check_program "$prefix/bin" "$version"
MANPATH="$prefix/share/man" man -P cat veldaru 2>/dev/null | grep -q 'EXIT STATUS' ||
  fail "man veldaru does not show the installed page"

echo "== Bash completion"
(
  cd "$work" && mkdir -p data && cd data && touch A.DAT b.dat notes.txt
  # shellcheck disable=SC1091
  . "$prefix/share/bash-completion/completions/veldaru"
  complete_line() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _veldaru
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
  }
  [ "$(complete_line veldaru pro)" = "program " ] || fail "completion of a command"
  [ "$(complete_line veldaru program "")" = "A.DAT b.dat " ] || fail "completion of a data file"
  [ "$(complete_line veldaru decode --f)" = "--force " ] || fail "completion of an option"
  # As bash splits "--printer file:n" at the colon (see also the completion's tmux test).
  [ "$(complete_line veldaru --printer file : n)" = "notes.txt " ] ||
    fail "completion of a file after file:"
)

echo "== Debian package (cpack -G DEB)"
(cd "$build" && cpack -G DEB >/dev/null)
deb="$build/veldaru_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb"
dpkg-deb -c "$deb"
diff <(expected_files | sed 's|^|usr/|') \
  <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort) ||
  fail "the package's files differ from the expected ones (< expected, > packaged)"
dpkg-deb -I "$deb"
root="$work/root"
dpkg-deb -x "$deb" "$root"
check_program "$root/usr/bin" "$version"
"$root/usr/bin/veldaru" --version
"$root/usr/bin/veldaru" --help | head -n 3

echo "== lintian"
# lintian prints E: for errors, W: for warnings; an error fails the check.
lintian --allow-root "$deb" | tee "$work/lintian.txt" || true
if grep -q '^E: ' "$work/lintian.txt"; then fail "lintian reports errors"; fi
echo "check_install: all checks passed"
