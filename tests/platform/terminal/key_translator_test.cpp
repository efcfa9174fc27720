/*
 * These tests pin down how terminal input becomes the character and scan code pairs of a PC
 * console keyboard. Input arrives in several forms, and there is a test for each: curses key
 * codes, plain characters, typed Unicode characters, characters with Alt, and raw escape sequences
 * of modified keys. The expected values are literal, so a changed table entry fails here. Input
 * without a console key must give an empty optional instead of a made-up key.
 */
#include "platform/terminal/key_translator.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <map>

namespace mivo {
namespace {

// A zero character tells the reader that the key has just a scan code, so 0x3B here means F1 and
// not a semicolon.
ConsoleKey Ext(uint8_t scan) { return ConsoleKey{0, scan}; }

TEST(TranslateCursesKey, GivesTheScanCodesOfTheConsole) {
  struct Case {
    int Code;
    ConsoleKey Key;
  } cases[] = {
      // clang-format off
      {KEY_F(1), Ext(0x3B)},   {KEY_F(10), Ext(0x44)},  {KEY_F(11), Ext(0x85)},
      {KEY_F(12), Ext(0x86)},  {KEY_F(13), Ext(0x54)},  {KEY_F(21), Ext(0x5C)},  // Shift-F9
      {KEY_F(22), Ext(0x5D)},  {KEY_F(25), Ext(0x5E)},  {KEY_F(34), Ext(0x67)},  // Ctrl-F10
      {KEY_F(49), Ext(0x68)},  {KEY_F(58), Ext(0x71)},  {KEY_F(60), Ext(0x8C)},  // Alt-F12
      {KEY_UP, Ext(0x48)},     {KEY_DOWN, Ext(0x50)},   {KEY_LEFT, Ext(0x4B)},
      {KEY_RIGHT, Ext(0x4D)},  {KEY_HOME, Ext(0x47)},   {KEY_END, Ext(0x4F)},
      {KEY_PPAGE, Ext(0x49)},  {KEY_NPAGE, Ext(0x51)},  {KEY_IC, Ext(0x52)},
      {KEY_DC, Ext(0x53)},     {KEY_BTAB, Ext(0x0F)},   {KEY_BACKSPACE, ConsoleKey{8, 0}},
      {KEY_ENTER, ConsoleKey{13, 0}},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::optional<ConsoleKey> key = TranslateCursesKey(c.Code);
    // The assertion comes before the dereference, because reading an empty optional is undefined.
    ASSERT_TRUE(key) << c.Code;
    EXPECT_EQ(*key, c.Key) << c.Code;
  }
  EXPECT_FALSE(TranslateCursesKey(KEY_MOUSE));
  // Function keys come in groups of twelve: plain, Shift, Ctrl, Ctrl-Shift and Alt. Five groups
  // end at 60, so 61 has no console key.
  EXPECT_FALSE(TranslateCursesKey(KEY_F(61)));
}

TEST(TranslateCharacter, MapsTheTerminalsBackspaceAndLineFeed) {
  EXPECT_EQ(TranslateCharacter(127), (ConsoleKey{8, 0}));
  EXPECT_EQ(TranslateCharacter(10), (ConsoleKey{13, 0}));
  EXPECT_EQ(TranslateCharacter(13), (ConsoleKey{13, 0}));
  EXPECT_EQ(TranslateCharacter('a'), (ConsoleKey{'a', 0}));
  EXPECT_EQ(TranslateCharacter(0x82), (ConsoleKey{0x82, 0}));  // é in code page 437
  EXPECT_EQ(TranslateCharacter(3), (ConsoleKey{0, 0x2D}));     // Ctrl-C reads as Alt-X
}

// A character whose code page cell is a control code must give nothing, since that byte would act
// as a key: the heart is cell 3, which TranslateCharacter reads as Alt-X.
TEST(TypedCell, CharactersWithACellThatIsNoKey) {
  const struct {
    char32_t Typed;
    std::optional<uint8_t> Cell;
  } cases[] = {
      {U'é', 0x82},         {U'Ç', 0x80},         {U'½', 0xAB},         {U'═', 0xCD},
      {U'\u00A0', 0xFF},    {U'€', std::nullopt}, {U'😀', std::nullopt}, {U'ŷ', std::nullopt},
      {U'♥', std::nullopt}, {U'◘', std::nullopt}, {U'⌂', std::nullopt},  // control codes
  };
  for (const auto& c : cases) EXPECT_EQ(TypedCell(c.Typed), c.Cell) << uint32_t(c.Typed);
}

TEST(TranslateAltCharacter, LettersDigitsAndTheTwoKeysAfterThem) {
  EXPECT_EQ(TranslateAltCharacter('x'), Ext(0x2D));
  EXPECT_EQ(TranslateAltCharacter('X'), Ext(0x2D));
  EXPECT_EQ(TranslateAltCharacter('k'), Ext(0x25));
  EXPECT_EQ(TranslateAltCharacter('q'), Ext(0x10));
  EXPECT_EQ(TranslateAltCharacter('m'), Ext(0x32));
  // The digit row runs on from 0x78, so '9' is 0x78 + 8 = 0x80, and '0' follows '9' as it does on
  // the keyboard.
  EXPECT_EQ(TranslateAltCharacter('1'), Ext(0x78));
  EXPECT_EQ(TranslateAltCharacter('9'), Ext(0x80));
  EXPECT_EQ(TranslateAltCharacter('0'), Ext(0x81));
  EXPECT_EQ(TranslateAltCharacter('-'), Ext(0x82));
  EXPECT_EQ(TranslateAltCharacter('='), Ext(0x83));
  EXPECT_FALSE(TranslateAltCharacter('['));
  EXPECT_FALSE(TranslateAltCharacter(' '));
}

TEST(ModifiedKeySequences, CoverCtrlArrowsAndShiftedFunctionKeys) {
  std::map<std::string, ConsoleKey> table;
  for (const KeySequence& s : ModifiedKeySequences()) {
    // emplace reports false for a sequence already in the map, which would make one key shadow
    // another.
    EXPECT_TRUE(table.emplace(s.Bytes, s.Key).second) << "twice: " << s.Bytes;
  }
  EXPECT_EQ(table.at("\033[1;5C"), Ext(0x74));   // Ctrl-Right
  EXPECT_EQ(table.at("\033[1;5D"), Ext(0x73));   // Ctrl-Left
  EXPECT_EQ(table.at("\033[5;5~"), Ext(0x84));   // Ctrl-PgUp
  EXPECT_EQ(table.at("\033[20;2~"), Ext(0x5C));  // Shift-F9
  EXPECT_EQ(table.at("\033[1;2P"), Ext(0x54));   // Shift-F1
  EXPECT_EQ(table.at("\033[1;3P"), Ext(0x68));   // Alt-F1
  EXPECT_EQ(table.at("\033[24;5~"), Ext(0x8A));  // Ctrl-F12
  EXPECT_EQ(table.at("\033[3;5~"), Ext(0x93));   // Ctrl-Del
  // 22 keys with the modifiers 2 (Shift), 3 (Alt) and 5 (Ctrl) make 66 sequences.
  EXPECT_EQ(table.size(), 22u * 3);
}

}  // namespace
}  // namespace mivo
