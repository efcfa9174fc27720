// The outputs that need no spooler: files, CON, NUL, and the printer when no spooler is there.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "pages/open_output.h"
#include "tests/support/read_file.h"
#include "tests/support/scratch_folder.h"

namespace mivo {
namespace {

namespace fs = std::filesystem;

// Every byte value, so that nothing on the way may translate or drop any of them.
std::string AllBytes() {
  std::string bytes;
  // The counter is an int because an eight-bit char cannot hold 256 and would never end the loop.
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes;
}

// The tests open files by relative names and then look in dir_, which works only while the scratch
// folder is the current one; Enter::Yes asks the base class for that.
class OpenOutputTest : public ScratchFolderTest {
 protected:
  OpenOutputTest() : ScratchFolderTest(Enter::Yes) {}
};

TEST_F(OpenOutputTest, OtherNamesAreFilesThatHoldEveryByte) {
  // PRN and CON with an extension, and LPT4, count as plain files here, while the tests below take
  // PRN, lpt1:, CON and con: as devices.
  for (const char* name : {"out.lst", "LPT4", "PRN.txt", "con.lst"}) {
    auto out = OpenOutput({name, "report.txt"});
    out->Write(AllBytes());
    out->Write("\r\n\f");
    out->Finish();
    EXPECT_EQ(ReadFile(name), AllBytes() + "\r\n\f") << name;
  }
}

TEST_F(OpenOutputTest, AnAbandonedFileKeepsWhatWasWritten) {
  {
    // Leaving the block destroys the output without Finish, and the file is read only after that.
    auto out = OpenOutput({"out.lst", "report.txt"});
    out->Write("page one\r\n\f");
  }
  EXPECT_EQ(ReadFile("out.lst"), "page one\r\n\f");
}

TEST_F(OpenOutputTest, AFileThatCannotBeCreatedIsNamedInTheError) {
  try {
    OpenOutput({"no-such-folder/out.lst", "report.txt"});
    FAIL() << "no error";
  } catch (const OutputError& error) {
    EXPECT_EQ(error.Failed, OutputFailure::Created);
    EXPECT_EQ(error.Name, "no-such-folder/out.lst");
    EXPECT_EQ(error.Reason, "No such file or directory");
  }
}

TEST_F(OpenOutputTest, NulDropsEveryByteAndCreatesNoFile) {
  for (const char* name : {"NUL", "nul:"}) {
    auto out = OpenOutput({name, "report.txt"});
    out->Write(AllBytes());
    out->Finish();
  }
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(OpenOutputTest, ConWritesEveryByteToStandardOutputInOrder) {
  std::ostringstream captured;
  // The old buffer has to go back before captured is destroyed, or std::cout would keep pointing
  // at a dead object.
  std::streambuf* previous = std::cout.rdbuf(captured.rdbuf());
  std::cout << "summary\n";
  auto out = OpenOutput({"con:", "report.txt"});
  out->Write(AllBytes());
  // This goes straight to std::cout between two writes, so an output that held its bytes back
  // until Finish would put the message ahead of them and fail the comparison.
  std::cout << "|message|";
  out->Write("\f");
  out->Finish();
  std::cout.rdbuf(previous);
  EXPECT_EQ(captured.str(), "summary\n" + AllBytes() + "|message|\f");
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(OpenOutputTest, ConThatCannotBeWrittenIsAnError) {
  std::streambuf* previous = std::cout.rdbuf(nullptr);  // a stream without a buffer fails
  // The stream is already bad when the output is opened, yet opening has to succeed: the error is
  // expected from the write.
  auto out = OpenOutput({"CON", "report.txt"});
  EXPECT_THROW(out->Write("x"), OutputError);
  std::cout.rdbuf(previous);
  std::cout.clear();
}

TEST_F(OpenOutputTest, WithoutASpoolerThePrinterFailsAtOnceWithAClearMessage) {
  const std::string socket = (dir_ / "no-spooler.sock").string();
  cupsSetServer(socket.c_str());
  for (const char* name : {"PRN", "lpt1:"}) {
    try {
      OpenOutput({name, "report.txt"});
      // ADD_FAILURE lets the loop go on, where FAIL would return at once and leave CUPS pointed at
      // the dead socket.
      ADD_FAILURE() << "no error for " << name;
    } catch (const OutputError& error) {
      EXPECT_EQ(error.Failed, OutputFailure::Printed);
      EXPECT_EQ(error.Name, name);
      EXPECT_NE(error.Reason.find("no print spooler answers at " + socket), std::string::npos)
          << error.Reason;
      EXPECT_NE(error.Reason.find("file"), std::string::npos) << error.Reason;
    }
  }
  cupsSetServer(nullptr);
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(OpenOutputTest, AnEmptyNameIsAnError) {
  EXPECT_THROW(OpenOutput({"", "report.txt"}), OutputError);
}

}  // namespace
}  // namespace mivo
