#pragma once
#include "engine/store/SettingsDatabase.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace hr {

/// The game's persistent key-value store: reads and writes in memory, `flush` commits to disk.
class SettingsStore {
public:
    /// Opens or creates the file (and its folders); a damaged file is moved aside for a fresh store.
    /// When the file cannot be used at all it is left untouched and the store lives in memory only.
    explicit SettingsStore(std::filesystem::path file);
    /// A store that never touches disk, for tests and headless runs.
    static std::unique_ptr<SettingsStore> inMemory();
    /// Flushes.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// The stored int, or `defaultValue` when the key is absent or holds another type.
    int getInt(std::string_view key, int defaultValue = 0) const;
    /// The stored float, or `defaultValue` when the key is absent or holds another type.
    float getFloat(std::string_view key, float defaultValue = 0) const;
    /// The stored string, or `defaultValue` when the key is absent or holds another type.
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;

    /// Stores an int under the key, replacing any value of any type.
    void setInt(std::string_view key, int value);
    /// Stores a float under the key, replacing any value of any type.
    void setFloat(std::string_view key, float value);
    /// Stores a string under the key, replacing any value of any type.
    void setString(std::string_view key, std::string_view value);

    /// True when the key holds a value of any type.
    bool hasKey(std::string_view key) const;
    /// Removes the key (absent keys are fine).
    void deleteKey(std::string_view key);
    /// Removes every key.
    void deleteAll();

    /// Commits every change since the last flush in one transaction; on failure they stay pending.
    void flush();

    /// Every stored value by key.
    const SettingsMap& values() const { return values_; }
    /// Puts these values in place of every stored one (as a replay does with a recorded race's settings).
    void replaceAll(const SettingsMap& values);

    /// The file given at construction; empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }
    /// True when a file was asked for but could not be used, so this run's progress is not saved.
    bool fileUnusable() const { return !file_.empty() && database_ == nullptr; }
    /// How many flushes have written changes to the file so far (a platform that must copy the
    /// file elsewhere to keep it watches this).
    std::uint64_t saves() const { return saves_; }

private:
    SettingsStore() = default;
    template <class T>
    const T* find(std::string_view key) const;
    void set(std::string_view key, SettingValue value);

    std::filesystem::path file_;
    SettingsMap values_;
    SettingsKeySet changedKeys_;
    bool removeAllPending_ = false;
    std::uint64_t saves_ = 0;
    // Null when in memory, or when the file could not be used (already logged).
    std::unique_ptr<SettingsDatabase> database_;
};

} // namespace hr
