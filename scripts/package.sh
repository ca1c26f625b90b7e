#!/usr/bin/env bash
# Builds the Debian package of the four programs:
#   scripts/package.sh          build-package/tolvaro_<version>_amd64.deb, then lintian on it
#   scripts/package.sh --test   the same, then installs it into a fresh Debian 12 root and
#                               runs the programs there (needs root and the network)
# Only the programs are built (no tests, benchmarks or fuzz targets), with
# Debian's hardening flags from dpkg-buildflags. The package's contents are
# those of `cmake --install` (see packaging/CMakeLists.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
test_root=false
case "${1:-}" in
  "") ;;
  --test) test_root=true ;;
  *) echo "usage: scripts/package.sh [--test]" >&2; exit 2 ;;
esac
if $test_root && [ "$(id -u)" -ne 0 ]; then
  echo "--test needs root (debootstrap, chroot, a mount namespace); run it with sudo" >&2
  exit 2
fi

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
# The build, the packaging tools (dpkg-buildflags, dpkg-shlibdeps, file for
# CPack's look at the programs) and lintian; debootstrap for --test.
packages=(cmake g++ make qt6-base-dev qt6-serialport-dev libgl-dev dpkg-dev file binutils gzip lintian)
$test_root && packages+=(debootstrap)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi

build=build-package
# Debian's flags for a package: -O2 -g, stack protector, _FORTIFY_SOURCE,
# full RELRO and immediate binding (PIE is the compiler's default).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Configured once; later runs rebuild only what changed.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
        -DTOLVARO_BUILD_TESTS=OFF -DTOLVARO_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
fi
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/tolvaro_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/tolvaro_*_amd64.deb)
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Section Depends Recommends

# lintian must report no error and no warning; info lines are shown too.
lintian --info --display-info "$deb" | tee "$build/lintian.txt"
if grep -qE '^[EW]: ' "$build/lintian.txt"; then
  echo "lintian: errors or warnings (see above)" >&2
  exit 1
fi
echo "lintian: no error, no warning"

$test_root || exit 0

# A minimal Debian 12 from the package registry apt uses here, made once and
# kept in build-package/debian12-base; every test run works on a fresh copy.
sources=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' | sort -u | grep -E ' bookworm(-updates|-security)?$' || true)
mirror=$(awk '$2 == "bookworm" { print $1; exit }' <<<"$sources")
[ -n "$mirror" ] || { echo "apt has no bookworm source here to take the Debian 12 root from" >&2; exit 1; }
base=$build/debian12-base
if [ ! -f "$base/etc/debian_version" ]; then
  rm -rf "$base.tmp"
  debootstrap --variant=minbase bookworm "$base.tmp" "$mirror"
  mv "$base.tmp" "$base"
fi
root=$(mktemp -d "$PWD/$build/test-root.XXXXXX")
cleanup() { rm -rf --one-file-system "$root"; }
trap cleanup EXIT
cp -a "$base/." "$root/"
awk '{ print "deb " $1 " " $2 " main" }' <<<"$sources" >"$root/etc/apt/sources.list"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" packaging/installed_checks.sh "$root/tmp/"
# The root's /proc, /dev and /sys exist only in a mount namespace of their
# own: they vanish with it, and nothing is mounted on or installed into the
# host's own root.
unshare --mount --propagation private -- bash -c '
  set -e
  root=$1
  mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  mount -t sysfs sysfs "$root/sys"
  mount -t tmpfs tmpfs "$root/dev/shm"
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    bash /tmp/installed_checks.sh "/tmp/$(basename "$2")"
' package-test "$root" "$deb"
