// Window: a framed text window with a title and a shadow, and the window stack, a doubly
// linked list of the windows on screen from BottomWindow to TopWindow (the active one).
// Each window keeps a copy of its own cells; moving or removing a window clears what it
// uncovered and redraws every window from the bottom up from those copies.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "textui/core/base_object.h"
#include "textui/core/key_code.h"
#include "textui/core/look.h"
#include "textui/core/screen_rect.h"

namespace mivo {

class Window;

extern Window* BottomWindow;
extern Window* TopWindow;
extern uint8_t BottomReserve;  // rows kept free at the bottom for interactive moves

// Code page 437, six characters per style: horizontal, vertical, top-left, top-right,
// bottom-right, bottom-left. Style 0 is spaces, 1 single line, 2 double line.
extern const uint8_t FrameStyles[3][6];

class Window : public BaseObject {
 public:
  // Keeps the attributes of the look that match the screen. Neither draws nor enters the
  // stack; Activate does both.
  Window(std::string_view title, const ScreenRect& bounds, const WindowLook& look,
         uint16_t typeNumber = 0);
  // Takes a window that was never ended out of the stack (without drawing).
  ~Window() override;

  void Done(bool dispose = false) override;
  virtual void MoveBy(int16_t dx, int16_t dy);
  virtual void Move(int16_t x, int16_t y);
  virtual void Activate();
  virtual void Redraw();
  virtual void Draw();
  virtual void DrawTitleActive();
  virtual void DrawTitleInactive();
  virtual bool Execute(int16_t x, int16_t y);
  virtual bool HandleClick(int16_t x, int16_t y);
  virtual void Remove();
  virtual void Grow(int16_t x, int16_t y);
  virtual void Close();
  virtual void SetTitle(std::string_view text);
  virtual void PlaceCursor();
  virtual void ShowHelp();
  virtual void ChosenAt(int16_t x, int16_t y);

  void SaveImage();
  void DrawShadow();
  void ClientArea();
  void BringToTop();
  void UnlinkWindow();
  bool InStack() const;
  // Draws an outline frame of the window's style at `outline` over whatever is on the
  // screen, reads a key and takes the outline away again: one step of an interactive
  // move or resize.
  KeyCode OutlineStep(const ScreenRect& outline);
  // The outline follows the arrow keys, a cell a key, until Enter or Esc, which it
  // answers; (dx, dy) is how far it went. A moving outline stays on the screen; a growing
  // one keeps its top-left corner and the minimum size, and reaches no further than the
  // screen's last column and, above BottomReserve, its last row.
  enum class OutlineMode { Move, Grow };
  KeyCode TrackOutline(int16_t& dx, int16_t& dy, OutlineMode mode, int minWidth = 0,
                       int minHeight = 0);

  ScreenRect Bounds;
  uint8_t FrameStyle;
  uint8_t FrameAttr;
  uint8_t InteriorAttr;
  uint8_t TitleAttr;
  uint16_t ImageSize;
  Window* Next = nullptr;
  Window* Prev = nullptr;
  std::string Title;
  std::vector<uint8_t> Image;  // empty until first saved
  bool Drawn = false;
  uint8_t TitlePos;
};

// Through the console with the current attribute.
void WriteTitle(const ScreenRect& rect, uint8_t position, std::string_view text);
void DrawFrame(const ScreenRect& rect, uint8_t style);

}  // namespace mivo
