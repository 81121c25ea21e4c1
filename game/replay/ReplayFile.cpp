/*
 * Converts a RecordedRace to one JSON document and back. Write builds the whole document in memory
 * and then writes it out; Read parses the file, checks the stamp, and rebuilds the race through
 * helpers that mirror the writing ones: inputJson and inputFrom, settingsJson and settingsFrom,
 * framesJson and readFrames, outcomeJson and outcomeFrom. A change to one of a pair needs the same
 * change in the other. The reading helpers report bad content by throwing, and Read turns that
 * into a false result and a message.
 */
#include "game/replay/ReplayFile.h"

#include "engine/core/JsonFields.h"
#include "engine/input/KeyNames.h"
#include "engine/input/PadNames.h"

#include <fmt/format.h>

#include <fstream>

namespace hr {
namespace {

using nlohmann::json;
using Kind = RecordedInput::Kind;

constexpr const char* kFormatField = "hoverrace_replay";
// Ten hours of frames at 60 a second: more is a damaged file, not a race.
constexpr double kMostFrames = 10.0 * 60 * 60 * 60;
constexpr NumberRange kFrameSeconds{0, 1};
constexpr NumberRange kScreenPixels{1, 16384, true};
constexpr NumberRange kScreenChange{1, 16384}; // written from the floats an input holds
constexpr NumberRange kPointerPixels{-1e6, 1e6};
// The top is the largest 32-bit int, as ids are stored in an int.
constexpr NumberRange kId{0, 2147483647, true};
constexpr NumberRange kAxis{-1, 1};
constexpr NumberRange kChoice{1, 1e6, true}; // a region, level or ship
constexpr NumberRange kPosition{0, 1e6, true};
constexpr NumberRange kSettingInt{-2147483648.0, 2147483647, true};
constexpr NumberRange kSettingFloat{-3.4e38, 3.4e38};

// A number of the file, checked against its range before it is converted, so a damaged or
// doctored file refuses to be read instead of overflowing.
template <class T>
T numberIn(const json& value, const NumberRange& range, std::string_view what) {
    // The check has to come first, because casting a double that does not fit the target integer
    // type is undefined behaviour. A double holds whole numbers exactly up to 2^53, so the integer
    // ranges used in this code lose nothing on the way.
    if (std::string problem = numberProblem(value, range); !problem.empty()) {
        throw std::invalid_argument(fmt::format("{} {}", what, problem));
    }
    return static_cast<T>(value.get<double>());
}

// Two numbers in a row of an entry, from `first` on: a screen size or a pointer's position.
Vec2 pairIn(const json& entry, std::size_t first, const NumberRange& range, std::string_view what) {
    // at() throws when an element is absent, so an entry that is too short is refused just as a
    // bad number is.
    return {numberIn<float>(entry.at(first), range, what), numberIn<float>(entry.at(first + 1), range, what)};
}

struct KindName {
    Kind kind;
    const char* name;
};

// These names are part of the file format: renaming one makes files already recorded unreadable.
// inputJson spells some of them out itself ("key", "screen", "pad", "axis", "unplug"), so those
// must stay equal to the entries here.
constexpr KindName kKindNames[] = {{Kind::Key, "key"},     {Kind::PointerDown, "down"}, {Kind::PointerMove, "move"},
                                   {Kind::PointerUp, "up"}, {Kind::Focus, "focus"},      {Kind::Paused, "paused"},
                                   {Kind::ScreenSize, "screen"}, {Kind::PadButton, "pad"},     {Kind::PadAxis, "axis"},
                                   {Kind::PadRemove, "unplug"}};

const char* nameOf(Kind kind) {
    for (const KindName& entry : kKindNames) {
        if (entry.kind == kind) return entry.name;
    }
    return "?";
}

bool kindNamed(const std::string& name, Kind& kind) {
    for (const KindName& entry : kKindNames) {
        if (name == entry.name) {
            kind = entry.kind;
            return true;
        }
    }
    return false;
}

// Each input is an array that starts with its kind's name, followed by only the fields that kind
// uses; a pointer press is ["down", id, x, y]. Keys and pad controls are stored by name, not by
// index, so a file does not depend on the order of the name tables.
json inputJson(const RecordedInput& input) {
    switch (input.kind) {
    case Kind::Key: return json::array({"key", kKeyNames[static_cast<std::size_t>(input.id)], input.on});
    case Kind::Focus:
    case Kind::Paused: return json::array({nameOf(input.kind), input.on});
    case Kind::ScreenSize: return json::array({"screen", input.position.x, input.position.y});
    case Kind::PadButton: return json::array({"pad", input.id, kPadButtonNames[input.control], input.on});
    case Kind::PadAxis: return json::array({"axis", input.id, kPadAxisNames[input.control], input.value});
    case Kind::PadRemove: return json::array({"unplug", input.id});
    default: return json::array({nameOf(input.kind), input.id, input.position.x, input.position.y});
    }
}

// A pad button's or axis's index by its name.
template <std::size_t N>
std::uint8_t padControl(const std::array<std::string_view, N>& names, const json& name, const char* what) {
    const int index = nameIndex(names, name.get<std::string>());
    // Tested while still an int, before the result is narrowed to a byte.
    if (index == kNoKey) throw std::invalid_argument(fmt::format("an unknown {} {}", what, name.dump()));
    return static_cast<std::uint8_t>(index);
}

// Throws a json exception (caught by Read) for anything that is not one of the shapes above.
RecordedInput inputFrom(const json& entry) {
    // Fields that the kind does not use keep their defaults, and elements beyond those read are
    // ignored.
    RecordedInput input;
    if (!kindNamed(entry.at(0).get<std::string>(), input.kind)) throw std::invalid_argument("an unknown input " + entry.at(0).dump());
    switch (input.kind) {
    case Kind::Key:
        input.id = keyIndex(entry.at(1).get<std::string>());
        if (input.id == kNoKey) throw std::invalid_argument("an unknown key " + entry.at(1).dump());
        input.on = entry.at(2).get<bool>();
        break;
    case Kind::Focus:
    case Kind::Paused: input.on = entry.at(1).get<bool>(); break;
    case Kind::ScreenSize: input.position = pairIn(entry, 1, kScreenChange, "a screen size"); break;
    case Kind::PadButton:
        input.id = numberIn<int>(entry.at(1), kId, "a pad");
        input.control = padControl(kPadButtonNames, entry.at(2), "pad button");
        input.on = entry.at(3).get<bool>();
        break;
    case Kind::PadAxis:
        input.id = numberIn<int>(entry.at(1), kId, "a pad");
        input.control = padControl(kPadAxisNames, entry.at(2), "pad axis");
        input.value = numberIn<float>(entry.at(3), kAxis, "a pad axis");
        break;
    case Kind::PadRemove: input.id = numberIn<int>(entry.at(1), kId, "a pad"); break;
    // Only the three pointer kinds get here: the other kinds have cases above, and kindNamed has
    // already refused unknown names.
    default:
        input.id = numberIn<int>(entry.at(1), kId, "a pointer");
        input.position = pairIn(entry, 2, kPointerPixels, "a pointer's position");
        break;
    }
    return input;
}

json settingsJson(const SettingsMap& settings) {
    // Made an object explicitly, since a default json is null and a race without settings would
    // otherwise be written as null instead of {}.
    json out = json::object();
    for (const auto& [key, value] : settings) {
        // Named in the capture: a structured binding cannot be captured itself by every compiler
        // the game is built with (clang 14, the browser build's).
        std::visit([&out, &name = key](const auto& v) { out[name] = v; }, value);
    }
    return out;
}

SettingsMap settingsFrom(const json& object) {
    SettingsMap settings;
    for (const auto& [key, value] : object.items()) {
        // The type of a setting comes from how its number is written: 3 is read as an int and 3.0
        // as a float. The JSON library writes a whole float with its ".0", so the type survives
        // the round trip. Anything that is not a number must be a string, or get throws.
        if (value.is_number_integer()) settings.emplace(key, numberIn<int>(value, kSettingInt, "a setting"));
        else if (value.is_number_float()) settings.emplace(key, numberIn<float>(value, kSettingFloat, "a setting"));
        else settings.emplace(key, value.get<std::string>());
    }
    return settings;
}

// Frames without input that last as long as the one before are run together: [count, seconds].
json framesJson(const RecordedRace& race) {
    json frames = json::array();
    for (const RecordedFrame& frame : race.frames) {
        if (frame.inputCount == 0 && !frames.empty()) {
            json& last = frames.back();
            // Size 2 means the last entry has no inputs, as those with inputs have three or four
            // elements. The float comparison is exact because a float kept as a double converts
            // back unchanged. Example: idle frames of 0.25, 0.25 and 0.5 seconds become [2, 0.25]
            // and [1, 0.5].
            if (last.size() == 2 && last[1].get<float>() == frame.seconds) {
                last[0] = last[0].get<long>() + 1;
                continue;
            }
        }
        json entry = json::array({1, frame.seconds});
        if (frame.inputCount > 0) {
            json inputs = json::array();
            for (std::uint32_t i = 0; i < frame.inputCount; ++i) inputs.push_back(inputJson(race.inputs[frame.firstInput + i]));
            entry.push_back(std::move(inputs));
            // Left out when 0, which is what readFrames takes for an absent fourth element. It can
            // only follow an input list, because its place in the array is what identifies it.
            if (frame.routedEarly > 0) entry.push_back(frame.routedEarly);
        }
        frames.push_back(std::move(entry));
    }
    return frames;
}

void readFrames(const json& frames, RecordedRace& race) {
    for (const json& entry : frames) {
        // The upper limit shrinks by the frames already read, so the total stays within
        // kMostFrames, which is 2160000. After 2159000 frames an entry may add at most 1000 more,
        // and a huge count is refused before the loop below allocates for it.
        const long count = numberIn<long>(entry.at(0), {1, kMostFrames - static_cast<double>(race.frames.size()), true}, "a frame count");
        const float seconds = numberIn<float>(entry.at(1), kFrameSeconds, "a frame's length");
        const auto first = static_cast<std::uint32_t>(race.inputs.size());
        if (entry.size() > 2) {
            for (const json& input : entry.at(2)) race.inputs.push_back(inputFrom(input));
        }
        const auto inputs = static_cast<std::uint32_t>(race.inputs.size()) - first;
        // No more inputs can have been delivered early than the frame has.
        const auto routedEarly =
            entry.size() > 3 ? numberIn<std::uint32_t>(entry.at(3), {0, static_cast<double>(inputs), true}, "the inputs delivered early") : 0u;
        race.frames.push_back({seconds, first, inputs, routedEarly});
        // Starts at 1 because the first frame of the run is already in. Only that one carries the
        // entry's inputs; the repeats have a count of 0, so their firstInput is not used.
        for (long i = 1; i < count; ++i) race.frames.push_back({seconds, 0, 0});
    }
}

json outcomeJson(const RecordedOutcome& outcome) {
    return {{"result", outcome.result}, {"position", outcome.position}, {"time", outcome.time}};
}

RecordedOutcome outcomeFrom(const json& object) {
    return {object.at("result").get<std::string>(), numberIn<int>(object.at("position"), kPosition, "the position"),
            object.at("time").get<std::string>()};
}

// A file of another format or game version is refused before anything else is read from it.
bool checkStamp(const json& document, const std::string& name, std::string& error) {
    const auto format = document.find(kFormatField);
    if (format == document.end() || !format->is_number_integer()) {
        error = name + " is not a replay file";
        return false;
    }
    if (format->get<int>() != ReplayFile::kFormat) {
        error = fmt::format("{} is a replay of file format {}; this game reads format {}", name, format->dump(), ReplayFile::kFormat);
        return false;
    }
    const auto version = document.find("game_version");
    // An absent or non-text version becomes "?" instead of throwing, because this check runs
    // before Read's try block and must report through `error`.
    const std::string recordedBy = version != document.end() && version->is_string() ? version->get<std::string>() : "?";
    if (recordedBy != ReplayFile::GameVersion()) {
        error = fmt::format("{} was recorded by Hoverrace {}; this is Hoverrace {}, whose races differ, so it cannot be replayed",
                            name, recordedBy, ReplayFile::GameVersion());
        return false;
    }
    return true;
}

} // namespace

const std::string& ReplayFile::GameVersion() {
    static const std::string version = HOVERRACE_VERSION;
    return version;
}

bool ReplayFile::Write(const RecordedRace& race, const std::filesystem::path& file, std::string& error) {
    // The JSON library turns a braced list into an object when each element is a pair starting
    // with a string, and into an array otherwise. So "race" becomes an object and "screen" an
    // array of two numbers.
    json document = {
        {kFormatField, kFormat},
        {"game_version", GameVersion()},
        {"race",
         {{"region", race.region},
          {"level", race.level},
          {"ship", race.ship},
          {"seed", race.seed},
          {"menus", race.throughMenus},
          {"autopilot", race.autopilot},
          {"stand_in", race.standIn},
          {"ads", race.adsMode},
          {"purchases", race.purchasesMode}}},
        {"screen", {race.screenWidth, race.screenHeight}},
        {"settings", settingsJson(race.settings)},
        {"frames", framesJson(race)},
    };
    // A race without an outcome gets no such field, and Read then leaves its outcome empty.
    if (race.outcome) document["outcome"] = outcomeJson(*race.outcome);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << document.dump() << '\n';
    // Closed before the test, since buffered bytes may reach the disk only now. The stream keeps
    // its failure state, so the one test covers opening, writing and closing.
    out.close();
    if (!out) {
        error = "could not write " + file.string();
        return false;
    }
    return true;
}

bool ReplayFile::Read(const std::filesystem::path& file, RecordedRace& race, std::string& error) {
    json document;
    const std::string name = file.string();
    if (!readJsonFile(file, document, error)) {
        error = fmt::format("{}: {}", name, error);
        return false;
    }
    if (!document.is_object()) {
        error = name + " is not a replay file";
        return false;
    }
    if (!checkStamp(document, name, error)) return false;
    try {
        // Filled on the side and moved into `race` only once everything has been read, so a
        // damaged file leaves the caller's race as it was.
        RecordedRace read;
        read.gameVersion = document.at("game_version").get<std::string>();
        const json& setup = document.at("race");
        read.region = numberIn<int>(setup.at("region"), kChoice, "the region");
        read.level = numberIn<int>(setup.at("level"), kChoice, "the level");
        read.ship = numberIn<int>(setup.at("ship"), kChoice, "the ship");
        const json& seed = setup.at("seed");
        // The seed does not go through numberIn, because it may use all 64 bits and a double would
        // round it: 9007199254740993 would come back as 9007199254740992 and start a different
        // race.
        if (!seed.is_number_unsigned()) throw std::invalid_argument("the seed must be a whole number from 0");
        read.seed = seed.get<std::uint64_t>();
        read.throughMenus = setup.at("menus").get<bool>();
        // These two may be absent and then count as false; the fields read with at() are required.
        read.autopilot = setup.value("autopilot", false);
        read.standIn = setup.value("stand_in", false);
        read.adsMode = setup.at("ads").get<std::string>();
        read.purchasesMode = setup.at("purchases").get<std::string>();
        read.screenWidth = numberIn<int>(document.at("screen").at(0), kScreenPixels, "the screen");
        read.screenHeight = numberIn<int>(document.at("screen").at(1), kScreenPixels, "the screen");
        read.settings = settingsFrom(document.at("settings"));
        readFrames(document.at("frames"), read);
        if (const auto outcome = document.find("outcome"); outcome != document.end()) read.outcome = outcomeFrom(*outcome);
        race = std::move(read);
        return true;
    } catch (const std::exception& fault) {
        // Shortened because a message can quote a whole entry of the file.
        error = fmt::format("{} is damaged: {}", name, shortened(fault.what(), 160));
        return false;
    }
}

} // namespace hr
