/*
 * Reads a file in 64 KiB chunks into a string of limited size, and cuts long text for messages.
 */
#include "engine/core/TextFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace hr {

bool readTextFile(const std::filesystem::path& file, std::string& text, std::string& error, std::size_t mostBytes) {
    // C stdio rather than streams: a directory or a failing disk sets an error flag instead of throwing.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) {
        error = fmt::format("cannot open the file ({})", std::strerror(errno));
        return false;
    }
    text.clear();
    char chunk[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, in.get())) > 0) {
        // Tested before appending, so a file of exactly mostBytes passes. On refusal, text keeps
        // the chunks read so far.
        if (text.size() + got > mostBytes) {
            error = fmt::format("the file is larger than {} bytes", mostBytes);
            return false;
        }
        text.append(chunk, got);
    }
    // fread gives 0 both at the end and on an error; this flag tells them apart.
    if (std::ferror(in.get())) {
        error = fmt::format("cannot read the file ({})", std::strerror(errno));
        return false;
    }
    return true;
}

std::string shortened(std::string_view text, std::size_t most) {
    if (text.size() <= most) return std::string(text);
    // With most at 80, 200 characters become the first 80 plus "... (200 characters)".
    return fmt::format("{}... ({} characters)", text.substr(0, most), text.size());
}

} // namespace hr
