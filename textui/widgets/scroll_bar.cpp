/*
 * Draws the bar cell by cell and turns mouse presses into values. Click picks its branch once from
 * the press position, then either steps through Change, which redraws the thumb and calls Action,
 * or runs Drag and calls Action once afterwards. SetRange and SetValue redraw without calling
 * Action, so an owner can set the bar from inside its own Action. ThumbX and ThumbY cache the
 * drawn thumb: it has to be erased before Value or the range changes, and ThumbValid cleared so
 * that the next draw recomputes it.
 */
#include "textui/widgets/scroll_bar.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "textui/core/mouse.h"
#include "textui/core/object_type.h"
#include "textui/core/screen_services.h"
#include "textui/core/text_state.h"

namespace mivo {
namespace {

constexpr uint8_t TrackChar = 176;  // light shade
constexpr uint8_t ThumbChar = 178;  // dark shade

ScreenRect BarBounds(int16_t x, int16_t y, int16_t length, bool horizontal) {
  return horizontal ? ScreenRect{x, y, static_cast<int16_t>(x + length), y}
                    : ScreenRect{x, y, x, static_cast<int16_t>(y + length)};
}

// The clock in hundredths of a second.
long Hundredths() {
  using namespace std::chrono;
  // steady_clock never runs backwards, so the difference of two readings cannot turn negative.
  return static_cast<long>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() / 10);
}

// Waits until a tenth of a second has passed or no button is held any more.
void WaitRepeat() {
  long start = Hundredths();
  while (AnyButtonDown() && Hundredths() - start < 10) {
  }
}

}  // namespace

ScrollBar::ScrollBar(int16_t x, int16_t y, int16_t length, int16_t pageStep, int32_t min,
                     int32_t max, int32_t value, bool horizontal, const ControlLook& look,
                     std::string_view caption, uint16_t typeNumber)
    : ActionView(BarBounds(x, y, length, horizontal), caption, {}, {}, false,
                 TypeOr(typeNumber, ObjectType::ScrollBar)),
      Min(min),
      Max(max),
      Value(value),
      PageStep(pageStep),
      Horizontal(horizontal ? 1 : 0),
      EndArrow(horizontal ? 16 : 31),
      StartArrow(horizontal ? 17 : 30),
      BarColor(look.Normal.Pick()) {}

void ScrollBar::SetRange(int32_t min, int32_t max) {
  EraseThumb();
  Min = min;
  Max = max;
  ThumbValid = false;
  DrawThumb();
}

void ScrollBar::SetValue(int32_t value) {
  EraseThumb();
  Value = value;
  ThumbValid = false;
  DrawThumb();
}

void ScrollBar::SetBounds(int16_t x, int16_t y, int16_t length) {
  Bounds = BarBounds(x, y, length, Horizontal == 1);
  HitRect = Bounds;
}

// Hide runs while the old bounds and images are still in place. Nothing is redrawn here, so the
// caller has to show the bar again.
void ScrollBar::Resize(int16_t x, int16_t y, int16_t length) {
  Hide();
  Image.clear();
  SelectedImage.clear();
  Background.clear();
  SetBounds(x, y, length);
  ImageSize = static_cast<uint16_t>(Bounds.Width() * Bounds.Height() * 2);
  ThumbValid = false;
}

// Values clamp to Min..Max as 16-bit numbers; the products are 32-bit.
void ScrollBar::ComputeThumb() {
  if (ThumbValid) return;
  int32_t min = static_cast<int16_t>(Min), max = static_cast<int16_t>(Max);
  // std::clamp needs its low bound at or below its high one, hence the smaller of min and max;
  // with max below min the result is max.
  int32_t v = std::clamp<int32_t>(static_cast<int16_t>(Value), std::min(min, max), max);
  int32_t range = max - min;
  // With no range the thumb sits on the first track cell, never on an arrow.
  int column = Bounds.X1 + (Horizontal == 1 ? 1 : 0), row = Bounds.Y1 + (Horizontal == 1 ? 0 : 1);
  if (range != 0) {
    // The two arrows are left out of the span. With X1 = 10, X2 = 22, Min = 1 and Max = 11, value
    // 6 gives 10 + 5 * 10 / 10 + 1 = 16, and value 11 gives 21, the last cell before the arrow.
    if (Horizontal == 1)
      column = Bounds.X1 + (v - min) * (Bounds.X2 - Bounds.X1 - 2) / range + 1;
    else
      row = Bounds.Y1 + (v - min) * (Bounds.Y2 - Bounds.Y1 - 2) / range + 1;
  }
  ThumbX = static_cast<uint8_t>(column + 1);
  ThumbY = static_cast<uint8_t>(row + 1);
  ThumbValid = true;
}

void ScrollBar::PutCell(int column, int row, uint8_t character) {
  WriteOnScreen(column + 1, row + 1, std::string(1, static_cast<char>(character)), BarColor);
}

void ScrollBar::Draw() {
  if (!Shown) return;
  PutCell(Bounds.X1, Bounds.Y1, StartArrow);
  for (int column = Bounds.X1, row = Bounds.Y1;;) {
    if (Horizontal == 1)
      ++column;
    else
      ++row;
    // The coordinate across the bar equals its end value from the start, so only the moving one
    // decides when the end arrow's cell is reached.
    if (column >= Bounds.X2 && row >= Bounds.Y2) break;
    PutCell(column, row, TrackChar);
  }
  PutCell(Bounds.X2, Bounds.Y2, EndArrow);
  DrawThumb();
}

void ScrollBar::DrawThumb() {
  if (!Shown) return;
  ComputeThumb();
  PutCell(ThumbX - 1, ThumbY - 1, ThumbChar);
}

void ScrollBar::EraseThumb() {
  if (!Shown || !ThumbValid) return;
  PutCell(ThumbX - 1, ThumbY - 1, TrackChar);
}

void ScrollBar::MoveBy(int16_t dx, int16_t dy) {
  ActionView::MoveBy(dx, dy);
  ThumbX = static_cast<uint8_t>(ThumbX + dx);
  ThumbY = static_cast<uint8_t>(ThumbY + dy);
  ThumbValid = false;
}

bool ScrollBar::Change(int32_t value) {
  if (value == Value) return false;
  EraseThumb();
  Value = value;
  ThumbValid = false;
  DrawThumb();
  Action();
  return true;
}

void ScrollBar::Click(int16_t /*x*/, int16_t /*y*/) {
  int column = CellOfPixel(MouseX), row = CellOfPixel(MouseY);
  // The branches below compare the press with ThumbX and ThumbY, which may be out of date after a
  // move.
  ComputeThumb();
  auto repeat = [](auto step) {
    // The step comes before the button test, so a press that is already released still counts
    // once. The mouse position is not read again, so a held press keeps going in the same
    // direction.
    do {
      step();
      WaitRepeat();
    } while (AnyButtonDown());
  };
  if (column == Bounds.X1 && row == Bounds.Y1) {
    repeat([this] {
      if (Value > Min) Change(Value - 1);
    });
  } else if (column == Bounds.X2 && row == Bounds.Y2) {
    repeat([this] {
      if (Value < Max) Change(Value + 1);
    });
  } else if (column == ThumbX - 1 && row == ThumbY - 1) {
    Drag();
    Action();
  } else if (column + 1 < ThumbX || row + 1 < ThumbY) {
    repeat([this] {
      // The last page is cut short at the end of the range: Value 5 with PageStep 10 and Min 1
      // goes to 1, not -5.
      if (Value > Min) Change(std::max(Min, Value - PageStep));
    });
  } else {
    repeat([this] {
      if (Value < Max) Change(std::min(Max, Value + PageStep));
    });
  }
}

// The inverse of ComputeThumb, also rounding down. With X1 = 10, X2 = 22, Min = 1 and Max = 11,
// cell 16 gives 10 * 5 / 10 + 1 = 6. A track of a single cell has span 0 and answers Min, which
// avoids the division by zero.
int32_t ScrollBar::ValueAt(int cell) const {
  int first = Horizontal == 1 ? Bounds.X1 + 1 : Bounds.Y1 + 1;
  int span = Horizontal == 1 ? Bounds.X2 - Bounds.X1 - 2 : Bounds.Y2 - Bounds.Y1 - 2;
  if (span <= 0) return Min;
  return (Max - Min) * (cell - first) / span + Min;
}

// The thumb follows the mouse along the track while a button is held; released off the
// track, the drag is undone to the cell where it began.
void ScrollBar::Drag() {
  ScreenRect track = Bounds;
  if (Horizontal == 1) {
    ++track.X1;
    --track.X2;
  } else {
    ++track.Y1;
    --track.Y2;
  }
  int startCell = CellOfPixel(Horizontal == 1 ? MouseX : MouseY);
  EraseThumb();
  bool inside = true;
  while (AnyButtonDown()) {
    int x = GetMouseX(), y = GetMouseY();
    bool nowInside = PixelInRect(track, x, y);
    if (nowInside) {
      // Leaving the track drew the thumb at the last value, so it is erased on the way back in.
      if (!inside) EraseThumb();
      Value = ValueAt(CellOfPixel(Horizontal == 1 ? x : y));
      ThumbValid = false;
    } else if (inside) {
      DrawThumb();
    }
    inside = nowInside;
  }
  if (!PixelInRect(track, GetMouseX(), GetMouseY())) {
    EraseThumb();
    // The value is worked out from the starting cell, so it can differ from the exact value before
    // the drag when several values share a cell.
    Value = ValueAt(startCell);
    ThumbValid = false;
    DrawThumb();
  }
}

}  // namespace mivo
