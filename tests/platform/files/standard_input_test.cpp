/*
 * Checks which names stand for standard input and that its text is read through a separate
 * descriptor. The second test puts a pipe in place of descriptor 0, so the real one is saved first
 * and put back at the end.
 */
#include "platform/files/standard_input.h"

#include "platform/files/text_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace mivo {
namespace {

TEST(StandardInput, NamedByADashOrTheConsole) {
  for (const char* name : {"-", "CON", "con", "Con:", "cOn"})
    EXPECT_TRUE(NamesStandardInput(name)) << name;
  for (const char* name :
       {"", "--", "-:", "./-", "CON::", "CONS", "CO", "con.txt", " CON", "/dev/stdin"})
    EXPECT_FALSE(NamesStandardInput(name)) << name;
}

TEST(StandardInput, IsReadThroughADescriptorOfItsOwn) {
  int saved = ::dup(STDIN_FILENO);
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  // Nine bytes fit into an empty pipe, so this returns before anyone reads.
  ASSERT_EQ(::write(pipeEnds[1], "one\r\ntwo\n", 9), 9);
  ::close(pipeEnds[1]);
  ::dup2(pipeEnds[0], STDIN_FILENO);
  ::close(pipeEnds[0]);
  EXPECT_EQ(StandardInputStateNow(), StandardInputState::Readable);
  {
    TextFile input;
    ASSERT_TRUE(input.OpenStandardInput());
    EXPECT_EQ(input.ReadLine(), "one");
    EXPECT_EQ(input.ReadLine(), "two");
    EXPECT_TRUE(input.AtEnd());
  }
  // Closing the text left standard input open.
  EXPECT_NE(::fcntl(STDIN_FILENO, F_GETFD), -1);
  ::dup2(saved, STDIN_FILENO);
  ::close(saved);
}

}  // namespace
}  // namespace mivo
