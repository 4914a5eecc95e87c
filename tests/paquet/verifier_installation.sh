#!/usr/bin/env bash
# verifier_installation.sh <build folder> <expected file list>
# Installs the build into a throw-away folder (DESTDIR, prefix /usr), compares the files
# installed with the list, then starts the installed program in its check mode from an
# empty working directory: it must find its data folder, reports, skins and translations.
set -euo pipefail
build=$1
attendus=$2
dest=$(mktemp -d)
travail=$(mktemp -d)
trap 'rm -rf "$dest" "$travail"' EXIT
DESTDIR=$dest cmake --install "$build" --prefix /usr >/dev/null
diff -u "$attendus" <(cd "$dest" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort)
cd "$travail"
QT_QPA_PLATFORM=offscreen "$dest/usr/bin/talvex" --verifier-installation
# The check touches no database.
test -z "$(ls -A "$travail")"
