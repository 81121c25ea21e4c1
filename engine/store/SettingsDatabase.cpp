#include "engine/store/SettingsDatabase.h"

#include "engine/core/Log.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <stdexcept>

namespace hr {
namespace fs = std::filesystem;
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)";
// Columns as "name type primary-key-position" in table order (value has no declared type);
// anything else is not our table.
constexpr const char* kExpectedColumns = "key TEXT 1, type INTEGER 0, value  0";
// Another game instance may be mid-flush; wait briefly instead of failing at once.
constexpr int kBusyTimeoutMs = 1000;
// Files SQLite keeps beside the database; a stale journal must not be replayed into a fresh file.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

// The type column's codes; they are on disk, so never renumber them.
enum StoredType : int { kStoredInt = 0, kStoredFloat = 1, kStoredString = 2 };

// The file's content cannot be used (as opposed to the machine refusing to let us use it).
struct DamagedFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Only content SQLite itself calls corrupt, or our own checks reject, justifies moving the file
// aside: a file that cannot be opened or read (permissions, no file handles left, a directory in its
// place, a full disk, another process's lock) may be perfectly healthy and must stay as it is.
bool isDamage(const std::exception& error) {
    if (dynamic_cast<const DamagedFile*>(&error) != nullptr) return true;
    const auto* sqliteError = dynamic_cast<const SQLite::Exception*>(&error);
    if (sqliteError == nullptr) return false;
    const int code = sqliteError->getErrorCode() & 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

void checkSchema(SQLite::Database& connection) {
    SQLite::Statement columns(connection, "PRAGMA table_info(settings)");
    std::string found;
    while (columns.executeStep()) {
        if (!found.empty()) found += ", ";
        found += fmt::format("{} {} {}", columns.getColumn("name").getString(),
                             columns.getColumn("type").getString(), columns.getColumn("pk").getInt());
    }
    if (found != kExpectedColumns) throw DamagedFile("unexpected settings table: " + found);
}

void checkIntegrity(SQLite::Database& connection) {
    std::string verdict = connection.execAndGet("PRAGMA quick_check").getString();
    if (verdict == "ok") return;
    // The verdict lists one problem a line; the log line about the file must stay one line.
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    throw DamagedFile("integrity check failed: " + verdict);
}

std::optional<SettingValue> decode(int type, const SQLite::Column& value) {
    switch (type) {
    case kStoredInt:
        if (!value.isInteger() || value.getInt64() < INT_MIN || value.getInt64() > INT_MAX) break;
        return SettingValue(static_cast<int>(value.getInt64()));
    case kStoredFloat:
        if (!value.isFloat()) break;
        return SettingValue(static_cast<float>(value.getDouble()));
    case kStoredString:
        if (!value.isText()) break;
        return SettingValue(value.getString());
    }
    return std::nullopt;
}

SettingsMap loadRows(SQLite::Database& connection, const fs::path& file) {
    SettingsMap values;
    SQLite::Statement rows(connection, "SELECT key, type, value FROM settings");
    while (rows.executeStep()) {
        std::string key = rows.getColumn(0).getString();
        std::optional<SettingValue> value = decode(rows.getColumn(1).getInt(), rows.getColumn(2));
        // Skipped rows stay in the file untouched, so a newer game version still finds them.
        if (value) values.emplace(std::move(key), std::move(*value));
        else Log::warn("Settings: ignoring unreadable entry '{}' in {}", key, file.string());
    }
    return values;
}

std::unique_ptr<SQLite::Database> openChecked(const fs::path& file, SettingsMap& values) {
    auto connection = std::make_unique<SQLite::Database>(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                                                         kBusyTimeoutMs);
    connection->exec(kCreateTable);
    checkSchema(*connection);
    checkIntegrity(*connection);
    values = loadRows(*connection, file);
    return connection;
}

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Renames the file (and its companions) to the first free "<file>.damaged-<n>"; never deletes.
std::optional<fs::path> moveAside(const fs::path& file) {
    std::error_code error;
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = withSuffix(file, fmt::format(".damaged-{}", n));
        if (!fs::exists(fs::symlink_status(aside, error))) break;
    }
    fs::rename(file, aside, error);
    if (error) return std::nullopt;
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path companion = withSuffix(file, suffix);
        if (fs::exists(fs::symlink_status(companion, error))) fs::rename(companion, withSuffix(aside, suffix), error);
    }
    return aside;
}

std::unique_ptr<SQLite::Database> openFresh(const fs::path& file, SettingsMap& values, const std::exception& damage) {
    const std::optional<fs::path> aside = moveAside(file);
    if (!aside) {
        Log::error("Settings: {} is damaged ({}) and cannot be moved aside; progress is not saved this session",
                   file.string(), damage.what());
        return nullptr;
    }
    Log::error("Settings: {} is damaged ({}); moved it to {} and started a fresh store", file.string(),
               damage.what(), aside->string());
    try {
        return openChecked(file, values);
    } catch (const std::exception& error) {
        Log::error("Settings: cannot create {} ({}); progress is not saved this session", file.string(), error.what());
        return nullptr;
    }
}

void bindValue(SQLite::Statement& statement, const SettingValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) {
                statement.bind(2, kStoredInt);
                statement.bind(3, v);
            } else if constexpr (std::is_same_v<T, float>) {
                statement.bind(2, kStoredFloat);
                statement.bind(3, static_cast<double>(v));
            } else {
                statement.bind(2, kStoredString);
                statement.bind(3, v);
            }
        },
        value);
}

} // namespace

std::unique_ptr<SettingsDatabase> SettingsDatabase::open(const fs::path& file, SettingsMap& values) {
    std::error_code error;
    if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), error);
    if (error) {
        Log::error("Settings: cannot create folder {} ({}); progress is not saved this session",
                   file.parent_path().string(), error.message());
        return nullptr;
    }
    std::unique_ptr<SQLite::Database> connection;
    try {
        connection = openChecked(file, values);
    } catch (const std::exception& problem) {
        if (!isDamage(problem)) {
            Log::error("Settings: cannot open {} ({}); left it untouched, progress is not saved this session",
                       file.string(), problem.what());
            return nullptr;
        }
        connection = openFresh(file, values, problem);
    }
    if (!connection) return nullptr;
    return std::unique_ptr<SettingsDatabase>(new SettingsDatabase(file, std::move(connection)));
}

SettingsDatabase::SettingsDatabase(fs::path file, std::unique_ptr<SQLite::Database> connection)
    : file_(std::move(file)), connection_(std::move(connection)) {}

SettingsDatabase::~SettingsDatabase() = default;

bool SettingsDatabase::save(const SettingsMap& values, const SettingsKeySet& changedKeys, bool removeAllFirst) {
    try {
        SQLite::Transaction transaction(*connection_);
        if (removeAllFirst) connection_->exec("DELETE FROM settings");
        SQLite::Statement upsert(*connection_, "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?, ?, ?)");
        SQLite::Statement remove(*connection_, "DELETE FROM settings WHERE key = ?");
        for (const std::string& key : changedKeys) {
            const auto found = values.find(key);
            SQLite::Statement& statement = found == values.end() ? remove : upsert;
            statement.bind(1, key);
            if (found != values.end()) bindValue(upsert, found->second);
            statement.exec();
            statement.reset();
        }
        transaction.commit();
        return true;
    } catch (const std::exception& error) {
        Log::error("Settings: cannot save to {} ({}); changes are kept in memory and retried at the next flush",
                   file_.string(), error.what());
        return false;
    }
}

} // namespace hr
