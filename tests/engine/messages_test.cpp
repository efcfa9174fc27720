/*
 * Checks two views of the same message: the whole text from Bytes, and the pieces marked Foreign,
 * which hold what came from outside, such as file names, printer strings and system error texts.
 * ForeignPieces collects the second view in order of appearance, so a check fails when outside
 * text is merged with fixed wording, split or moved. The option summary is checked first, then a
 * table of error messages.
 */
#include "engine/messages.h"

#include <gtest/gtest.h>

#include "engine/option_summary.h"

namespace mivo {
namespace {

// The texts that come from outside, pieces of their own in the order they are said.
std::vector<std::string> ForeignPieces(const Message& message) {
  std::vector<std::string> pieces;
  for (const Message::Piece& piece : message.Pieces())
    if (piece.Foreign) pieces.push_back(piece.Text);
  return pieces;
}

TEST(Messages, KeepEveryOutsideTextAPieceOfItsOwn) {
  JobSettings s;
  // The literal is split because a hex escape takes in every hex digit that follows it, and E is
  // one.
  s.SetupString =
      "\x1b"
      "E";
  s.InputName = "caf\xc3\xa9.txt";
  s.OutputName = "o.lst";
  const Message summary = OptionSummary(s);
  EXPECT_EQ(ForeignPieces(summary),
            (std::vector<std::string>{"\xfb",
                                      "\x1b"
                                      "E",
                                      "caf\xc3\xa9.txt", "o.lst", "mivo.prt"}));
  EXPECT_EQ(summary.Bytes().substr(summary.Bytes().find(" /EP")),
            " /EP\xfb /SU\x1b"
            "E\n"
            "Input : caf\xc3\xa9.txt Output : o.lst Print-def : mivo.prt\n");

  // An output with an empty name is described in fixed words, so that case expects no foreign
  // piece. The escape sequence in the first case must come through unchanged, as one piece.
  const struct {
    Message Said;
    std::string Bytes;
    std::vector<std::string> Foreign;
  } cases[] = {
      {InputNotOpenedMessage("\x1b]2;x\a", false),
       "Error opening \x1b]2;x\a ... Skipped\n",
       {"\x1b]2;x\a"}},
      {OutputFailedMessage({OutputFailure::Written, "out.lst", "No space left on device"}),
       "MIVO Error - output out.lst cannot be written: No space left on device",
       {"out.lst", "No space left on device"}},
      {OutputFailedMessage({OutputFailure::Created, "", ""}),
       "MIVO Error - output with an empty name cannot be created",
       {}},
      {OutputRefusedMessage("o.opt", {OutputRefusal::Kind::IsOptionFile, "my.opt"}),
       "MIVO Error - output o.opt is the option file my.opt: it would be overwritten",
       {"o.opt", "my.opt"}},
      {SourceDateEpochMessage({"253402300800"}),
       "MIVO Error - SOURCE_DATE_EPOCH=253402300800 is not a whole number of seconds that can "
       "be made a date",
       {"253402300800"}},
      {SettingsNotSavedMessage("mivof.cfg", std::make_error_code(std::errc::permission_denied)),
       "Settings not saved. The settings could not be saved in mivof.cfg: Permission denied",
       {"mivof.cfg", "Permission denied"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.Said.Bytes(), c.Bytes);
    EXPECT_EQ(ForeignPieces(c.Said), c.Foreign) << c.Bytes;
  }
}

}  // namespace
}  // namespace mivo
