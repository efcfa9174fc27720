#include "textui/core/screen.h"

#include "platform/terminal/pc.h"
#include "textui/core/colors.h"
#include "textui/core/console.h"

namespace mivo {

VideoAdapter ActiveAdapter = VideoAdapter::None;
bool MonoScreen = false;
uint8_t* VideoBuffer = nullptr;
uint8_t ScreenCols = 80;
uint8_t ScreenRows = 25;
uint16_t ScreenBytes = 80 * 25 * 2;
uint16_t MaxCol = 79;
uint16_t MaxRow = 24;
uint8_t CharHeight = 16;
uint8_t ClearChar = ' ';
uint8_t ClearAttr = Colors::GreyOnBlack;  // until the screen-page object sets it

namespace {
// The rows of the adapter's text mode. A page of another height (a terminal of any size)
// is the screen as it is: its own rows win. A mode the adapter does not have is taken as
// the 25 rows of its start-up mode.
uint8_t PageRows(VideoAdapter adapter, FontClass font) {
  uint8_t pageRows = Pc::Current().Video().PageRows();
  std::optional<uint8_t> rows = RowsFor(adapter, font);
  if (rows && *rows == pageRows) return *rows;
  return pageRows != 0 ? pageRows : rows.value_or(25);
}
}  // namespace

void QueryGeometry(uint8_t& columns, uint8_t& rows, uint16_t& bytes) {
  VideoAdapter adapter = DetectAdapter();
  columns = Pc::Current().Video().ModeColumns();
  rows = PageRows(adapter, DetectFontClass(adapter));
  bytes = uint16_t(rows * columns * 2);
}

void InitScreenGeometry() {
  QueryGeometry(ScreenCols, ScreenRows, ScreenBytes);
  MaxCol = uint16_t(ScreenCols - 1);
  MaxRow = uint16_t(ScreenRows - 1);
  CharHeight = CharHeightOf(DetectFontClass(DetectAdapter()));
}

void InitScreen() {
  ActiveAdapter = DetectAdapter();
  MonoScreen = IsMonochrome(ActiveAdapter);
  VideoBuffer = ActiveAdapter == VideoAdapter::None ? nullptr : Pc::Current().Page().Memory();
  QueryGeometry(ScreenCols, ScreenRows, ScreenBytes);
  SetBrightBackground(true);
  HideCursor();
}

void ExitScreen() {
  Console().Window(1, 1, ScreenCols, ScreenRows);
  Console().GotoXY(1, ScreenRows);
  NormalCursor();
}

void SetCursorShape(uint8_t first, uint8_t last) {
  Pc::Current().Video().SetCursorType(first, last);
}

void HideCursor() { SetCursorShape(0x20, 0x00); }
void NormalCursor() { SetCursorShape(uint8_t(CharHeight - 2), uint8_t(CharHeight - 1)); }
void BlockCursor() { SetCursorShape(uint8_t(CharHeight - 5), uint8_t(CharHeight - 1)); }

void SetBrightBackground(bool on) { Pc::Current().Video().SetBlinkMode(on ? 0 : 1); }
void SetBorderColor(uint8_t color) { Pc::Current().Video().SetBorderColor(color); }
uint8_t GetBorderColor() { return Pc::Current().Video().BorderColor(); }

}  // namespace mivo
