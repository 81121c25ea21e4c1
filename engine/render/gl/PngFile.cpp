/*
 * Checks that the pixel buffer covers the stated size, makes the parent folder and hands the rows
 * to stb_image_write, flipping them by pointer and stride instead of copying.
 */
#include "engine/render/gl/PngFile.h"

#include "engine/core/Log.h"

#include <stb_image_write.h>

#include <system_error>

namespace hr {

bool writePng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> rgba, bool bottomUp) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // A size of zero or less is refused first, so the wrapped byte count of a negative width is
    // never relied on.
    if (width <= 0 || height <= 0 || rgba.size() < rowBytes * static_cast<std::size_t>(height)) {
        Log::error("Screenshot {}: no picture of {}x{} to write", file.string(), width, height);
        return false;
    }
    // A folder that cannot be made is not reported here; the write below then fails and logs it.
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    // A negative stride starting at the last row writes a bottom-up picture the right way up.
    const std::uint8_t* first = bottomUp ? rgba.data() + rowBytes * static_cast<std::size_t>(height - 1) : rgba.data();
    // At 100x50 a bottom-up picture starts at byte 400 * 49 = 19600 and steps by -400.
    const int stride = bottomUp ? -static_cast<int>(rowBytes) : static_cast<int>(rowBytes);
    if (!stbi_write_png(file.c_str(), width, height, 4, first, stride)) {
        Log::error("Screenshot {} could not be written", file.string());
        return false;
    }
    return true;
}

} // namespace hr
