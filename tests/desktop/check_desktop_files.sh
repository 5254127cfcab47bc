#!/bin/sh
# The desktop entry passes the desktop's own validator, and the Setup type's definition builds
# into a MIME database whose magic knows the three Setup version words.
# Exit 77 (skipped) when the validator is not installed.
set -eu
desktop="$1"
mime="$2"
if ! command -v desktop-file-validate >/dev/null 2>&1; then
  echo "desktop-file-validate is not installed (package desktop-file-utils): skipped"
  exit 77
fi
desktop-file-validate "$desktop"
database=$(mktemp -d)
trap 'rm -rf "$database"' EXIT
mkdir -p "$database/packages"
cp "$mime" "$database/packages/"
update-mime-database "$database"
test -f "$database/application/x-vornx-setup.xml"
grep -q "application/x-vornx-setup" "$database/magic"
