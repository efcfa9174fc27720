/*
 * Checks how number text and a transfer record become job settings. MakeTransferRecord fills a
 * record from one JobSettings, and CopyTransferRecord writes that record into another, where
 * number fields may be cut to fewer bits and file names are trimmed. The round-trip tests copy
 * into a fresh JobSettings, so a field that was not carried over shows up as its default instead
 * of the expected text.
 */
#include "winfront/transfer_record.h"

#include <gtest/gtest.h>

#include "winfront/number_edit.h"

namespace mivo {
namespace {

TEST(NumberEditValue, IsTheLow16BitsOfTheNumberOrZero) {
  // The value is the number modulo 65536: 99999 - 65536 = 34463, and -1 wraps to 65535. One
  // optional sign followed by digits is accepted; a leading blank, a second sign or a trailing
  // letter turns the whole text into 0.
  const std::pair<const char*, uint16_t> cases[] = {
      {"66", 66}, {"0", 0}, {"32767", 32767}, {"-1", 65535}, {"+7", 7},  {"99999", 34463},
      {"", 0},    {"-", 0}, {"1-2", 0},       {"12a", 0},    {" 12", 0}, {"--1", 0}};
  for (auto [text, value] : cases) EXPECT_EQ(NumberEditValue(text), value) << '"' << text << '"';
}

TEST(TransferRecord, CopiesIntoTheSettingsWithTheConversions) {
  JobSettings defaults;
  TransferRecord record = MakeTransferRecord(defaults);
  // These two settings keep the low eight bits, so 300 - 256 = 44 and 256 becomes 0, while
  // FirstPage keeps all 16 bits.
  record.LinesPerPage = 300;
  record.Columns = 256;
  record.FirstPage = 65535;
  record.FormFeed = 2;  // any state that is not 0 is on
  record.StandardHeader = 0;
  JobSettings settings;
  settings.HeaderFormat = 3;  // not in the dialog: left alone
  CopyTransferRecord(record, settings);
  EXPECT_EQ(settings.LinesPerPage, 44);
  EXPECT_EQ(settings.Columns, 0);
  EXPECT_EQ(settings.FirstPage, 65535);
  EXPECT_EQ(settings.LastPage, 32767);
  EXPECT_TRUE(settings.FormFeed);
  EXPECT_FALSE(settings.StandardHeader);
  EXPECT_EQ(settings.InputName, "") << "the default blank is no name";
  EXPECT_EQ(settings.OutputName, "PRN");
  EXPECT_EQ(settings.HeaderFormat, 3);
}

TEST(TransferRecord, TextsOfTheSettingsFileGoThroughWhole) {
  std::string longest;  // the settings file's longest text: 255 characters of 4 bytes
  for (std::size_t i = 0; i < MaxTextLength; ++i) longest += "\xF0\x9F\x98\x80";
  JobSettings settings;
  settings.InputName = std::string(41, 'n') + ".txt";  // 45 characters
  settings.OutputName = "caf\xC3\xA9-" + std::string(40, 'o');
  // The header is 255 * 4 = 1020 bytes and the footer 300, so a cut at 255 bytes in either
  // direction would fail the test.
  settings.HeaderText = longest;
  settings.FooterText = std::string(300, 'f');
  TransferRecord record = MakeTransferRecord(settings);
  JobSettings back;
  CopyTransferRecord(record, back);
  EXPECT_EQ(back.InputName, settings.InputName);
  EXPECT_EQ(back.OutputName, settings.OutputName);
  EXPECT_EQ(back.HeaderText, settings.HeaderText);
  EXPECT_EQ(back.FooterText, settings.FooterText);
}

TEST(TransferRecord, FileNamesLoseTheBlanksAroundThemAndTextsKeepThem) {
  // Tabs count as blanks at the ends, but the blank inside "a b.txt" stays, and a name of blanks
  // alone ends up empty.
  const std::pair<const char*, const char*> names[] = {{" gpl3.txt", "gpl3.txt"},
                                                       {"gpl3.txt  ", "gpl3.txt"},
                                                       {"\t a b.txt \t", "a b.txt"},
                                                       {" ", ""},
                                                       {"", ""},
                                                       {"out.lst", "out.lst"}};
  for (auto [typed, used] : names) {
    JobSettings settings;
    settings.InputName = typed;
    settings.OutputName = typed;
    settings.HeaderText = typed;
    JobSettings back;
    CopyTransferRecord(MakeTransferRecord(settings), back);
    EXPECT_EQ(back.InputName, used) << '"' << typed << '"';
    EXPECT_EQ(back.OutputName, used) << '"' << typed << '"';
    EXPECT_EQ(back.HeaderText, typed) << '"' << typed << '"';
  }
}

}  // namespace
}  // namespace mivo
