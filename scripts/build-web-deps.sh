#!/usr/bin/env bash
# Builds the browser build's libraries (SDL2, Bullet, SQLite, SQLiteCpp, fmt, nlohmann-json, CLI11)
# with emscripten from Debian's source packages into a prefix that a later run reuses. Installs what
# it needs first. Safe to run again: with the prefix up to date it only checks and prints its path.
#
# The cache folder is $HOVERRACE_WEB_CACHE, else build-web/deps in the source tree (inside the build
# folder, so whatever keeps a build folder between runs keeps the libraries too); it holds
#   emcache/  a writable copy of emscripten's frozen library cache (EM_CACHE)
#   prefix/   the built libraries, headers and CMake package files
#   src/      the unpacked source packages and their build folders (may be deleted)
# With a command after `--`, the script runs it in the build environment once the prefix is ready:
# EM_CACHE, the tool workarounds and HOVERRACE_WEB_PREFIX set (`build-web-deps.sh -- emcmake cmake …`).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cache="${HOVERRACE_WEB_CACHE:-$here/../build-web/deps}"
mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"
prefix="$cache/prefix"
jobs="${JOBS:-4}"

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

log() { echo "build-web-deps: $*" >&2; }

install_tools() {
  local wanted=(emscripten chromium tcl dpkg-dev cmake ninja-build python3 libstb-dev fonts-roboto fonts-dejavu-core)
  local missing=() p
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -q
  "${as_root[@]}" apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"
}

# Source packages come from the same archive as the binary ones: every deb entry of the machine's
# own apt sources that points at a Debian archive gets its deb-src twin.
add_source_entries() {
  local list=/etc/apt/sources.list.d/hoverrace-src.sources
  [ -f "$list" ] && return 0
  local entries="" file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    entries+="$(awk 'BEGIN { RS = ""; ORS = "\n\n" }
      /(^|\n)Types:[^\n]*deb/ && !/deb-src/ && /(^|\n)URIs:[^\n]*\/debian(-security)?\/?($|[ \n])/ {
        sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$file")"$'\n'
  done
  if [ -f /etc/apt/sources.list ]; then
    entries+="$(awk '$1 == "deb" && $0 ~ /\/debian(-security)?\/? / {
        $1 = "deb-src"; uri = 0
        for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { uri = i; break }
        if (!uri) next
        printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", $uri, $(uri + 1)
        for (i = uri + 2; i <= NF; i++) printf " %s", $i
        printf "\n\n" }' /etc/apt/sources.list)"
  fi
  if [ -z "${entries//[$'\n ']/}" ]; then
    log "no Debian archive in the apt sources to take source packages from"
    exit 1
  fi
  log "adding deb-src entries for the machine's Debian archive"
  printf '%s\n' "$entries" | "${as_root[@]}" tee "$list" > /dev/null
  "${as_root[@]}" apt-get update -q
}

# emscripten's packaged library cache is frozen (read-only); the build needs more variants of it.
setup_emscripten() {
  if [ ! -f "$cache/emcache/.copied" ]; then
    local packaged
    packaged="$(EM_CACHE= em-config CACHE)"
    log "copying emscripten's cache from $packaged"
    rm -rf "$cache/emcache"
    mkdir -p "$cache"
    cp -r "$packaged" "$cache/emcache"
    touch "$cache/emcache/.copied"
  fi
  export EM_CACHE="$cache/emcache" EM_FROZEN_CACHE=""
  # Debian's node finds Debian's acorn only here.
  export NODE_PATH=/usr/share/nodejs
  emcc_version="$(emcc --version | sed -n 1p)"
}

source_version() { apt-cache showsrc "$1" | awk '/^Version:/ { print $2; exit }'; }

fetch_source() { # package -> prints the unpacked folder
  local package="$1" folder
  mkdir -p "$cache/src"
  folder="$(find "$cache/src" -maxdepth 1 -type d -name "$package-[0-9]*" | head -1)"
  if [ -z "$folder" ]; then
    (cd "$cache/src" && apt-get source -q "$package" > "build-$package-source.log" 2>&1) ||
      { log "could not fetch the source package $package"; exit 1; }
    folder="$(find "$cache/src" -maxdepth 1 -type d -name "$package-[0-9]*" | head -1)"
  fi
  echo "$folder"
}

cmake_build() { # name source-folder cmake-options...
  local name="$1" source="$2"
  shift 2
  local build="$cache/src/build-$name"
  # What an earlier build of this library installed goes first, so nothing stale stays behind.
  [ ! -f "$build/install_manifest.txt" ] || tr '\n' '\0' < "$build/install_manifest.txt" | xargs -0 rm -f
  rm -rf "$build"
  emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" "$@" > "$build.log" 2>&1 ||
    { tail -30 "$build.log"; exit 1; }
  cmake --build "$build" -j "$jobs" >> "$build.log" 2>&1 && cmake --install "$build" >> "$build.log" 2>&1 ||
    { tail -30 "$build.log"; exit 1; }
}

# SQLite's amalgamation is generated natively from the source tree (tcl), then compiled with
# emscripten with the given defines.
sqlite_build() { # name source-folder compiler-options...
  local source="$2" work="$cache/src/build-$1"
  shift 2
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && "$source/configure" --disable-tcl > configure.log 2>&1 && make sqlite3.c > make.log 2>&1) ||
    { tail -30 "$work"/*.log; exit 1; }
  emcc -O2 "$@" -c "$work/sqlite3.c" -o "$work/sqlite3.o"
  mkdir -p "$prefix/lib" "$prefix/include"
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/sqlite3.h" "$work/sqlite3ext.h" "$prefix/include/"
}

# Builds one library unless the prefix holds it already as asked: its stamp names emscripten's
# version, the source package's version and every build option, so a change to one library's
# options rebuilds that library alone.
library() { # name source-package build-function options...
  local name="$1" package="$2" builder="$3"
  shift 3
  local stamp="$prefix/.built-$name" wanted
  wanted="$emcc_version | $package $(source_version "$package") | $builder $*"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then return 0; fi
  log "building $name"
  local start=$SECONDS
  "$builder" "$name" "$(fetch_source "$package")" "$@"
  printf '%s\n' "$wanted" > "$stamp"
  log "built $name in $((SECONDS - start)) s"
}

build_prefix() {
  library sdl2 libsdl2 cmake_build -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  # Only the three libraries the game links: no Bullet 3, demos, extras or tests.
  library bullet bullet cmake_build -DBUILD_BULLET3=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF -DINSTALL_LIBS=ON
  # One thread only: the page has no others.
  library sqlite sqlite3 sqlite_build -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0
  library sqlitecpp sqlitecpp cmake_build -DSQLITECPP_INTERNAL_SQLITE=OFF -DSQLITECPP_RUN_CPPLINT=OFF \
    -DSQLITECPP_RUN_CPPCHECK=OFF -DSQLITECPP_BUILD_TESTS=OFF -DSQLITECPP_BUILD_EXAMPLES=OFF \
    -DSQLite3_INCLUDE_DIR="$prefix/include" -DSQLite3_LIBRARY="$prefix/lib/libsqlite3.a" \
    -DCMAKE_CXX_FLAGS=-fexceptions
  library fmt fmtlib cmake_build -DFMT_TEST=OFF -DFMT_DOC=OFF -DCMAKE_CXX_FLAGS=-fexceptions
  library nlohmann-json nlohmann-json3 cmake_build -DJSON_BuildTests=OFF
  library cli11 cli11 cmake_build -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF
}

main() {
  install_tools
  add_source_entries
  setup_emscripten
  local start=$SECONDS
  build_prefix
  [ $((SECONDS - start)) -lt 5 ] || log "the libraries took $((SECONDS - start)) s"
  echo "prefix: $prefix"
}

main
if [ "${1:-}" = "--" ]; then
  shift
  export HOVERRACE_WEB_PREFIX="$prefix"
  exec "$@"
fi
