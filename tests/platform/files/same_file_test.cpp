/*
 * Builds a small folder with two files, a symbolic link and a hard link, and checks that SameFile
 * and the identities behind it tell files apart by what a path leads to and not by how it is
 * spelled.
 */
#include "platform/files/same_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace mivo {
namespace {

namespace fs = std::filesystem;

TEST(SameFile, NamesAndDescriptorsCompareByDeviceAndInode) {
  fs::path dir = fs::temp_directory_path() / ("mivo-same-" + std::to_string(::getpid()));
  fs::create_directories(dir / "sub");
  std::ofstream(dir / "a") << "a";
  std::ofstream(dir / "b") << "b";
  fs::create_symlink("a", dir / "link");
  fs::create_hard_link(dir / "a", dir / "hard");
  const std::string a = (dir / "a").string();
  // The detour through "sub", the symbolic link and the hard link all end at the inode of "a". A
  // missing file and an empty name match nothing.
  const struct {
    std::string other;
    bool same;
  } cases[] = {
      {a, true},
      {(dir / "sub" / ".." / "a").string(), true},
      {(dir / "link").string(), true},
      {(dir / "hard").string(), true},
      {(dir / "b").string(), false},
      {(dir / "missing").string(), false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SameFile(a, c.other), c.same) << c.other;

  int fd = ::open(a.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // An open descriptor and a link's name must give equal identities, so the two can be compared.
  EXPECT_EQ(IdentityOfDescriptor(fd), IdentityOf((dir / "link").string()));
  ::close(fd);
  // A character device is never the same file: it is read and written without loss.
  EXPECT_FALSE(SameFile("/dev/null", "/dev/null"));
  fd = ::open("/dev/null", O_RDONLY);
  EXPECT_EQ(IdentityOfDescriptor(fd), std::nullopt);
  ::close(fd);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace mivo
