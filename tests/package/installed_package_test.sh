#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root (no root rights needed) and plays a
# headless race with the installed program, started from an unrelated folder with no hint where
# its content is: only the installed files can make it work.
set -euo pipefail
build=$(realpath "$1")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/hoverrace-package-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "installed package: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" > "$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
packages=("$scratch"/out/hoverrace_*.deb)
[ -f "${packages[0]}" ] || fail "cpack wrote no hoverrace_*.deb"
deb=${packages[0]}

listing=$(dpkg-deb --contents "$deb")
for file in usr/bin/hoverrace usr/share/hoverrace/data/catalogue.json usr/share/hoverrace/data/levels/L1.json \
  usr/share/hoverrace/data/ships/1.json usr/share/applications/hoverrace.desktop \
  usr/share/icons/hicolor/48x48/apps/hoverrace.png usr/share/icons/hicolor/256x256/apps/hoverrace.png; do
  grep -q " \./$file\$" <<< "$listing" || fail "the package lacks /$file"
done

depends=$(dpkg-deb --field "$deb" Depends)
for library in libsdl2-2.0-0 libopenal1 libepoxy0 libsqlite3-0 libbullet libgl1; do
  grep -q "$library" <<< "$depends" || fail "Depends names no $library: $depends"
done

root="$scratch/root"
dpkg-deb --extract "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/hoverrace.desktop" || fail "the desktop entry is not valid"
for size in 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/hoverrace.png"
  file --brief "$icon" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" ||
    fail "the ${size}px icon is not a ${size}x${size} RGBA PNG: $(file --brief "$icon")"
done

mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"
game="$root/usr/bin/hoverrace"
status=0
env -u HOVERRACE_CONTENT_DIR "$game" --headless --data-dir "$scratch/data" > race.txt 2> race.log || status=$?
[ "$status" -eq 0 ] || { cat race.log >&2; fail "the installed game exited with status $status"; }
grep -qx "result: Success" race.txt || { cat race.txt race.log >&2; fail "no successful race result"; }
grep -qx "laps: [1-9][0-9]*" race.txt || fail "the result names no laps: $(cat race.txt)"
grep -qx "position: [1-6]" race.txt || fail "the result names no position: $(cat race.txt)"

# A content folder that is not there stops the game at once with one line and status 2.
status=0
"$game" --headless --data-dir "$scratch/data" --content-dir "$scratch/nowhere" > /dev/null 2> missing.log || status=$?
[ "$status" -eq 2 ] || fail "a missing content folder gave status $status, not 2"
[ "$(wc -l < missing.log)" -eq 1 ] || fail "a missing content folder printed more than one line: $(cat missing.log)"
grep -q "content folder $scratch/nowhere (given by --content-dir) does not exist" missing.log ||
  fail "unclear message for a missing content folder: $(cat missing.log)"
echo "installed package: $(basename "$deb") races from the installed files: $(tr '\n' ' ' < race.txt)"
