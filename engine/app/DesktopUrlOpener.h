#pragma once
#include <string>

namespace hr {

/// Hands a web address to the desktop's opener (xdg-open) as a single argument of a program
/// started directly, never through a shell, so no text of the address can become a command.
/// Only http and https addresses go; false (with a log line) for anything else or a failed start.
bool openWithDesktop(const std::string& url);

} // namespace hr
