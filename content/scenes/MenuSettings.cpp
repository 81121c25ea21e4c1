/*
 * Turns a JSON file into the menus' addresses, all or nothing. Parsing and the check of the file's
 * shape share one error text, so a failure of either kind ends in the same log line and an empty
 * result.
 */
#include "content/scenes/MenuSettings.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"

namespace hr {
namespace {

using nlohmann::json;

bool readText(const json& object, const char* field, std::string& out) {
    const auto value = object.find(field);
    // A missing field and one of another type fail alike; an empty string passes.
    if (value == object.end() || !value->is_string()) return false;
    out = value->get<std::string>();
    return true;
}

bool readLinks(const json& links, std::vector<HyperLinkDetails>& out) {
    if (!links.is_array()) return false;
    for (const json& link : links) {
        HyperLinkDetails details;
        if (!link.is_object() || !readText(link, "name", details.hyperlinkName) ||
            !readText(link, "url", details.hyperlinkURL)) {
            // Entries read before the bad one stay in out, so a caller must drop the list on
            // false, as load does by returning a fresh object.
            return false;
        }
        out.push_back(std::move(details));
    }
    return true;
}

} // namespace

MenuSettings MenuSettings::load(const std::filesystem::path& file) {
    json root;
    std::string error;
    MenuSettings settings;
    if (readJsonFile(file, root, error)) {
        const bool ok = root.is_object() && readText(root, "rateUsUrl", settings.rateUsUrl) &&
                        root.contains("consentLinks") && readLinks(root["consentLinks"], settings.consentLinks);
        if (ok) return settings;
        error = "expected {\"rateUsUrl\": text, \"consentLinks\": [{\"name\": text, \"url\": text}, ...]}";
    }
    Log::error("Menu settings {}: {}; the menus open no web addresses this run", file.string(), error);
    return {};
}

} // namespace hr
