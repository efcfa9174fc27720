// The temporary folder of a test: made fresh for each test and removed after it, with
// owner permissions given back first so that a test may take them away. A test that works
// in the current folder (as the programs do) runs inside it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace mivo {

class ScratchFolderTest : public ::testing::Test {
 protected:
  enum class Enter { No, Yes };
  explicit ScratchFolderTest(Enter enter = Enter::No) : enter_(enter) {}

  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "mivo-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    if (enter_ == Enter::Yes) {
      previous_ = std::filesystem::current_path();
      std::filesystem::current_path(dir_);
    }
  }
  void TearDown() override {
    if (enter_ == Enter::Yes) std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(dir_, ignored);
  }

  std::filesystem::path dir_;

 private:
  const Enter enter_;
  std::filesystem::path previous_;
};

}  // namespace mivo
