/*
 * Draws framed windows and keeps them in a linked stack that is repainted from bottom to top, so
 * that higher windows cover lower ones. Activate freezes the old top window into its Image, links
 * the new one on top and paints it; MoveBy and Remove clear the vacated area and repaint the stack
 * from those images. An image is therefore saved only while its window is uncovered. Frame and
 * title drawing takes zero-based screen coordinates but writes relative to the console window, so
 * FullScreenTextWindow must come first and ClientArea afterwards.
 */
#include "textui/core/window.h"

#include "base/text_limits.h"

#include <algorithm>

#include "textui/core/console.h"
#include "textui/core/key_code.h"
#include "textui/core/mouse.h"
#include "textui/core/object_type.h"
#include "textui/core/screen.h"
#include "textui/core/screen_rects.h"
#include "textui/core/screen_services.h"
#include "textui/core/text_state.h"

namespace mivo {

Window* BottomWindow = nullptr;
Window* TopWindow = nullptr;
uint8_t BottomReserve = 0;

const uint8_t FrameStyles[3][6] = {
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20},
    {0xC4, 0xB3, 0xDA, 0xBF, 0xD9, 0xC0},
    {0xCD, 0xBA, 0xC9, 0xBB, 0xBC, 0xC8},
};

namespace {
// One cell through the console at a 1-based position of its window. The window's
// bottom-right cell is put into the page directly: writing it through the console would
// scroll the window by one line.
void WriteCell(int column, int row, uint8_t character) {
  TextConsole& console = Console();
  int screenColumn = console.WindowLeft() + column - 1, screenRow = console.WindowTop() + row - 1;
  if (screenColumn == console.WindowRight() && screenRow == console.WindowBottom()) {
    // A cell is two bytes, character then attribute. On an 80-column screen, column 80 of row 25
    // lies at (24 * 80 + 79) * 2 = 3998.
    uint8_t* cell = VideoBuffer + ((screenRow - 1) * ScreenCols + screenColumn - 1) * 2;
    cell[0] = character;
    cell[1] = console.TextAttr;
    console.GotoXY(column, row);
    return;
  }
  console.GotoXY(column, row);
  console.Write(std::string_view(reinterpret_cast<const char*>(&character), 1));
}

// Bounds widened by the shadow's column and row where the screen has them.
ScreenRect WithShadow(const ScreenRect& bounds) {
  ScreenRect area = bounds;
  if (area.X2 < MaxCol) ++area.X2;
  if (area.Y2 < MaxRow) ++area.Y2;
  return area;
}

void RedrawStack() {
  for (Window* w = BottomWindow; w; w = w->Next) w->Redraw();
}
}  // namespace

// Positions 0 and 1 are top left and top centre, 2 is bottom left and anything higher is bottom
// centre. With X1 = 20, X2 = 60 and 12 characters, a centred title starts at 20 + 20 - 6 = 34,
// which is console column 35.
void WriteTitle(const ScreenRect& rect, uint8_t position, std::string_view text) {
  if (text.empty()) return;
  int row = position <= 1 ? rect.Y1 : rect.Y2;
  int column = (position == 0 || position == 2)
                   ? rect.X1 + 1
                   : rect.X1 + (rect.X2 - rect.X1) / 2 - int(text.size()) / 2;
  for (size_t i = 0; i < text.size(); ++i)
    WriteCell(column + 1 + int(i), row + 1, uint8_t(text[i]));
}

void DrawFrame(const ScreenRect& rect, uint8_t style) {
  // The remainder keeps the index inside the table: style 4 draws as style 1.
  const uint8_t* chars = FrameStyles[style % 3];
  for (int x = rect.X1; x <= rect.X2; ++x) {
    WriteCell(x + 1, rect.Y1 + 1, chars[0]);
    WriteCell(x + 1, rect.Y2 + 1, chars[0]);
  }
  for (int y = rect.Y1 + 1; y <= rect.Y2; ++y) {
    WriteCell(rect.X1 + 1, y + 1, chars[1]);
    WriteCell(rect.X2 + 1, y + 1, chars[1]);
  }
  // The corners come last because the loops above have run the edge characters through them.
  WriteCell(rect.X1 + 1, rect.Y1 + 1, chars[2]);
  WriteCell(rect.X2 + 1, rect.Y1 + 1, chars[3]);
  WriteCell(rect.X2 + 1, rect.Y2 + 1, chars[4]);
  WriteCell(rect.X1 + 1, rect.Y2 + 1, chars[5]);
}

Window::Window(std::string_view title, const ScreenRect& bounds, const WindowLook& look,
               uint16_t typeNumber)
    : BaseObject(TypeOr(typeNumber, ObjectType::Window)),
      Bounds(bounds),
      FrameStyle(look.FrameStyle),
      FrameAttr(look.Frame.Pick()),
      InteriorAttr(look.Interior.Pick()),
      TitleAttr(look.Title.Pick()),
      ImageSize(uint16_t(bounds.Width() * bounds.Height() * 2)),
      Title(title.substr(0, MaxTextLength)),
      TitlePos(look.TitlePos) {}

Window::~Window() {
  if (InStack()) UnlinkWindow();
}

void Window::Done(bool dispose) {
  Title.clear();
  Image.clear();
  Image.shrink_to_fit();
  Remove();
  BaseObject::Done(dispose);
}

// A window alone in the stack has no neighbours, so only the TopWindow test finds it.
bool Window::InStack() const { return Next || Prev || TopWindow == this; }

void Window::SaveImage() {
  if (Image.empty()) Image.resize(ImageSize);
  SaveRect(Bounds, Image.data());
}

void Window::DrawShadow() {
  auto darken = [](int column, int row) {
    if (column > MaxCol || row > MaxRow) return;
    uint8_t& attr = VideoBuffer[(row * ScreenCols + column) * 2 + 1];
    // Keeps the low three colour bits and drops brightness and background: 0x1E becomes 6.
    // Darkening a cell twice gives the same result, so a repeated DrawShadow does no harm.
    attr = MonoScreen ? 0 : attr & 7;
  };
  for (int x = Bounds.X1 + 1; x <= Bounds.X2 + 1; ++x) darken(x, Bounds.Y2 + 1);
  for (int y = Bounds.Y1 + 1; y <= Bounds.Y2; ++y) darken(Bounds.X2 + 1, y);
}

// Console columns count from 1, so X1 + 2 is the first column inside the frame. Bounds of 20 to 60
// give console columns 22 to 60, which are 21 to 59 counted from zero.
void Window::ClientArea() { Console().Window(Bounds.X1 + 2, Bounds.Y1 + 2, Bounds.X2, Bounds.Y2); }

// Relinks without drawing. Unlinking comes first so that the old neighbours are joined before Prev
// and Next are overwritten.
void Window::BringToTop() {
  if (TopWindow == this) return;
  if (InStack()) UnlinkWindow();
  Prev = TopWindow;
  Next = nullptr;
  if (TopWindow) TopWindow->Next = this;
  TopWindow = this;
  if (!BottomWindow) BottomWindow = this;
}

void Window::UnlinkWindow() {
  if (Prev) Prev->Next = Next;
  if (Next) Next->Prev = Prev;
  if (BottomWindow == this) BottomWindow = Next;
  if (TopWindow == this) TopWindow = Prev;
  // InStack reads these links, so leaving them set would make a removed window look stacked.
  Next = nullptr;
  Prev = nullptr;
}

void Window::Draw() {
  FullScreenTextWindow();
  // ClearRect fills with these shared globals, so they are borrowed for the interior and put back.
  uint8_t savedChar = ClearChar, savedAttr = ClearAttr;
  ClearChar = ' ';
  ClearAttr = InteriorAttr;
  ClearRect(Bounds);
  ClearChar = savedChar;
  ClearAttr = savedAttr;
  Console().TextAttr = FrameAttr;
  DrawFrame(Bounds, FrameStyle);
  WriteTitle(Bounds, TitlePos, Title);
}

void Window::Redraw() {
  MouseHidden hidden;
  if (!Image.empty())
    RestoreRect(Bounds, Image.data());
  else
    Draw();
  // Image covers Bounds alone, so the shadow has to be cast again over whatever was painted below.
  DrawShadow();
  Drawn = true;
}

void Window::DrawTitleActive() {
  FullScreenTextWindow();
  Console().TextAttr = TitleAttr;
  WriteTitle(Bounds, TitlePos, Title);
  ClientArea();
}

void Window::DrawTitleInactive() {
  FullScreenTextWindow();
  Console().TextAttr = FrameAttr;
  WriteTitle(Bounds, TitlePos, Title);
  ClientArea();
}

void Window::Activate() {
  if (TopWindow == this) return;
  if (Window* top = TopWindow) {
    // The inactive title is drawn before the save, so later repaints from the image show it
    // inactive too.
    top->DrawTitleInactive();
    top->SaveImage();
  }
  FullScreenTextWindow();
  BringToTop();
  Redraw();
  DrawTitleActive();
  ClientArea();
  Console().TextAttr = InteriorAttr;
}

void Window::MoveBy(int16_t dx, int16_t dy) {
  if (TopWindow != this) return;
  {
    MouseHidden hidden;
    // Captures the current contents while the window is on top and nothing covers it; the redraw
    // at the new place uses this copy.
    SaveImage();
    // Must run before Bounds changes, since it wipes the old place together with its shadow.
    ClearRect(WithShadow(Bounds));
    Bounds.X1 = int16_t(Bounds.X1 + dx);
    Bounds.X2 = int16_t(Bounds.X2 + dx);
    Bounds.Y1 = int16_t(Bounds.Y1 + dy);
    Bounds.Y2 = int16_t(Bounds.Y2 + dy);
    RedrawStack();
    DrawShadow();
  }
  ClientArea();
}

void Window::Move(int16_t, int16_t) {
  TextConsole& console = Console();
  uint8_t savedAttr = console.TextAttr;
  console.TextAttr = FrameAttr;
  FullScreenTextWindow();
  int16_t dx = 0, dy = 0;
  // Only Enter applies the offset; Esc leaves the window where it was.
  if (TrackOutline(dx, dy, OutlineMode::Move) == Key::Enter) MoveBy(dx, dy);
  console.TextAttr = savedAttr;
  ClientArea();
}

KeyCode Window::TrackOutline(int16_t& dx, int16_t& dy, OutlineMode mode, int minWidth,
                             int minHeight) {
  const bool moving = mode == OutlineMode::Move;
  KeyCode key = 0;
  while (key != Key::Enter && key != Key::Esc) {
    key = OutlineStep(ScreenRect{int16_t(Bounds.X1 + (moving ? dx : 0)),
                                 int16_t(Bounds.Y1 + (moving ? dy : 0)), int16_t(Bounds.X2 + dx),
                                 int16_t(Bounds.Y2 + dy)});
    switch (key) {
      case Key::Right:
        // With X2 = 60 and MaxCol = 79, dx stops at 18: the right edge rests on column 78 and
        // leaves one column for the shadow.
        if (Bounds.X2 + dx + 1 < MaxCol) ++dx;
        break;
      case Key::Left:
        // When growing, X1 = 12 and minWidth = 24 stop the right edge at column 37, which leaves
        // 24 columns inside the frame.
        if (moving ? Bounds.X1 + dx > 0 : Bounds.X2 + dx > Bounds.X1 + minWidth + 1) --dx;
        break;
      case Key::Up:
        if (moving ? Bounds.Y1 + dy > 0 : Bounds.Y2 + dy > Bounds.Y1 + minHeight + 1) --dy;
        break;
      case Key::Down:
        if (Bounds.Y2 + dy + BottomReserve + 1 < MaxRow) ++dy;
        break;
      default: break;
    }
  }
  return key;
}

KeyCode Window::OutlineStep(const ScreenRect& outline) {
  std::vector<uint8_t> edges(EdgeBytes(outline));
  {
    MouseHidden hidden;
    SaveRectEdges(outline, edges.data());
    DrawFrame(outline, FrameStyle);
  }
  // The mouse is hidden only around the drawing and the restoring, not while waiting for the key.
  KeyCode key = ReadKeyCode();
  MouseHidden hidden;
  RestoreRectEdges(outline, edges.data());
  return key;
}

bool Window::Execute(int16_t, int16_t) { return false; }

// A click on a window that is not on top only raises it; Execute runs for the top window alone.
// False means the click fell outside Bounds.
bool Window::HandleClick(int16_t x, int16_t y) {
  if (!PixelInRect(Bounds, x, y)) return false;
  if (TopWindow != this)
    Activate();
  else
    Execute(int16_t(MouseX), int16_t(MouseY));
  return true;
}

// A window that is not in the stack is not on the screen either: nothing to take away.
void Window::Remove() {
  if (!InStack()) return;
  MouseHidden hidden;
  ClearRect(WithShadow(Bounds));
  // Unlinked before the redraw, so the stack is repainted without this window.
  UnlinkWindow();
  RedrawStack();
  if (TopWindow) TopWindow->DrawTitleActive();
}

void Window::Grow(int16_t, int16_t) {}

void Window::Close() { Done(false); }

void Window::SetTitle(std::string_view text) {
  if (TopWindow != this) return;
  Title = text.substr(0, MaxTextLength);
  MouseHidden hidden;
  SavedTextState state;
  FullScreenTextWindow();
  Console().TextAttr = FrameAttr;
  // Redrawing the whole frame erases a longer old title before the new one is written.
  DrawFrame(Bounds, FrameStyle);
  Console().TextAttr = TitleAttr;
  WriteTitle(Bounds, TitlePos, Title);
}

void Window::PlaceCursor() { HideCursor(); }
void Window::ShowHelp() {}
void Window::ChosenAt(int16_t, int16_t) {}

}  // namespace mivo
