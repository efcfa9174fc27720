/*
 * Makes private folders under different values of TMPDIR and checks their place, name, mode and
 * removal. The tests change the environment of the whole process, so the fixture saves TMPDIR
 * before each one and restores it afterwards. Folders made under the fixture's base folder go away
 * with it, while those made in /tmp are removed by the test itself.
 */
#include "platform/files/private_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace mivo {
namespace {

class PrivateFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tmpdir = std::getenv("TMPDIR");
    if (tmpdir) saved_ = tmpdir;
    // Kept apart from the value, so that an unset variable is unset again and not left empty.
    had_ = tmpdir != nullptr;
    // Found before a test changes TMPDIR, which temp_directory_path reads.
    base_ = fs::temp_directory_path() / ("private_folder_test." + std::to_string(::getpid()));
    fs::create_directories(base_);
  }
  void TearDown() override {
    if (had_)
      ::setenv("TMPDIR", saved_.c_str(), 1);
    else
      ::unsetenv("TMPDIR");
    fs::remove_all(base_);
  }
  fs::path base_;

 private:
  std::string saved_;
  bool had_ = false;
};

TEST_F(PrivateFolderTest, IsNewInTmpdirAndOnlyForThisUser) {
  ::setenv("TMPDIR", base_.c_str(), 1);
  std::string first = MakePrivateFolder("mivo-cmd");
  std::string second = MakePrivateFolder("mivo-cmd");
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(fs::path(first).parent_path(), base_);
  EXPECT_EQ(fs::path(first).filename().string().substr(0, 9), "mivo-cmd.");
  struct stat info {};
  ASSERT_EQ(::stat(first.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(PrivateFolderTest, WithoutTmpdirInTmpAndNoneWhereNoneCanBeMade) {
  // The cast gives both elements one type, without which the list's type could not be deduced.
  for (const char* value : {"", static_cast<const char*>(nullptr)}) {
    if (value)
      ::setenv("TMPDIR", value, 1);
    else
      ::unsetenv("TMPDIR");
    std::string folder = MakePrivateFolder("mivo-test");
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(fs::path(folder).parent_path(), "/tmp");
    RemoveEmptyFolder(folder);
    EXPECT_FALSE(fs::exists(folder));
  }
  ::setenv("TMPDIR", (base_ / "missing").c_str(), 1);
  // A TMPDIR that is set but missing gives an empty name, with no fallback to /tmp.
  EXPECT_EQ(MakePrivateFolder("mivo-cmd"), "");
}

TEST_F(PrivateFolderTest, OnlyAnEmptyFolderIsRemoved) {
  ::setenv("TMPDIR", base_.c_str(), 1);
  std::string folder = MakePrivateFolder("mivo-cmd");
  std::ofstream(folder + "/left") << "x";
  RemoveEmptyFolder(folder);
  EXPECT_TRUE(fs::exists(folder + "/left"));
  fs::remove(folder + "/left");
  RemoveEmptyFolder(folder);
  EXPECT_FALSE(fs::exists(folder));
}

}  // namespace
}  // namespace mivo
