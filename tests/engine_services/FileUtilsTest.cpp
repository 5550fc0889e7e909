/*
 * Exercises file lookup and file writing on a real disk: a relative name is tried in the search
 * paths, then in the resource root, then in the fallback folders. The fixture saves the root and
 * the search paths, points the shared object at a fresh temporary folder and restores both
 * afterwards. Lookup tests put files in place through a plain stream, so the code under test reads
 * bytes it did not write itself.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/files/FileUtils.h"
#include "support/TempDir.h"

namespace {

using engine::FileUtils;

// The parent folder must exist: a stream creates no folders, and a failed open passes silently
// here. Binary mode keeps line ends as given.
void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// FileUtils is one process-wide object: each test gives it its own folders and puts them back.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot_ = files()->getDefaultResourceRootPath();
        savedSearchPaths_ = files()->getSearchPaths();
        files()->setDefaultResourceRootPath(resources_.path());
        // With no search paths, a relative name resolves directly under the temporary root.
        files()->setSearchPaths({});
    }
    void TearDown() override {
        files()->setDefaultResourceRootPath(savedRoot_);
        files()->setSearchPaths(savedSearchPaths_);
    }
    static FileUtils* files() { return FileUtils::getInstance(); }

    // Destroyed after TearDown has run, when the shared root no longer points here.
    testsupport::TempDir resources_;

private:
    std::string savedRoot_;
    std::vector<std::string> savedSearchPaths_;
};

TEST_F(FileUtilsTest, SearchPathsComeBeforeTheResourceRootInOrder) {
    files()->createDirectory(resources_.file("cross"));
    files()->createDirectory(resources_.file("hd/fonts"));
    writeFile(resources_.file("a.txt"), "root");
    writeFile(resources_.file("cross/a.txt"), "cross");
    writeFile(resources_.file("hd/fonts/b.ttf"), "font");

    EXPECT_EQ(files()->getStringFromFile("a.txt"), "root");

    files()->setSearchPaths({"cross"});
    // A relative entry gains a trailing slash but stays relative in the list; the root goes in
    // front at lookup, giving root + "cross/" + "a.txt".
    EXPECT_EQ(files()->getSearchPaths(), std::vector<std::string>{"cross/"});
    EXPECT_EQ(files()->fullPathForFilename("a.txt"), resources_.file("cross/a.txt"));
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "cross");

    files()->addSearchPath(resources_.file("hd"), true);  // absolute, first
    EXPECT_EQ(files()->fullPathForFilename("fonts/b.ttf"), resources_.file("hd/fonts/b.ttf"));
    EXPECT_TRUE(files()->isFileExist("fonts/b.ttf"));

    files()->setSearchPaths({"cross"});  // replaces, the "hd" entry is gone
    EXPECT_FALSE(files()->isFileExist("fonts/b.ttf"));
}

TEST_F(FileUtilsTest, FallbackFoldersComeAfterTheResourceRootAndOutliveNewSearchPaths) {
    testsupport::TempDir standIns;
    writeFile(standIns.file("a.txt"), "stand-in");
    writeFile(standIns.file("only-here.txt"), "stand-in");
    writeFile(resources_.file("a.txt"), "root");
    files()->addFallbackSearchPath(standIns.path());
    // Adding the same folder again must leave one entry, as the size check at the end shows.
    files()->addFallbackSearchPath(standIns.path());
    // Replaces the search paths after the fallbacks were added, to show that the two lists are
    // separate.
    files()->setSearchPaths({"cross"});
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "root");
    EXPECT_EQ(files()->fullPathForFilename("only-here.txt"), standIns.file("only-here.txt"));
    EXPECT_EQ(files()->getFallbackSearchPaths().size(), 1u);
}

TEST_F(FileUtilsTest, MissingFilesGiveEmptyResults) {
    EXPECT_EQ(files()->fullPathForFilename("nothing.txt"), "");
    // An empty name must not resolve to the root folder itself.
    EXPECT_EQ(files()->fullPathForFilename(""), "");
    EXPECT_FALSE(files()->isFileExist("nothing.txt"));
    EXPECT_EQ(files()->getStringFromFile("nothing.txt"), "");
    EXPECT_TRUE(files()->getDataFromFile("nothing.txt").empty());
    files()->createDirectory(resources_.file("folder.png"));
    EXPECT_FALSE(files()->isFileExist("folder.png")) << "a folder is not a file";
}

TEST_F(FileUtilsTest, BinaryDataRoundTripsThroughAtomicWrites) {
    // The zeros at both ends catch code that treats data as a C string; the line ends catch
    // text-mode conversion.
    const std::vector<unsigned char> bytes = {0, 1, 2, 255, '\n', '\r', 0};
    const std::string path = resources_.file("blob.bin");
    ASSERT_TRUE(files()->writeDataToFile(bytes, path));
    EXPECT_EQ(files()->getDataFromFile(path), bytes);
    ASSERT_TRUE(files()->writeStringToFile("shorter", path));
    EXPECT_EQ(files()->getStringFromFile("blob.bin"), "shorter");
    // Writing does not create missing parent folders, it fails.
    EXPECT_FALSE(files()->writeStringToFile("x", resources_.file("no/such/folder/file")));
}

TEST_F(FileUtilsTest, DirectoriesAreCreatedWithParentsAndRemovedWithContent) {
    const std::string deep = resources_.file("j53_ava/a/b");
    EXPECT_FALSE(files()->isDirectoryExist(deep));
    ASSERT_TRUE(files()->createDirectory(deep));
    EXPECT_TRUE(files()->isDirectoryExist(deep));
    writeFile(deep + "/x.png", "x");
    ASSERT_TRUE(files()->removeDirectory(resources_.file("j53_ava")));
    EXPECT_FALSE(files()->isDirectoryExist(resources_.file("j53_ava")));
    // Removing a folder that does not exist counts as success, so callers need not check first.
    EXPECT_TRUE(files()->removeDirectory(resources_.file("never-made")));
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndEndsWithSlash) {
    // Neither "data" nor "tolvarek" exists yet, and the path is given without its final slash; the
    // setter takes care of both.
    files()->setWritablePath(resources_.file("data/tolvarek"));
    EXPECT_EQ(files()->getWritablePath(), resources_.file("data/tolvarek/"));
    EXPECT_TRUE(files()->isDirectoryExist(resources_.file("data/tolvarek")));
}

}  // namespace
