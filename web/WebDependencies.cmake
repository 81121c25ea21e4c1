# The browser build's libraries, under the target names the desktop build finds: SDL2, Bullet,
# SQLite, SQLiteCpp, fmt, nlohmann-json and CLI11 from the prefix scripts/build-web-deps.sh builds
# (HOVERRACE_WEB_PREFIX); OpenAL, WebGL 2 and the file system are emscripten's own.
set(HOVERRACE_WEB_PREFIX "$ENV{HOVERRACE_WEB_PREFIX}" CACHE PATH "Prefix of the libraries built for the browser")
if(NOT IS_DIRECTORY "${HOVERRACE_WEB_PREFIX}/lib")
  message(FATAL_ERROR "No browser libraries in '${HOVERRACE_WEB_PREFIX}': run scripts/build-web-deps.sh (make web does)")
endif()
# emscripten's toolchain only searches its own sysroot; the prefix is a second root.
list(APPEND CMAKE_FIND_ROOT_PATH "${HOVERRACE_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${HOVERRACE_WEB_PREFIX}")

# The game's own code uses C++ exceptions (the libraries were built with them too).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# From the prefix only: emscripten's sysroot has an SDL2 package of its own, a port it would download.
foreach(package SDL2 SQLiteCpp nlohmann_json fmt CLI11)
  find_package(${package} CONFIG REQUIRED PATHS "${HOVERRACE_WEB_PREFIX}" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
endforeach()
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  target_link_libraries(SDL2::SDL2 INTERFACE SDL2::SDL2-static)
endif()
find_package(SQLite3 REQUIRED)

# Bullet's own CMake files carry relative paths, as on the desktop: name its libraries directly.
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET INTERFACE "${HOVERRACE_WEB_PREFIX}/include/bullet")
foreach(library BulletDynamics BulletCollision LinearMath)
  target_link_libraries(PkgConfig::BULLET INTERFACE "${HOVERRACE_WEB_PREFIX}/lib/lib${library}.a")
endforeach()

add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)

# WebGL 2 is GLES 3.0, linked in directly: no loader.
add_library(hoverrace_webgl INTERFACE)
target_link_options(hoverrace_webgl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
set(HOVERRACE_GL hoverrace_webgl)

# The page runs on one thread: Threads here is emscripten's libc without -pthread, where a
# std::thread cannot start (the sound bank is then made on first use). Browser threads would need
# cross-origin isolation that an ordinary web server does not give.
find_package(Threads REQUIRED)

# stb is headers only; its folder holds nothing else, so the host's copy is safe to include.
find_path(STB_INCLUDE_DIR stb_truetype.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# Stand-ins for C++20 headers this emscripten's libc++ lacks, and its warning that they are old.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)
