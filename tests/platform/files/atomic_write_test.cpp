/*
 * Writes files through WriteFileAtomically in a scratch folder, then checks content, permissions
 * and the names left behind. The fixture adds a subfolder "conf", so that a link in one folder can
 * lead to a file in the other and a temporary left in either is seen. Single tests cover new and
 * replaced files and a link to a missing one. Two tables, of links and of failures, each run one
 * test body per row: the row's function sets up the folder, the names are noted, the write is made
 * and the names are compared again.
 */
#include "platform/files/atomic_write.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace mivo {
namespace {

namespace fs = std::filesystem;

class AtomicWriteTest : public ScratchFolderTest {
 protected:
  // The base class goes first, because dir_ is used right after it.
  void SetUp() override {
    ScratchFolderTest::SetUp();
    fs::create_directory(dir_ / "conf");
  }

  std::string At(const std::string& name) const { return (dir_ / name).string(); }
  void Write(const std::string& name, const std::string& content) const {
    // The stream is a temporary, closed at the end of the statement, so the content is written out
    // before the test goes on.
    std::ofstream(At(name), std::ios::binary) << content;
  }
  // The file's content; empty when there is no regular file of that name.
  std::string Read(const std::string& name) const {
    // With an error code, a path that cannot be resolved, such as a loop of links, gives false
    // instead of an exception, and the result is empty.
    std::error_code error;
    if (!fs::is_regular_file(At(name), error)) return {};
    std::ifstream in(At(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::perms Permissions(const std::string& name) const {
    return fs::status(At(name)).permissions() & fs::perms::mask;
  }
  // Every name in the two folders, so that a temporary left behind shows.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const fs::path& folder : {dir_, dir_ / "conf"}) {
      for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().lexically_relative(dir_).string());
    }
    // Folder iteration has no set order, and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(AtomicWriteTest, NewFileGetsTheUsualPermissions) {
  // With this mask a usual new file gets 0666 & ~027 = 0640, the mode expected below. The mask
  // belongs to the whole process, so it is put back before any check.
  mode_t old = ::umask(027);
  std::error_code error = WriteFileAtomically(At("new.cfg"), "content\r\n");
  ::umask(old);
  EXPECT_FALSE(error) << error.message();
  EXPECT_EQ(Read("new.cfg"), "content\r\n");
  EXPECT_EQ(Permissions("new.cfg"),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Names(), (std::vector<std::string>{"conf", "new.cfg"}));
}

TEST_F(AtomicWriteTest, ReplacedFileKeepsItsPermissions) {
  // Longer than the new content, so a tail left by writing over it in place would show.
  Write("old.cfg", "a longer old content\r\n");
  // Mode 0604 is one that a new file would not get under a common umask such as 022, which gives
  // 0644, so it must come from the old file.
  const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read;
  fs::permissions(At("old.cfg"), mode);
  EXPECT_FALSE(WriteFileAtomically(At("old.cfg"), "new\r\n"));
  EXPECT_EQ(Read("old.cfg"), "new\r\n");
  EXPECT_EQ(Permissions("old.cfg"), mode);
}

struct LinkCase {
  const char* Name;
  std::function<void(const fs::path& dir)> Make;  // makes "link" lead to "conf/real.cfg"
};

const LinkCase LinkCases[] = {
    {"Relative", [](const fs::path& d) { fs::create_symlink("conf/real.cfg", d / "link"); }},
    {"Absolute", [](const fs::path& d) { fs::create_symlink(d / "conf/real.cfg", d / "link"); }},
    {"ChainOfTwo",
     [](const fs::path& d) {
       // A relative link is resolved from the folder it stands in, so "real.cfg" here means
       // conf/real.cfg.
       fs::create_symlink("real.cfg", d / "conf/second");
       fs::create_symlink("conf/second", d / "link");
     }},
};

// GoogleTest finds this by argument type and shows the name in place of the object's raw bytes.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.Name; }

class AtomicWriteThroughLinks : public AtomicWriteTest,
                                public testing::WithParamInterface<LinkCase> {};

TEST_P(AtomicWriteThroughLinks, ReplacesTheTargetInItsFolderAndKeepsTheLink) {
  Write("conf/real.cfg", "stale\r\n");
  fs::permissions(At("conf/real.cfg"), fs::perms::owner_read | fs::perms::owner_write);
  GetParam().Make(dir_);
  // Taken after the link is made, so the only change it can reveal is one made by the write.
  std::vector<std::string> before = Names();
  std::error_code error = WriteFileAtomically(At("link"), "fresh\r\n");
  EXPECT_FALSE(error) << error.message();
  EXPECT_TRUE(fs::is_symlink(At("link")));
  EXPECT_EQ(Read("conf/real.cfg"), "fresh\r\n");
  EXPECT_EQ(Permissions("conf/real.cfg"), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Names(), before);
}

// The row's name becomes part of the test's name, so it must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Table, AtomicWriteThroughLinks, testing::ValuesIn(LinkCases),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(AtomicWriteTest, LinkToAMissingFileMakesThatFile) {
  fs::create_symlink("conf/real.cfg", dir_ / "link");
  EXPECT_FALSE(WriteFileAtomically(At("link"), "made\r\n"));
  EXPECT_TRUE(fs::is_symlink(At("link")));
  EXPECT_EQ(Read("conf/real.cfg"), "made\r\n");
}

struct FailureCase {
  const char* Name;
  std::function<void(const fs::path& dir)> Make;  // sets up what stands at "target"
  std::errc Expected;
};

// Replacing a file by a rename needs write permission on its folder, not on the file, so the two
// read-only rows pass only if the file's own permissions are respected. In the last row the link's
// folder exists but the target's does not, and it is not created.
const FailureCase FailureCases[] = {
    {"ReadOnlyFile",
     [](const fs::path& d) {
       std::ofstream(d / "target") << "kept\r\n";
       fs::permissions(d / "target", fs::perms::owner_read | fs::perms::group_read);
     },
     std::errc::permission_denied},
    {"LinkToReadOnlyFile",
     [](const fs::path& d) {
       std::ofstream(d / "conf/real.cfg") << "kept\r\n";
       fs::permissions(d / "conf/real.cfg", fs::perms::owner_read);
       fs::create_symlink("conf/real.cfg", d / "target");
     },
     std::errc::permission_denied},
    {"LoopOfLinks",
     [](const fs::path& d) {
       fs::create_symlink("other", d / "target");
       fs::create_symlink("target", d / "other");
     },
     std::errc::too_many_symbolic_link_levels},
    {"FolderInPlace", [](const fs::path& d) { fs::create_directories(d / "target" / "inside"); },
     std::errc::is_a_directory},
    {"MissingFolder",
     [](const fs::path& d) { fs::create_symlink("missing/real.cfg", d / "target"); },
     std::errc::no_such_file_or_directory},
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.Name; }

class AtomicWriteFailures : public AtomicWriteTest,
                            public testing::WithParamInterface<FailureCase> {};

TEST_P(AtomicWriteFailures, ReportsWhyAndChangesNothing) {
  GetParam().Make(dir_);
  std::vector<std::string> before = Names();
  // Empty for the loop, the folder and the dangling link, where the later comparison only shows
  // that no readable file has appeared.
  std::string kept = Read("target");
  std::error_code error = WriteFileAtomically(At("target"), "new content\r\n");
  // Error codes are equal only if their categories are too, so the function must report in the
  // generic category, not just with the same number.
  EXPECT_EQ(error, std::make_error_code(GetParam().Expected)) << error.message();
  EXPECT_EQ(Names(), before);
  EXPECT_EQ(Read("target"), kept);
}

INSTANTIATE_TEST_SUITE_P(Table, AtomicWriteFailures, testing::ValuesIn(FailureCases),
                         [](const auto& test) { return std::string(test.param.Name); });

}  // namespace
}  // namespace mivo
