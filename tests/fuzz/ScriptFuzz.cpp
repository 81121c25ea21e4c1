// Automation scripts: any text parses or fails with one short message naming its line.
#include "FuzzInput.h"
#include "engine/app/Script.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hr;
    // The size is passed explicitly because the bytes have no terminator and may contain zeros,
    // which must reach the parser too.
    const Script script = Script::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (script.error) {
        require(script.commands.empty());
        // Searching backwards from position 0 can match just at the start, so this tests for the
        // prefix.
        require(script.error->rfind("line ", 0) == 0 && script.error->size() < 1000);
        return 0;
    }
    for (const ScriptCommand& command : script.commands) {
        require(std::isfinite(command.number) && command.number >= 0 && command.number <= 1e7);
        require(std::isfinite(command.x) && std::isfinite(command.y) && command.pointerId >= 0);
    }
    return 0;
}
