// The staging file beside a target: the target's permissions and owner, no file left when
// it is dropped or when a signal ends the program, a previous handler that still runs and
// an ignored signal that stays ignored.
#include "platform/files/staging_file.h"

#include "tests/support/read_file.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace mivo {
namespace {

namespace fs = std::filesystem;

class StagingFileTest : public ScratchFolderTest {
 protected:
  std::string At(const std::string& name) const { return (dir_ / name).string(); }
  std::unique_ptr<StagingFile> Stage(const std::string& name) const {
    WriteTarget target;
    EXPECT_FALSE(FindWriteTarget(At(name), target));
    std::error_code error;
    auto staging = StagingFile::Create(target, error);
    EXPECT_TRUE(staging) << error.message();
    return staging;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(StagingFileTest, TakesThePlaceOfTheFileWithItsModeAndOwner) {
  std::ofstream(At("out.pdf")) << "old";
  ::chmod(At("out.pdf").c_str(), 0600);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(At("out.pdf").c_str(), 65534, 65534), 0);
  }
  auto staging = Stage("out.pdf");
  ASSERT_TRUE(staging);
  ASSERT_EQ(::write(staging->Descriptor(), "new", 3), 3);
  EXPECT_EQ(ReadFile(At("out.pdf")), "old");  // until it is complete
  EXPECT_FALSE(staging->Commit());
  EXPECT_EQ(ReadFile(At("out.pdf")), "new");
  struct stat status;
  ASSERT_EQ(::stat(At("out.pdf").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  if (root) {
    EXPECT_EQ(status.st_uid, 65534u);
  }
  EXPECT_EQ(Names(), std::vector<std::string>{"out.pdf"});
}

TEST_F(StagingFileTest, ADroppedFileLeavesTheOldOneAndNoTrace) {
  std::ofstream(At("out.pdf")) << "old";
  {
    auto staging = Stage("out.pdf");
    ASSERT_TRUE(staging);
    ASSERT_EQ(::write(staging->Descriptor(), "half", 4), 4);
  }
  EXPECT_EQ(ReadFile(At("out.pdf")), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"out.pdf"});
}

// The program's own handler (the terminal's, say) runs after the file is gone, and the
// signal then ends the program.
TEST_F(StagingFileTest, ASignalRemovesTheFileThenEndsTheProgramAsBefore) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child works in this folder
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    const std::string mark = At("handler-ran");
    fs::remove(mark);
    auto stageUntilTheSignal = [&] {
      static std::string markName;
      markName = mark;
      ::signal(signal, [](int caught) {
        std::ofstream(markName) << caught;
        ::signal(caught, SIG_DFL);
        ::raise(caught);
      });
      auto staging = Stage("out.pdf");
      ::kill(::getpid(), signal);
      std::_Exit(0);
    };
    EXPECT_EXIT(stageUntilTheSignal(), testing::KilledBySignal(signal), "") << signal;
    EXPECT_EQ(ReadFile(mark), std::to_string(signal));
    fs::remove(mark);
    EXPECT_TRUE(Names().empty()) << Names().front();
  }
}

// Under nohup, say: the write goes on and completes.
TEST_F(StagingFileTest, AnIgnoredSignalStaysIgnored) {
  auto previous = ::signal(SIGHUP, SIG_IGN);
  auto staging = Stage("out.pdf");
  ASSERT_TRUE(staging);
  ::kill(::getpid(), SIGHUP);
  ASSERT_EQ(::write(staging->Descriptor(), "new", 3), 3);
  EXPECT_FALSE(staging->Commit());
  ::signal(SIGHUP, previous);
  EXPECT_EQ(ReadFile(At("out.pdf")), "new");
}

}  // namespace
}  // namespace mivo
