#!/usr/bin/env bash
# Builds the Debian package from the build tree with CPack and checks it with dpkg-deb:
# its fields, its declared run-time dependencies, its contents (the same files as an
# install, owned by root, with the usual modes), and that the packaged mivo runs.
# Arguments: the build tree, the source tree, the names of the programs it builds.
set -euo pipefail
BUILD_DIR=$1 SOURCE_DIR=$2 PROGRAMS=$3
. "$(dirname "$0")/expected_files.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
builds() { case " $PROGRAMS " in *" $1 "*) return 0 ;; esac; return 1; }

cpack --config "$BUILD_DIR/CPackConfig.cmake" -G DEB -B "$tmp" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; fail "cpack -G DEB"; }
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$BUILD_DIR/CPackConfig.cmake")
deb=$tmp/mivo_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls "$tmp"; fail "no package $deb"; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = mivo ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ -n "$(field Description)" ] || fail "no description"

# The libraries the programs need at run time are declared.
depends=$(field Depends)
echo "Depends: $depends"
needs() { grep -qE "(^|, )($1)( |,|$)" <<<"$depends" || fail "Depends lacks $2: $depends"; }
if [ -n "$PROGRAMS" ]; then
  needs 'libc6' "the C library"
  needs 'libstdc\+\+6' "the C++ library"
  needs 'libcups2' "the print spooler's client library"
fi
if builds mivof; then needs 'libncursesw6|libncurses6|libtinfo6' "ncurses"; fi
if builds mivowf; then
  needs 'libqt6widgets6' "Qt widgets"
  needs 'qt6-qpa-plugins' "Qt's platform plugins"
fi
# The faces that draw the scripts, the emoji and the East Asian characters of PDF pages.
recommends=$(field Recommends)
for font in fonts-noto-core fonts-noto-color-emoji fonts-wqy-microhei; do
  grep -qE "(^|, )$font(,|$)" <<<"$recommends" || fail "Recommends lacks $font: $recommends"
done

# Libraries the programs open themselves at run time are declared too: the package that
# holds each library named inside a program must be among the dependencies.
dpkg-deb -x "$deb" "$tmp/root"
for program in $PROGRAMS; do
  for library in $(strings -a "$tmp/root/usr/bin/$program" |
                   grep -oxE 'lib[A-Za-z0-9_+-]+\.so\.[0-9]+' | sort -u); do
    # The package of this machine's architecture (a library such as libm.so.6 is also in
    # the 32-bit libc6-i386, listed first).
    owner=$(dpkg -S "*/$library" 2>/dev/null | grep -v -e '-i386' -e ':i386' | head -n 1 | cut -d: -f1)
    [ -n "$owner" ] || fail "$program opens $library, which no installed package holds"
    needs "$(sed 's/[+.]/\\&/g' <<<"$owner")" \
          "$owner, which holds the $library that $program opens"
  done
done

# Every declared dependency is a package apt can install (a simulation: nothing changes).
apt-get install --simulate "$deb" >"$tmp/apt.log" 2>&1 ||
  { cat "$tmp/apt.log"; fail "apt-get cannot install the package's dependencies"; }
grep -q '^Inst mivo ' "$tmp/apt.log" || { cat "$tmp/apt.log"; fail "apt-get would not install mivo"; }

# The contents are those of an install under /usr, owned by root, with the usual modes.
dpkg-deb -c "$deb" >"$tmp/contents"
diff -u <(expected_files | sed 's|^|./usr/|') \
        <(awk '$1 !~ /^d/ { print $6 }' "$tmp/contents" | LC_ALL=C sort) ||
  fail "the package's files differ from the expected list"
awk '$2 != "root/root" { bad = 1; print } END { exit bad }' "$tmp/contents" ||
  fail "files not owned by root"
awk '$1 ~ /^-/ { want = ($6 ~ /^\.\/usr\/bin\//) ? "-rwxr-xr-x" : "-rw-r--r--";
                 if ($1 != want) { bad = 1; print } }
     END { exit bad }' "$tmp/contents" || fail "files with unusual modes"

# The packaged mivo runs: unpacked, it shows its help screen.
if builds mivo; then
  set +e
  "$tmp/root/usr/bin/mivo" '/?' >"$tmp/help"
  status=$?
  set -e
  [ "$status" = 1 ] || fail "the packaged mivo /? ended with $status, not 1"
  grep -q 'MIVO is a text file formatter' "$tmp/help" || fail "the packaged mivo's help screen"
fi
echo "package $(basename "$deb"): $(expected_files | wc -l) files"
