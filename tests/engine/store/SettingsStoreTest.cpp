/*
 * Checks that SettingsStore keeps typed values across reopening, writes them as one unit on flush,
 * and protects the player's file when something goes wrong. Changes are visible at once in the
 * store that made them but reach the disk on `flush` or destruction, so the tests close a store or
 * open a second one on the same path to see what was saved. Damaged files must be moved aside,
 * while healthy files that cannot be opened must stay as they are. Kills and lasting process
 * limits happen in forked children, and the parent judges the outcome. The end covers how the data
 * directory is chosen from an override and the environment.
 */
#include "engine/store/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/store/DataDirectory.h"

#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hr {
namespace {
namespace fs = std::filesystem;

class SettingsStoreTest : public testing::Test {
protected:
    // Declared before `file`, whose initialiser reads its path.
    TempDir temp;
    // A nested folder, so every test also checks that missing folders are created.
    fs::path file = temp.path / "profile" / kSettingsFileName;
};

TEST_F(SettingsStoreTest, RoundTripsEveryTypeThroughReopen) {
    // The length is given because a plain C string would end at the NUL and lose the `b`.
    const std::string withNul("a\0b", 3);
    // The quotes would end a literal if the key were pasted into a statement; it must come back as
    // an ordinary key.
    const std::string hostileKey = "it's\"; DROP TABLE settings; --";
    {
        SettingsStore store(file);
        store.setInt("int.max", INT_MAX);
        store.setInt("int.min", INT_MIN);
        store.setFloat("float.fraction", 0.1f);
        store.setFloat("float.whole", -3.0f);
        store.setString("string.empty", "");
        store.setString("string.utf8", "Vaisseau n°3 \xF0\x9F\x9A\x80");
        store.setString("string.nul", withNul);
        store.setString(hostileKey, "kept");
        store.setInt("retyped", 1);
        // Setting a key again replaces its type along with its value, so the integer read after
        // reopening falls back to its default of -1.
        store.setString("retyped", "now text");
        EXPECT_EQ(store.file(), file);
    } // destruction flushes

    SettingsStore reopened(file);
    EXPECT_EQ(reopened.getInt("int.max"), INT_MAX);
    EXPECT_EQ(reopened.getInt("int.min"), INT_MIN);
    EXPECT_EQ(reopened.getFloat("float.fraction"), 0.1f);
    // A whole number could come back as an integer and then fail the typed read; the default of 7
    // would reveal that.
    EXPECT_EQ(reopened.getFloat("float.whole", 7.0f), -3.0f);
    EXPECT_TRUE(reopened.hasKey("string.empty"));
    // A stored empty string is a value, not an absence, so the default must not take its place.
    EXPECT_EQ(reopened.getString("string.empty", "default"), "");
    EXPECT_EQ(reopened.getString("string.utf8"), "Vaisseau n°3 \xF0\x9F\x9A\x80");
    EXPECT_EQ(reopened.getString("string.nul"), withNul);
    EXPECT_EQ(reopened.getString(hostileKey), "kept");
    EXPECT_EQ(reopened.getInt("retyped", -1), -1);
    EXPECT_EQ(reopened.getString("retyped"), "now text");
}

TEST(SettingsStoreReads, GiveTheDefaultForAbsentKeysAndOtherTypes) {
    auto store = SettingsStore::inMemory();
    store->setInt("coins", 5);
    store->setFloat("volume", 0.5f);
    store->setString("ship", "Vehicles/3");
    EXPECT_TRUE(store->file().empty());

    struct Case {
        const char* key;
        int intRead;
        float floatRead;
        std::string stringRead;
    };
    // Each row reads one key as all three types. Only the type that was stored gives the value;
    // nothing is converted, so reading 5 as a float gives -1.
    const Case cases[] = {
        {"coins", 5, -1.0f, "none"},
        {"volume", -1, 0.5f, "none"},
        {"ship", -1, -1.0f, "Vehicles/3"},
        {"absent", -1, -1.0f, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->getInt(c.key, -1), c.intRead);
        EXPECT_EQ(store->getFloat(c.key, -1.0f), c.floatRead);
        EXPECT_EQ(store->getString(c.key, "none"), c.stringRead);
    }
    EXPECT_EQ(store->getInt("absent"), 0);
    EXPECT_EQ(store->getFloat("absent"), 0.0f);
    EXPECT_EQ(store->getString("absent"), "");
    EXPECT_FALSE(store->hasKey("absent"));
    // There is no file behind this store, so flushing must neither fail nor drop its values.
    store->flush();
    EXPECT_EQ(store->getInt("coins"), 5);
}

TEST_F(SettingsStoreTest, DeletesSurviveReopen) {
    {
        SettingsStore store(file);
        store.setInt("a", 1);
        store.setInt("b", 2);
        store.setInt("c", 3);
    }
    {
        SettingsStore store(file);
        store.deleteKey("b");
        // Deleting a key that was never set is allowed and leaves the others alone.
        store.deleteKey("never-set");
        EXPECT_FALSE(store.hasKey("b"));
        EXPECT_TRUE(store.hasKey("a"));
    }
    {
        SettingsStore store(file);
        EXPECT_TRUE(store.hasKey("a"));
        EXPECT_FALSE(store.hasKey("b"));
        EXPECT_EQ(store.getInt("c"), 3);
        store.deleteAll();
        // Set after `deleteAll` and in the same batch, so the two must reach the file in call
        // order or this value would be wiped as well.
        store.setInt("d", 4);
        EXPECT_FALSE(store.hasKey("a"));
    }
    SettingsStore store(file);
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_FALSE(store.hasKey("c"));
    EXPECT_EQ(store.getInt("d"), 4);
}

TEST_F(SettingsStoreTest, FlushIsTheCommitPoint) {
    SettingsStore writer(file);
    writer.setInt("coins", 40);
    writer.flush();

    // Several changes to one key within a batch end in its last state: coins goes 90, deleted, 70,
    // and level is set and then deleted. Reads from the writer already see this before the flush.
    writer.setInt("coins", 90);
    writer.setInt("level", 2);
    writer.deleteKey("coins");
    writer.setInt("coins", 70);
    writer.deleteKey("level");
    writer.setString("ship", "Vehicles/2");
    EXPECT_EQ(writer.getInt("coins"), 70);
    EXPECT_EQ(writer.getString("ship"), "Vehicles/2");
    {
        // A second store on the same path, opened while the writer still has changes waiting, sees
        // only the last flush.
        SettingsStore before(file);
        EXPECT_EQ(before.getInt("coins"), 40);
        EXPECT_FALSE(before.hasKey("ship"));
    }

    writer.flush();
    SettingsStore after(file);
    EXPECT_EQ(after.getInt("coins"), 70);
    EXPECT_FALSE(after.hasKey("level"));
    EXPECT_EQ(after.getString("ship"), "Vehicles/2");
}

TEST_F(SettingsStoreTest, KeepsWhatWasFlushedWhenTheProcessIsKilled) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Never destroyed: only flush may have put anything on disk.
        auto* store = new SettingsStore(file);
        store->setInt("coins", 1234);
        store->setString("ship", "Vehicles/3");
        store->flush();
        store->setInt("unflushed", 1);
        // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to save the
        // last value.
        std::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Makes sure that the child died by the signal. Had it ended in another way, the checks below
    // would prove nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    SettingsStore reopened(file);
    EXPECT_EQ(reopened.getInt("coins"), 1234);
    EXPECT_EQ(reopened.getString("ship"), "Vehicles/3");
    EXPECT_FALSE(reopened.hasKey("unflushed"));
}

// No file in this process may grow past `maxBytes` while this lives, as on a disk that fills up.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t maxBytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        // Only the soft limit is lowered. A process may raise that again up to its hard limit,
        // which the destructor relies on.
        limited.rlim_cur = maxBytes;
        setrlimit(RLIMIT_FSIZE, &limited);
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write fail with an error that the store can handle.
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        // The limit goes back first, so the signal stays ignored for as long as the low limit
        // holds.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = nullptr;
};

TEST_F(SettingsStoreTest, AFailedFlushChangesNothingOnDiskAndIsRetried) {
    SettingsStore store(file);
    store.setInt("coins", 10);
    store.setString("padding", std::string(80000, 'p'));
    store.setString("ship", "Vehicles/1");
    store.flush();
    ASSERT_EQ(store.saves(), 1u);
    // The small changes fit in the file as it is; the last one needs it to grow, and fails.
    const auto fullDisk = static_cast<rlim_t>(fs::file_size(file));
    store.setInt("coins", 25);
    store.deleteKey("ship");
    store.setString("zz.replay", std::string(200000, 'r'));

    // Captures from before the failing flush up to the end, so the later counts also show that the
    // retry logged nothing new.
    LogCapture log;
    {
        FileSizeLimit limit(fullDisk);
        store.flush();
    }
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(file.string()));
    EXPECT_EQ(store.saves(), 1u) << "a failed flush wrote nothing to keep";
    // The failed changes stay readable in memory, while the file still holds the full earlier
    // state: coins 10 and the ship. A partly applied batch would show here as 25 or as a missing
    // ship.
    EXPECT_EQ(store.getInt("coins"), 25);
    EXPECT_FALSE(store.hasKey("ship"));
    {
        SettingsStore onDisk(file);
        EXPECT_EQ(onDisk.getInt("coins"), 10);
        EXPECT_TRUE(onDisk.hasKey("ship"));
        EXPECT_FALSE(onDisk.hasKey("zz.replay"));
    }

    // None of the values is set again: the store itself must have kept the failed batch for this
    // second try.
    store.flush();
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_EQ(store.saves(), 2u);
    store.flush();
    EXPECT_EQ(store.saves(), 2u) << "nothing was pending";
    SettingsStore onDisk(file);
    EXPECT_EQ(onDisk.getInt("coins"), 25);
    EXPECT_FALSE(onDisk.hasKey("ship"));
    EXPECT_EQ(onDisk.getString("zz.replay").size(), 200000u);
}

struct DamageCase {
    const char* name;
    // Takes the bytes of a healthy file and returns those to put in its place.
    std::string (*damage)(const std::string& healthyFile);
};

const DamageCase kDamageCases[] = {
    {"NotADatabase", [](const std::string&) { return std::string(3000, 'Z') + "not a settings file"; }},
    {"TruncatedHeader", [](const std::string& healthy) { return healthy.substr(0, 60); }},
    {"ScrambledSchemaPage",
     [](const std::string& healthy) {
         std::string bytes = healthy;
         // Leaves the first 100 bytes intact and overwrites every third byte of the rest of the
         // first 4096, so the file still starts like a healthy one.
         for (size_t i = 100; i < 4096 && i < bytes.size(); i += 3) bytes[i] = 'Z';
         return bytes;
     }},
    // The third page holds the key index, which reading every row never visits.
    {"ScrambledKeyIndex",
     [](const std::string& healthy) {
         std::string bytes = healthy;
         // Starts at byte 8192, past the first two pages, so those stay readable and only a check
         // of the index can notice the damage.
         for (size_t i = 2 * 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
         return bytes;
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the type's namespace;
// failures then show the case's name instead of raw bytes.
void PrintTo(const DamageCase& damageCase, std::ostream* out) { *out << damageCase.name; }

class DamagedSettingsFileTest : public SettingsStoreTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedSettingsFileTest, IsMovedAsideForAFreshStore) {
    {
        SettingsStore store(file);
        // The store closes at the end of this block, so the file is complete before its bytes are
        // read and replaced.
        for (int i = 0; i < 50; ++i) store.setString(fmt::format("key{}", i), std::string(40, 'v'));
    }
    const std::string damaged = GetParam().damage(readBytes(file));
    writeBytes(file, damaged);
    // The first free number is 1, as this folder holds no earlier damaged file.
    const fs::path aside = fs::path(file.string() + ".damaged-1");

    LogCapture log;
    {
        SettingsStore store(file);
        EXPECT_FALSE(store.hasKey("key0"));
        store.setInt("coins", 3);
    }
    // Has to stop the test on failure, because `front` below needs a line to exist.
    ASSERT_EQ(log.count(LogLevel::Error), 1);
    const std::string& line = log.lines().front().text;
    EXPECT_NE(line.find(file.string()), std::string::npos);
    EXPECT_NE(line.find(aside.string()), std::string::npos);
    // The report must stay on one line, even if the underlying error text has several.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // The file set aside must match the damaged one byte for byte, so that nothing which might
    // still be recovered is lost.
    EXPECT_EQ(readBytes(aside), damaged);

    SettingsStore fresh(file);
    EXPECT_EQ(fresh.getInt("coins"), 3);
    // The replacement is a healthy file, so opening it again adds no second error.
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}

// GoogleTest accepts only letters, digits and underscores in these names, which is why the cases
// have names without spaces.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedSettingsFileTest, testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Ways the machine can refuse a healthy file; each runs in a child process it may restrict.
struct RefusalCase {
    const char* name;
    // Prepares the refusal inside the child; false when it cannot be set up there.
    bool (*refuse)(const fs::path& file);
};

// The child gives up root, which no file mode stops, so the mode alone decides.
bool withoutRoot(const fs::path& file) {
    if (getuid() != 0) return true;
    // Another user needs execute permission on each folder above the file to reach it; otherwise
    // the folders would refuse access before the file's mode is ever tested. The loop ends at the
    // root, which is its own parent.
    for (fs::path dir = file.parent_path(); dir != dir.parent_path(); dir = dir.parent_path()) {
        std::error_code ignored;
        fs::permissions(dir, fs::perms::others_exec, fs::perm_options::add, ignored);
    }
    constexpr uid_t kNobody = 65534;
    // The group has to go first: once the user is no longer root, changing the group is not
    // permitted.
    return setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

bool withMode(const fs::path& file, fs::perms mode) {
    // Set before root is given up, because afterwards the process no longer owns the file and
    // could not change its mode.
    fs::permissions(file, mode);
    return withoutRoot(file);
}

const RefusalCase kRefusalCases[] = {
    {"Unreadable", [](const fs::path& file) { return withMode(file, fs::perms::none); }},
    {"WriteOnly", [](const fs::path& file) { return withMode(file, fs::perms::owner_write | fs::perms::group_write |
                                                                       fs::perms::others_write); }},
    {"NoFileHandlesLeft",
     [](const fs::path&) {
         // If the highest open descriptor is 5, the limit becomes 6 and only 0 to 5 remain
         // allowed. The `dup` loop then fills the gaps among them, including the one left by the
         // directory listing itself, so the next open must fail.
         int highest = 0;
         for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
             highest = std::max(highest, std::stoi(entry.path().filename().string()));
         }
         const rlimit few{static_cast<rlim_t>(highest + 1), static_cast<rlim_t>(highest + 1)};
         if (setrlimit(RLIMIT_NOFILE, &few) != 0) return false;
         while (dup(STDERR_FILENO) >= 0) {} // take every descriptor still free below the limit
         return true;
     }},
};

void PrintTo(const RefusalCase& refusal, std::ostream* out) { *out << refusal.name; }

// The child's exit codes, so the parent can say which check failed.
enum ChildResult { kChildOk = 0, kChildSetupFailed = 10, kChildUsedTheFile, kChildLostInMemoryValue, kChildLogged };

class RefusedSettingsFileTest : public SettingsStoreTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedSettingsFileTest, StaysUntouchedWhileTheRunKeepsItsProgressInMemory) {
    {
        SettingsStore store(file);
        for (int i = 0; i < 300; ++i) store.setInt(fmt::format("key{}", i), i);
    }
    const std::string healthy = readBytes(file);

    // Giving up root and lowering a hard limit cannot be undone by the process that did it, so
    // this happens in a child and the parent stays able to inspect the file.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // `_exit` skips destructors and exit handlers. A normal return would let the child run the
        // fixture's clean-up and the rest of the test program on the parent's files.
        if (!GetParam().refuse(file)) _exit(kChildSetupFailed);
        LogCapture log;
        {
            SettingsStore store(file);
            if (!store.fileUnusable()) _exit(kChildUsedTheFile);
            store.setInt("coins", 77);
            store.flush();
            if (store.getInt("coins") != 77) _exit(kChildLostInMemoryValue);
        }
        // Read after the store is gone, so opening, setting, flushing and closing together may log
        // just one error. The count comes first, which makes sure that `front` has a line.
        const bool oneClearLine = log.count(LogLevel::Error) == 1 && log.contains(file.string()) &&
                                  log.lines().front().text.find("untouched") != std::string::npos;
        _exit(oneClearLine ? kChildOk : kChildLogged);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), kChildOk);

    // Gives the owner access again; with the modes set by the first two cases, a parent that is
    // not root could not read the file back.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readBytes(file), healthy);
    // A refused file is not a damaged one, so it must not have been moved aside.
    EXPECT_FALSE(fs::exists(file.string() + ".damaged-1"));
    SettingsStore reopened(file);
    EXPECT_FALSE(reopened.fileUnusable());
    EXPECT_EQ(reopened.getInt("key299", -1), 299);
    EXPECT_FALSE(reopened.hasKey("coins"));
}

INSTANTIATE_TEST_SUITE_P(Refusal, RefusedSettingsFileTest, testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, ADirectoryInPlaceOfTheFileIsLeftAlone) {
    // Creating the inner folder makes the settings path itself a directory, and one with content
    // that must survive.
    fs::create_directories(file / "inside");
    LogCapture log;
    {
        SettingsStore store(file);
        EXPECT_TRUE(store.fileUnusable());
        store.setInt("coins", 5);
        EXPECT_EQ(store.getInt("coins"), 5);
    }
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    EXPECT_FALSE(fs::exists(file.string() + ".damaged-1"));
}

TEST_F(SettingsStoreTest, ASecondDamagedFileDoesNotReplaceTheFirst) {
    // No store has run yet to create the profile folder, and the files below need it.
    fs::create_directories(file.parent_path());
    const fs::path first = fs::path(file.string() + ".damaged-1");
    writeBytes(first, "first damaged file");
    writeBytes(file, "second damaged file, not a database at all");

    { SettingsStore store(file); }
    // With number 1 taken, the new file must go to number 2, leaving the earlier one unchanged.
    EXPECT_EQ(readBytes(first), "first damaged file");
    EXPECT_EQ(readBytes(fs::path(file.string() + ".damaged-2")), "second damaged file, not a database at all");
}

// Sets or unsets an environment variable while it lives.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        // Copied into a string because the pointer from `getenv` may no longer be valid once the
        // variable is changed.
        if (const char* old = std::getenv(name)) saved_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (saved_) setenv(name_, saved_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(DataDirectory, FollowsOverrideThenXdgThenHome) {
    struct Case {
        const char* overrideDir;
        std::optional<std::string> xdgDataHome;
        std::optional<std::string> home;
        const char* expected;
    };
    // Each row drops one source and shows the next taking over. An empty or relative XDG path
    // counts as not set, so `relative/xdg` leads to the home folder; with no home either, the
    // result is a plain relative `hoverrace`.
    const Case cases[] = {
        {"/games/mine", "/xdg", "/home/p", "/games/mine"},
        {"", "/xdg", "/home/p", "/xdg/hoverrace"},
        {"", "", "/home/p", "/home/p/.local/share/hoverrace"},
        {"", "relative/xdg", "/home/p", "/home/p/.local/share/hoverrace"},
        {"", std::nullopt, "/home/p", "/home/p/.local/share/hoverrace"},
        {"", std::nullopt, std::nullopt, "hoverrace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Both variables are restored at the end of each round, so no row sees the settings of the
        // one before it.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(dataDirectory(c.overrideDir), fs::path(c.expected));
    }
}

} // namespace
} // namespace hr
