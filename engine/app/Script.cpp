/*
 * Reads an automation script line by line into commands, checking the form of each line before
 * anything is played. Each line is trimmed and split into words, the first word picks a parser,
 * and that parser fills in the command and returns nothing, or returns a text saying what is
 * wrong. The first such text becomes the script's error and empties the command list, so the
 * result is either a complete script or an error with no commands.
 */
#include "engine/app/Script.h"

#include "engine/core/DecimalText.h"
#include "engine/core/TextFile.h"
#include "engine/input/KeyNames.h"
#include "engine/input/PadNames.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <sstream>

namespace hr {
namespace {

// Longest wait a line may ask for: over a day of play at 60 frames a second, yet far from any overflow.
constexpr long kMostFrames = 10'000'000;
// At 60 frames a second this is 6,000,000 frames, still below kMostFrames.
constexpr long kMostSeconds = 100'000;
// Pointer positions are screen pixels; anything beyond this is a typo, not a screen.
constexpr double kMostPixels = 1e6;

// Splits a line into words; a double-quoted word may hold spaces and \" escapes.
bool splitWords(const std::string& line, std::vector<std::string>& words) {
    // A quote opens a quoted word only at the start of a word: a"b is one plain word. A closing
    // quote ends its word even with no space after it, so "a"b gives the two words a and b.
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    word += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    word += line[i++];
                }
            }
            if (!closed) return false;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
        }
        // Stored even when empty, so "" counts as an argument and a script can expect an empty
        // text.
        words.push_back(std::move(word));
    }
    return true;
}

// A finite number in [lowest, highest]; "nan", "inf" and overflowing texts are not numbers here.
bool toNumber(const std::string& word, double& out, double lowest, double highest) {
    const std::optional<double> value = parseDecimal(word);
    // A refused number leaves `out` as it was; both limits themselves are accepted.
    if (!value || *value < lowest || *value > highest) return false;
    out = *value;
    return true;
}

// The whole word must be a decimal integer that fits an int: "2x" stops at the x and "+2" does not
// start at all. A refused word such as "2x" may still have written 2 to `out`, so use it only
// after a true result.
bool toInt(const std::string& word, int& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end;
}

using Kind = ScriptCommand::Kind;
using Words = std::vector<std::string>;

// Like the other parsers here, gives std::nullopt for success and the problem's text otherwise. A
// failed parse can leave the command partly filled in, which does no harm because parse() then
// drops it. Only `frames` must be whole: "frames 2.5" is refused, while "seconds 2.5" is fine.
std::optional<std::string> parseWait(const Words& w, ScriptCommand& c) {
    if (w[0] == "frames") {
        if (w.size() != 2 || !toNumber(w[1], c.number, 0, static_cast<double>(kMostFrames)) || c.number != std::floor(c.number)) {
            return fmt::format("'frames' takes one whole number from 0 to {}", kMostFrames);
        }
        c.kind = Kind::Frames;
        return std::nullopt;
    }
    if (w.size() != 2 || !toNumber(w[1], c.number, 0, static_cast<double>(kMostSeconds))) {
        return fmt::format("'seconds' takes one number from 0 to {}", kMostSeconds);
    }
    c.kind = Kind::Seconds;
    return std::nullopt;
}

std::optional<std::string> parseKey(const Words& w, ScriptCommand& c) {
    if (w.size() != 3 || (w[1] != "down" && w[1] != "up")) return "'key' takes down|up and a key name";
    // Names are checked while parsing, so a misspelt key stops the script before its first frame
    // and not midway through a run.
    if (keyIndex(w[2]) == kNoKey) return fmt::format("unknown key '{}'", shortened(w[2]));
    c.kind = w[1] == "down" ? Kind::KeyDown : Kind::KeyUp;
    c.path = w[2];
    return std::nullopt;
}

// "pad down|up|press BUTTON [ID]", "pad axis AXIS VALUE [ID]" or "pad remove [ID]"; the pad is 0 unless named.
std::optional<std::string> parsePad(const Words& w, ScriptCommand& c) {
    constexpr const char* kForms =
        "'pad' takes down|up|press BUTTON [ID], axis AXIS VALUE [ID] or remove [ID], an ID from 0";
    const std::string verb = w.size() > 1 ? w[1] : std::string{};
    // The place of the optional ID is also the number of words without it. "pad press NAME 1" has
    // four words and its ID at index 3; "pad axis NAME 0.5 1" has five and its ID at index 4. An
    // unknown or absent verb gets 3 here and is refused further down.
    const std::size_t idAt = verb == "remove" ? 2 : verb == "axis" ? 4 : 3;
    if (w.size() < idAt || w.size() > idAt + 1) return kForms;
    if (w.size() == idAt + 1 && (!toInt(w[idAt], c.pointerId) || c.pointerId < 0)) return kForms;
    if (verb == "remove") {
        c.kind = Kind::PadRemove;
        return std::nullopt;
    }
    c.path = w[2];
    if (verb == "axis") {
        if (nameIndex(kPadAxisNames, w[2]) == kNoKey) {
            return fmt::format("unknown pad axis '{}' (LeftX, LeftY, LeftTrigger, RightTrigger)", shortened(w[2]));
        }
        if (!toNumber(w[3], c.number, -1, 1)) return "'pad axis' takes a value from -1 to 1";
        c.kind = Kind::PadAxis;
        return std::nullopt;
    }
    if (verb != "down" && verb != "up" && verb != "press") return kForms;
    if (nameIndex(kPadButtonNames, w[2]) == kNoKey) return fmt::format("unknown pad button '{}'", shortened(w[2]));
    c.kind = verb == "down" ? Kind::PadDown : verb == "up" ? Kind::PadUp : Kind::PadPress;
    return std::nullopt;
}

std::optional<std::string> parsePointer(const Words& w, ScriptCommand& c) {
    double x = 0, y = 0;
    // The word count is tested first, so the && keeps w[2], w[3] and later w[1] from being read on
    // a shorter line.
    const bool shapeOk = (w.size() == 4 || w.size() == 5) && toNumber(w[2], x, -kMostPixels, kMostPixels) &&
                         toNumber(w[3], y, -kMostPixels, kMostPixels);
    const bool idOk = shapeOk && (w.size() == 4 || (toInt(w[4], c.pointerId) && c.pointerId >= 0));
    if (!shapeOk || !idOk) return "'pointer' takes down|move|up X Y [ID]: pixels on the screen, an ID from 0";
    if (w[1] == "down") c.kind = Kind::PointerDown;
    else if (w[1] == "move") c.kind = Kind::PointerMove;
    else if (w[1] == "up") c.kind = Kind::PointerUp;
    else return "'pointer' takes down|move|up X Y [ID]";
    c.x = static_cast<float>(x);
    c.y = static_cast<float>(y);
    return std::nullopt;
}

std::optional<std::string> parseExpect(const Words& w, ScriptCommand& c) {
    if (w.size() < 3) return "'expect' takes text|active|setting|scene|focus and its arguments";
    const std::string& what = w[1];
    // A scene or focus line with a fourth word falls through to the last branch and is reported as
    // an unknown expectation.
    if ((what == "scene" || what == "focus") && w.size() == 3) {
        c.kind = what == "scene" ? Kind::ExpectScene : Kind::ExpectFocus;
        c.path = w[2];
        return std::nullopt;
    }
    if (w.size() != 4) return fmt::format("'expect {}' takes two arguments", shortened(what));
    c.path = w[2];
    c.value = w[3];
    if (what == "text") c.kind = Kind::ExpectText;
    else if (what == "setting") c.kind = Kind::ExpectSetting;
    else if (what == "active" && (c.value == "true" || c.value == "false")) c.kind = Kind::ExpectActive;
    else return fmt::format("unknown expectation 'expect {}' (text PATH \"VALUE\", active PATH true|false, "
                            "setting KEY VALUE, scene NAME, focus PATH|none)", shortened(what));
    return std::nullopt;
}

// "wait scene NAME", "wait active PATH true|false" or "wait text PATH VALUE", each with an optional
// limit in seconds; a minute when none is given.
std::optional<std::string> parseCondition(const Words& w, ScriptCommand& c) {
    constexpr const char* kForms =
        "'wait' takes scene NAME, active PATH true|false or text PATH \"VALUE\", then an optional limit in seconds";
    const bool scene = w.size() >= 3 && w[1] == "scene";
    const bool active = w.size() >= 4 && w[1] == "active" && (w[3] == "true" || w[3] == "false");
    const bool text = w.size() >= 4 && w[1] == "text";
    // A scene has no expected value, so its limit comes one word earlier: in "wait scene Menu 5"
    // the 5 is at index 3, in "wait active Menu true 5" at index 4.
    const std::size_t limitAt = scene ? 3 : 4;
    if ((!scene && !active && !text) || w.size() > limitAt + 1) return kForms;
    c.number = 60;
    if (w.size() == limitAt + 1 && (!toNumber(w[limitAt], c.number, 0, static_cast<double>(kMostSeconds)))) {
        return fmt::format("'wait' takes a limit from 0 to {} seconds", kMostSeconds);
    }
    c.kind = scene ? Kind::WaitScene : active ? Kind::WaitActive : Kind::WaitText;
    c.path = w[2];
    if (!scene) c.value = w[3];
    return std::nullopt;
}

// `w` must hold at least one word, which parse() ensures by skipping empty lines. `rest` is the
// line after its first word with quotes and backslashes kept, and only `print` uses it.
std::optional<std::string> parseOne(const Words& w, const std::string& rest, ScriptCommand& c) {
    const std::string& verb = w[0];
    if (verb == "frames" || verb == "seconds") return parseWait(w, c);
    if (verb == "key") return parseKey(w, c);
    if (verb == "pointer") return parsePointer(w, c);
    if (verb == "pad") return parsePad(w, c);
    if (verb == "expect") return parseExpect(w, c);
    if (verb == "wait") return parseCondition(w, c);
    if (verb == "click" || verb == "screenshot") {
        if (w.size() != 2) return fmt::format("'{}' takes one argument", verb);
        c.kind = verb == "click" ? Kind::Click : Kind::Screenshot;
        c.path = w[1];
        return std::nullopt;
    }
    if (verb == "print") {
        c.kind = Kind::Print;
        c.path = rest;
        return std::nullopt;
    }
    return fmt::format("unknown command '{}'", shortened(verb));
}

// Carriage returns are cut as well, so a file with Windows line ends parses the same. Text of
// blanks alone gives an empty string, and past that test the search for the last character must
// find one.
std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

Script Script::parse(const std::string& text) {
    Script script;
    std::istringstream lines(text);
    std::string raw;
    for (int number = 1; std::getline(lines, raw); ++number) {
        const std::string line = trim(raw);
        // A # starts a comment only as the first character of the trimmed line. Skipped lines are
        // still counted, so the number in an error matches the one a text editor shows.
        if (line.empty() || line[0] == '#') continue;
        Words words;
        ScriptCommand command{};
        command.line = number;
        std::optional<std::string> problem;
        // `print` lines are split too, though they use only `rest`, so a message that opens with a
        // quote must also close it.
        if (!splitWords(line, words)) problem = "a quoted text is not closed";
        else {
            const auto space = line.find_first_of(" \t");
            const std::string rest = space == std::string::npos ? std::string{} : trim(line.substr(space));
            problem = parseOne(words, rest, command);
        }
        if (problem) {
            script.error = fmt::format("line {}: {}: {}", number, *problem, shortened(line));
            script.commands.clear();
            return script;
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

// A file that cannot be read reports through the same `error` as a bad line, so a caller has one
// place to look. The commands are empty in both cases.
Script Script::load(const std::filesystem::path& file) {
    std::string text, error;
    if (!readTextFile(file, text, error)) {
        Script script;
        script.error = fmt::format("cannot read the script {}: {}", file.string(), error);
        return script;
    }
    return parse(text);
}

} // namespace hr
