#pragma once
#include <filesystem>

namespace hr {

/// TrueType files the UI text is drawn with; an empty or unreadable path falls back (bold to
/// regular, regular to the built-in bitmap font).
struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;
};

} // namespace hr
