#!/usr/bin/env bash
# Builds the Debian package of TALVEX from build/ (or $BUILD_DIR), checks its contents and
# the dependencies it declares, unpacks it into a throw-away folder and checks that the
# unpacked program starts (offscreen) and finds its files. Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/talvex_*.deb | head -1)
dependances=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6sql6 libqt6sql6-sqlite libqt6printsupport6 qt6-qpa-plugins qt6-translations-l10n; do
    grep -qw -- "$d" <<<"$dependances" || { echo "$deb: missing dependency $d ($dependances)" >&2; exit 1; }
done
diff -u tests/paquet/fichiers.txt <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort)
dest=$(mktemp -d)
travail=$(mktemp -d)
trap 'rm -rf "$dest" "$travail"' EXIT
dpkg-deb -x "$deb" "$dest"
(cd "$travail" && QT_QPA_PLATFORM=offscreen "$dest/usr/bin/talvex" --verifier-installation >/dev/null)
echo "$deb"
