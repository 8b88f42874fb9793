#!/usr/bin/env bash
# cmake --install into a folder of its own: the three programs, the desktop entry that opens a
# frame file with the editor, the icon, and the MIME type that makes .frm files frame files
# (checked in the MIME database built from it, where update-mime-database is installed).
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null
for program in vornedit vornlink vorn-sim; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done
entry="$prefix/share/applications/vornedit.desktop"
[ -f "$entry" ] || fail "no desktop entry"
[ -f "$prefix/share/icons/hicolor/scalable/apps/vornedit.svg" ] || fail "no icon"
for size in 16 32 48; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/vornedit.png"
  [ -f "$png" ] || fail "no ${size}x${size} icon"
  # The PNG header's width and height, 32 bits each, most significant byte first.
  dims=$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ')
  [ "$dims" = " 0 0 0 $size 0 0 0 $size" ] || fail "the ${size}x${size} icon is not that size:$dims"
done
mime="$prefix/share/mime/packages/vornedit.xml"
[ -f "$mime" ] || fail "no MIME type"

grep -qx 'Exec=vornedit %f' "$entry" || fail "the entry does not pass the file to vornedit"
grep -qx 'Icon=vornedit' "$entry" || fail "the entry names another icon"
type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$mime")
grep -qx "MimeType=$type;" "$entry" || fail "the entry does not open $type"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry" || fail "invalid desktop entry"; fi
if command -v update-mime-database >/dev/null; then
  grep -q "^50:$type:\*\.frm$" "$prefix/share/mime/globs2" || fail ".frm files are not $type"
  grep -qx "$type:vornedit" "$prefix/share/mime/icons" || fail "$type has not the program's icon"
fi
echo "installed: programs, desktop entry, icons (scalable, 16, 32, 48) and $type for *.frm"
