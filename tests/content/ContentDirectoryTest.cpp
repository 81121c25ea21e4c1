/*
 * Checks which content folder findContentDirectory picks, and the error text it gives when it
 * picks none. Each test builds a small tree under a scratch root, starts from the ContentSearch of
 * an installed program and changes the fields it is about. A named folder, by option or
 * environment, is final even when unusable; otherwise the lookup tries places around the binary,
 * and the source tree just for a binary inside the build folder.
 */
#include "content/ContentDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace hr {
namespace {
namespace fs = std::filesystem;

// A scratch tree where every place the lookup may look can be given a content folder or not.
struct ContentDirectoryTest : ::testing::Test {
    // mkdtemp overwrites the X's in place, so it needs a writable string; root keeps its own copy
    // of the resulting path.
    ContentDirectoryTest() {
        std::string pattern = (fs::temp_directory_path() / "hr-content-XXXXXX").string();
        root = mkdtemp(pattern.data());
    }
    ~ContentDirectoryTest() override {
        // Deleting entries needs write and search rights on the folder, so the owner gets them
        // back first.
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root);
    }

    // Creates the least that counts as content here, a data/catalogue.json that opens, and returns
    // its folder so a test can assign it straight to a search field.
    fs::path contentAt(const fs::path& relative) const {
        const fs::path dir = root / relative;
        fs::create_directories(dir / "data");
        std::ofstream(dir / "data" / "catalogue.json") << "{}";
        return dir;
    }

    // An installed program under root/usr, built in root/build from root/src.
    ContentSearch installed() const {
        // The leading empty paths leave the named folders unset. The share path is relative to the
        // binary's folder: root/usr/bin with ../share/hoverrace gives root/usr/share/hoverrace.
        return {{}, {}, root / "usr/bin/hoverrace", "../share/hoverrace", root / "build", root / "src/content"};
    }

    fs::path root;
};

TEST_F(ContentDirectoryTest, TakesTheFirstPlaceInTheLookupOrderThatHoldsContent) {
    struct Case {
        const char* binary; // relative to the root
        std::vector<const char*> folders; // content folders present, relative to the root
        const char* expected;
    };
    // In the first case three places hold content and the one beside the binary wins; in the
    // second the share folder beats the source tree; in the third the source tree is the one place
    // left for a binary in root/build.
    const std::vector<Case> cases{
        {"usr/bin/hoverrace", {"usr/bin/content", "usr/share/hoverrace", "src/content"}, "usr/bin/content"},
        {"build/bin/hoverrace", {"build/share/hoverrace", "src/content"}, "build/share/hoverrace"},
        {"build/hoverrace", {"src/content"}, "src/content"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binary);
        // Empties the tree, so that a folder from the previous case cannot be found in this one.
        for (const char* folder : {"usr", "build", "src"}) fs::remove_all(root / folder);
        for (const char* folder : c.folders) contentAt(folder);
        ContentSearch search = installed();
        search.binary = root / c.binary;
        const ContentChoice choice = findContentDirectory(search);
        EXPECT_EQ(choice.error, "");
        // Paths compare by their elements, so a result that still held the ".." of the share path
        // would not be equal.
        EXPECT_EQ(choice.dir, root / c.expected);
    }
}

TEST_F(ContentDirectoryTest, NamedFoldersComeFirstAndAreNeverPassedOver) {
    contentAt("usr/share/hoverrace");
    ContentSearch search = installed();
    search.environmentDir = contentAt("from-env");
    EXPECT_EQ(findContentDirectory(search).dir, root / "from-env");
    // environmentDir stays set, which shows that the option beats the environment.
    search.explicitDir = contentAt("from-option");
    EXPECT_EQ(findContentDirectory(search).dir, root / "from-option");

    // The environment folder and the share folder both still hold usable content, so an empty
    // result proves that a bad option is not passed over.
    search.explicitDir = root / "missing";
    const ContentChoice choice = findContentDirectory(search);
    EXPECT_TRUE(choice.dir.empty());
    EXPECT_EQ(choice.error, "content folder " + (root / "missing").string() + " (given by --content-dir) does not exist");
}

TEST_F(ContentDirectoryTest, AnInstalledProgramNeverFallsBackToTheSourceTree) {
    // The source tree holds the sole content, but the binary in root/usr/bin lies outside
    // root/build. The semicolon in the expected text closes the list of places after two, so the
    // source folder is not among them.
    contentAt("src/content");
    const ContentChoice choice = findContentDirectory(installed());
    EXPECT_TRUE(choice.dir.empty());
    EXPECT_NE(choice.error.find("no content folder found: looked in " + (root / "usr/bin/content").string() + ", " +
                                (root / "usr/share/hoverrace").string() + ";"),
              std::string::npos)
        << choice.error;
}

TEST_F(ContentDirectoryTest, UnusableNamedFoldersSayWhy) {
    fs::create_directories(root / "empty");
    std::ofstream(root / "file") << "not a folder";
    struct Case {
        fs::path dir;
        const char* problem;
    };
    const std::vector<Case> cases{
        {root / "empty", "holds no data/catalogue.json"},
        {root / "file", "is not a folder"},
    };
    for (const Case& c : cases) {
        ContentSearch search = installed();
        search.environmentDir = c.dir;
        const ContentChoice choice = findContentDirectory(search);
        EXPECT_EQ(choice.error,
                  "content folder " + c.dir.string() + " (given by HOVERRACE_CONTENT_DIR) " + c.problem);
    }
}

TEST_F(ContentDirectoryTest, AnUnreadableFolderIsAnErrorEvenWhenFoundByLooking) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const fs::path share = contentAt("usr/share/hoverrace");
    contentAt("src/content");
    // The file still exists but no longer opens, so the lookup has to stop at this place with an
    // error.
    fs::permissions(share / "data" / "catalogue.json", fs::perms::none);
    const ContentChoice choice = findContentDirectory(installed());
    EXPECT_TRUE(choice.dir.empty());
    EXPECT_EQ(choice.error, "content folder " + share.string() +
                                " (in the install prefix) cannot be read (data/catalogue.json does not open)");
}

TEST_F(ContentDirectoryTest, ARelativeFolderIsTakenFromTheWorkingFolder) {
    contentAt("work/game");
    const fs::path before = fs::current_path();
    // The working folder belongs to the whole process, so it is put back before the check. The
    // result is compared with a full path, as a relative one would change meaning by then.
    fs::current_path(root / "work");
    ContentSearch search = installed();
    search.explicitDir = "game";
    const ContentChoice choice = findContentDirectory(search);
    fs::current_path(before);
    EXPECT_EQ(choice.dir, root / "work/game");
}

} // namespace
} // namespace hr
