/*
 * Runs the field editor's single-key step through a table of cases, with no dialog or display
 * involved. A step changes the buffer, cursor and insert mode in place and returns which part of
 * the screen has become stale. Cursor movement alone counts as no change, so a caller has to read
 * the cursor from the edit state.
 */
#include "textui/dialogs/field_editor.h"

#include <gtest/gtest.h>

namespace mivo {
namespace {

// One key on a field of five cells, without a screen: the buffer, the cursor and what the
// screen must show afterwards.
TEST(FieldEditor, OneKeyStep) {
  struct {
    const char* Name;
    const char* Buffer;
    // Counted from 1: in a field of five cells it stays within 1 to 5, even after typing into the
    // last cell.
    int Cursor;
    bool Insert;
    KeyCode Key;
    // Tells the step whether the field accepts the key as a character; the editing keys are passed
    // with false.
    bool Typed;
    // As long as Buffer in each case: deleting pads with blanks at the end, and inserting drops
    // the last cell, as "abcde" becoming "axbcd" shows.
    const char* After;
    int CursorAfter;
    // Alt-K reports TextAfter because the cells before the cursor keep their contents: from cell
    // 3, "abcde" becomes "ab" and three blanks.
    FieldChange Change;
  } cases[] = {
      {"typed in insert mode pushes the rest on", "abc  ", 2, true, 'x', true, "axbc ", 3,
       FieldChange::Text},
      {"a full field loses its last cell", "abcde", 2, true, 'x', true, "axbcd", 3,
       FieldChange::Text},
      {"typed in overwrite mode replaces", "abc  ", 2, false, 'x', true, "axc  ", 3,
       FieldChange::Text},
      {"the last cell keeps the cursor", "abcd ", 5, false, 'x', true, "abcdx", 5,
       FieldChange::Text},
      {"a key the field does not type", "abc  ", 2, true, Key::Up, false, "abc  ", 2,
       FieldChange::None},
      {"Right", "abc  ", 2, true, Key::Right, false, "abc  ", 3, FieldChange::None},
      {"Right stops at the last cell", "abc  ", 5, true, Key::Right, false, "abc  ", 5,
       FieldChange::None},
      {"Left", "abc  ", 2, true, Key::Left, false, "abc  ", 1, FieldChange::None},
      {"Left stops at the first cell", "abc  ", 1, true, Key::Left, false, "abc  ", 1,
       FieldChange::None},
      {"Home", "abc  ", 4, true, Key::Home, false, "abc  ", 1, FieldChange::None},
      {"End goes past the text", "ab   ", 1, true, Key::End, false, "ab   ", 3, FieldChange::None},
      {"End of a blank field", "     ", 3, true, Key::End, false, "     ", 1, FieldChange::None},
      {"End does not look at the last cell", "abcde", 1, true, Key::End, false, "abcde", 5,
       FieldChange::None},
      {"End passes tabs too", "a\t   ", 1, true, Key::End, false, "a\t   ", 2, FieldChange::None},
      {"Backspace in insert mode pulls the rest", "abc  ", 3, true, Key::Backspace, false, "ac   ",
       2, FieldChange::Text},
      {"Backspace in overwrite mode blanks", "abc  ", 3, false, Key::Backspace, false, "a c  ", 2,
       FieldChange::Text},
      {"Backspace at the first cell", "abc  ", 1, true, Key::Backspace, false, "abc  ", 1,
       FieldChange::None},
      {"Del", "abc  ", 2, true, Key::Del, false, "ac   ", 2, FieldChange::Text},
      {"Alt-K clears from the cursor", "abcde", 3, true, Key::AltK, false, "ab   ", 3,
       FieldChange::TextAfter},
      {"Ins", "abc  ", 2, true, Key::Ins, false, "abc  ", 2, FieldChange::CursorShape},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    FieldEdit edit{c.Buffer, c.Cursor, c.Insert};
    EXPECT_EQ(EditStep(edit, c.Key, c.Typed), c.Change);
    EXPECT_EQ(edit.Buffer, c.After);
    EXPECT_EQ(edit.Cursor, c.CursorAfter);
    // Ins flips the mode; the other keys in the table must leave it as it was.
    EXPECT_EQ(edit.InsertMode, c.Key == Key::Ins ? !c.Insert : c.Insert);
  }
}

}  // namespace
}  // namespace mivo
