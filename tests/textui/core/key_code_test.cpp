/*
 * The tests cover the path of a key through the toolkit: a console key is folded into one code, a
 * pushed key goes ahead of typed ones, and global keys run an action on the window stack or a
 * hook. Much of this state is global, such as the pushed key, the stack and the hooks, so the last
 * test checks that Start resets it. The fixture supplies the headless screen on which keys are
 * typed.
 */
#include <gtest/gtest.h>

#include "tests/textui/core/toolkit_core_test.h"
#include "tests/textui/test_looks.h"
#include "textui/core/global_keys.h"
#include "textui/core/key_code.h"
#include "textui/core/screen.h"
#include "textui/core/screen_services.h"
#include "textui/core/text_state.h"
#include "textui/core/window.h"

namespace mivo {
namespace {

// Folding adds 0x80 and keeps eight bits: 0x74 becomes 0xF4, or 244, and 0x84 wraps round to 4.
// Scan codes 0x80 to 0x83 add 0x27 instead, so 0x80 gives 0xA7 and 0x83 gives 0xAA.
TEST(FoldScanCode, FoldsExtendedKeysIntoTheUpperHalf) {
  struct Case {
    uint8_t Scan;
    KeyCode Code;
  } cases[] = {
      {0x3B, Key::F1}, {0x0F, Key::ShiftTab}, {0x2D, Key::AltX}, {0x25, Key::AltK},
      {0x74, 244},     {0x5C, Key::ShiftF9},  {0x47, Key::Home}, {0x53, Key::Del},
      {0x80, 0xA7},    {0x83, 0xAA},          {0x84, 4},         {0x7F, 0xFF},
      {0x86, 6},
  };
  // The cast makes a failure print a number; a uint8_t would be printed as a character.
  for (const Case& c : cases) EXPECT_EQ(FoldScanCode(c.Scan), c.Code) << int(c.Scan);
}

TEST_F(ToolkitCoreTest, ReadKeyCodeGivesCharactersAndFoldedExtendedKeys) {
  Screen().Type("a\r");
  Screen().ExtendedKey(0x3B);
  Screen().ExtendedKey(0x81);  // Alt-0
  Screen().Key(27);
  EXPECT_EQ(ReadKeyCode(), 'a');
  EXPECT_EQ(ReadKeyCode(), Key::Enter);
  EXPECT_EQ(ReadKeyCode(), Key::F1);
  // 0x81 + 0x27. One call returns the whole extended key, with no leading zero to read first.
  EXPECT_EQ(ReadKeyCode(), 0xA8);
  EXPECT_EQ(ReadKeyCode(), Key::Esc);
}

TEST_F(ToolkitCoreTest, PushedKeyComesFirstAndOnlyOnce) {
  Screen().Key('z');
  // There is room for a single pushed key, and it is read before the z although that was typed
  // earlier.
  PushKey(Key::Enter);
  PushKey(Key::Tab);  // overwrites
  EXPECT_TRUE(KeyPushed);
  EXPECT_EQ(ReadKeyCode(), Key::Tab);
  EXPECT_FALSE(KeyPushed);
  EXPECT_EQ(ReadKeyCode(), 'z');
  EXPECT_THROW(ReadKeyCode(), HeadlessInputExhausted);  // it would wait for a real key
}

TEST_F(ToolkitCoreTest, FlushTypeAheadKeepsThePushedKeyAndFlushKeysDoesNot) {
  Screen().Type("abc");
  PushKey(Key::F10);
  FlushTypeAhead();
  // KeyPressed looks at typed keys here and does not count the pushed one, which is still waiting.
  EXPECT_FALSE(KeyPressed());
  EXPECT_EQ(ReadKeyCode(), Key::F10);

  Screen().Type("de");
  PushKey(Key::F10);
  FlushKeys();
  EXPECT_FALSE(KeyPushed);
  EXPECT_FALSE(KeyPressed());
}

TEST_F(ToolkitCoreTest, GlobalKeysAreTheSevenRegistered) {
  for (KeyCode key : {Key::F1, Key::F3, Key::F6, Key::F9, Key::F10, Key::ShiftF9, Key::AltX})
    EXPECT_TRUE(IsGlobalKey(key)) << int(key);
  EXPECT_FALSE(IsGlobalKey(Key::F2));
  EXPECT_FALSE(IsGlobalKey(Key::Enter));
  // Newest first: F1 was registered last.
  EXPECT_EQ(GlobalKeys.front().Code, Key::F1);
  RegisterGlobalKey(Key::F2, nullptr);
  EXPECT_TRUE(IsGlobalKey(Key::F2));
  // A key registered without an action still counts as handled; the result is false just for
  // unregistered keys.
  EXPECT_TRUE(RunGlobalKey(Key::F2));
  EXPECT_FALSE(RunGlobalKey('a'));
}

int helpCalls = 0;

TEST_F(ToolkitCoreTest, GlobalKeyActionsWorkOnTheStackAndTheHooks) {
  Window bottom("B", ScreenRect{0, 0, 10, 5}, test_looks::Plain);
  Window top("T", ScreenRect{20, 0, 30, 5}, test_looks::Plain);
  bottom.Activate();
  top.Activate();
  RunGlobalKey(Key::F6);
  // F6 brings the lower window to the top.
  EXPECT_EQ(TopWindow, &bottom);
  RunGlobalKey(Key::F3);
  // F3 took the top window off the stack, so the one left is both its top and its bottom.
  EXPECT_EQ(TopWindow, &top);
  EXPECT_EQ(BottomWindow, &top);
  HelpHook = [] { ++helpCalls; };
  RunGlobalKey(Key::F1);
  // The hook is global and would stay set after this test.
  HelpHook = nullptr;
  EXPECT_EQ(helpCalls, 1);
}

// A second start of the toolkit in one process begins as the first did.
TEST_F(ToolkitCoreTest, StartingAgainResetsTheModuleState) {
  // Puts a value other than the starting one into the state that Start has to reset. The window is
  // still active at that moment.
  Window window("W", ScreenRect{0, 0, 10, 5}, test_looks::Plain);
  window.Activate();
  PushKey('x');
  PushTextState();
  HelpHook = [] {};
  TerminationHook = [] {};
  ClearChar = '#';
  Start(HeadlessDisplay::Vga());
  EXPECT_EQ(TopWindow, nullptr);
  EXPECT_EQ(BottomWindow, nullptr);
  EXPECT_FALSE(KeyPushed);
  EXPECT_EQ(HelpHook, nullptr);
  EXPECT_EQ(TerminationHook, nullptr);
  EXPECT_EQ(ClearChar, ' ');
  ScreenRect cascade;
  NextWindowRect(cascade);
  // The first place of the cascade, so the position for new windows starts over as well.
  EXPECT_EQ(cascade, (ScreenRect{3, 3, 53, 17}));
}

}  // namespace
}  // namespace mivo
