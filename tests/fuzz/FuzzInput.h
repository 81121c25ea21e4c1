#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace hr {

/// The fuzzer's bytes as a file, since the readers take paths: the same file of this process each run.
inline std::filesystem::path asFile(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("hoverrace-fuzz-" + std::to_string(::getpid()) + ".json");
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
    std::fclose(out);
    return file;
}

/// A broken promise of a reader: stop here so the fuzzer keeps the input.
inline void require(bool promise) {
    if (!promise) std::abort();
}

} // namespace hr
