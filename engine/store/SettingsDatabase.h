#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

namespace SQLite {
class Database;
}

namespace hr {

/// One stored setting: an int, a float or a string.
using SettingValue = std::variant<int, float, std::string>;
/// Settings by key; the transparent comparator lets string_view lookups run without allocating.
using SettingsMap = std::map<std::string, SettingValue, std::less<>>;
/// Keys changed (set or deleted) since the last save.
using SettingsKeySet = std::set<std::string, std::less<>>;

/// The SQLite file behind a SettingsStore: opens it (moving a damaged one aside) and saves changes.
class SettingsDatabase {
public:
    /// Opens or creates the file and loads its settings into `values`; a file SQLite calls corrupt
    /// (or not a database) is moved aside and a fresh one created. Null (after one log line) when
    /// the file cannot be used at all; it is then left as it is.
    static std::unique_ptr<SettingsDatabase> open(const std::filesystem::path& file, SettingsMap& values);
    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    /// Writes the changed keys (and a wipe first, if asked) in one transaction; false after a log line.
    bool save(const SettingsMap& values, const SettingsKeySet& changedKeys, bool removeAllFirst);

private:
    SettingsDatabase(std::filesystem::path file, std::unique_ptr<SQLite::Database> connection);

    std::filesystem::path file_;
    std::unique_ptr<SQLite::Database> connection_;
};

} // namespace hr
