/*
 * Keeps settings in a map that serves reads and writes, and records which keys changed so that
 * flush writes just those. A pending wipe is tracked apart from the changed keys and is applied
 * before them. Without a database the same calls work in memory and flush merely forgets the
 * marks.
 */
#include "engine/store/SettingsStore.h"

namespace hr {

// Relies on the declaration order in the class: file_ and values_ are constructed before
// database_, whose initialiser reads the one and fills the other.
SettingsStore::SettingsStore(std::filesystem::path file)
    : file_(std::move(file)), database_(SettingsDatabase::open(file_, values_)) {}

std::unique_ptr<SettingsStore> SettingsStore::inMemory() { return std::unique_ptr<SettingsStore>(new SettingsStore()); }

SettingsStore::~SettingsStore() { flush(); }

template <class T>
const T* SettingsStore::find(std::string_view key) const {
    const auto found = values_.find(key);
    // get_if gives null on a type mismatch, so a stored int is not converted when a float is asked
    // for.
    return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
    const int* value = find<int>(key);
    return value ? *value : defaultValue;
}

float SettingsStore::getFloat(std::string_view key, float defaultValue) const {
    const float* value = find<float>(key);
    return value ? *value : defaultValue;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void SettingsStore::set(std::string_view key, SettingValue value) {
    // Looking up first avoids building a key string when the entry already exists.
    const auto found = values_.find(key);
    if (found != values_.end()) found->second = std::move(value);
    else values_.emplace(std::string(key), std::move(value));
    changedKeys_.emplace(key);
}

void SettingsStore::setInt(std::string_view key, int value) { set(key, value); }
void SettingsStore::setFloat(std::string_view key, float value) { set(key, value); }
void SettingsStore::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

bool SettingsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::deleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) values_.erase(found);
    // Marked even when absent in memory: the file may hold a row this version could not read.
    changedKeys_.emplace(key);
}

void SettingsStore::deleteAll() {
    values_.clear();
    // Earlier marks are covered by the wipe. Keys set afterwards are marked again and written
    // after it, in the same transaction.
    changedKeys_.clear();
    removeAllPending_ = true;
}

void SettingsStore::replaceAll(const SettingsMap& values) {
    deleteAll();
    for (const auto& [key, value] : values) set(key, value);
}

void SettingsStore::flush() {
    if (changedKeys_.empty() && !removeAllPending_) return;
    if (database_) {
        // Returning before the marks are cleared is what lets the next flush retry the same
        // changes.
        if (!database_->save(values_, changedKeys_, removeAllPending_)) return;
        ++saves_;
    }
    changedKeys_.clear();
    removeAllPending_ = false;
}

} // namespace hr
