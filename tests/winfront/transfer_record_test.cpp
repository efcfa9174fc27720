#include "winfront/transfer_record.h"

#include <gtest/gtest.h>

#include "winfront/number_edit.h"

namespace mivo {
namespace {

TEST(NumberEditValue, IsTheLow16BitsOfTheNumberOrZero) {
  const std::pair<const char*, uint16_t> cases[] = {
      {"66", 66}, {"0", 0}, {"32767", 32767}, {"-1", 65535}, {"+7", 7},  {"99999", 34463},
      {"", 0},    {"-", 0}, {"1-2", 0},       {"12a", 0},    {" 12", 0}, {"--1", 0}};
  for (auto [text, value] : cases) EXPECT_EQ(NumberEditValue(text), value) << '"' << text << '"';
}

TEST(TransferRecord, CopiesIntoTheSettingsWithTheConversions) {
  JobSettings defaults;
  TransferRecord record = MakeTransferRecord(defaults);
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
  EXPECT_EQ(settings.InputName, " ");
  EXPECT_EQ(settings.OutputName, "PRN");
  EXPECT_EQ(settings.HeaderFormat, 3);
}

TEST(TransferRecord, TextsAreCutTo40BytesWithoutSplittingACharacter) {
  JobSettings settings;
  settings.HeaderText = std::string(300, 'h');
  settings.FooterText = std::string(39, 'f') +
                        "\xC3\xA9"
                        "after";  // é across byte 40
  TransferRecord record = MakeTransferRecord(settings);
  JobSettings back;
  CopyTransferRecord(record, back);
  EXPECT_EQ(back.HeaderText, std::string(40, 'h'));
  EXPECT_EQ(back.FooterText, std::string(39, 'f'));
}

}  // namespace
}  // namespace mivo
