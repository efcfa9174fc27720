// FramedWindow: a window whose title is shortened with a leading ".." when the window is
// too narrow for it, with frame controls (small views on the frame, each pressed by a key
// of its own) and keyboard resizing with a rubber-band outline and minimum sizes. It comes
// with two frame controls: a close control (F3) at the top left and a resize control (F9)
// on the bottom frame row near the right corner.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "textui/core/key_code.h"
#include "textui/core/window.h"
#include "textui/dialogs/push_button.h"

namespace mivo {

class FramedWindow : public Window {
 public:
  // Closes the top window (without freeing it).
  class CloseButton : public PushButton {
   public:
    using PushButton::PushButton;
    void Action() override;
  };
  // Starts the keyboard resize of the top window.
  class ResizeButton : public PushButton {
   public:
    using PushButton::PushButton;
    void Action() override;
  };

  struct FrameControlNode {
    View* Control;
    KeyCode Key;
    FrameControlNode* Next;
  };

  static constexpr KeyCode CloseKey = Key::F3;
  static constexpr KeyCode ResizeKey = Key::F9;

  // The look is that of Window; the frame controls are drawn in the frame attribute and,
  // pressed, in the title attribute.
  FramedWindow(std::string_view title, const ScreenRect& bounds, const WindowLook& look,
               uint16_t minWidth, uint16_t minHeight, uint16_t typeNumber = 0);
  ~FramedWindow() override;

  // The control is given relative to the window's top-left corner.
  void AddFrameControl(View* control, KeyCode key);
  FrameControlNode* FindFrameControlByKey(KeyCode key) const;

  void Done(bool dispose = false) override;
  void MoveBy(int16_t dx, int16_t dy) override;
  void Draw() override;
  bool Execute(int16_t x, int16_t y) override;  // the frame event handler
  void Grow(int16_t x, int16_t y) override;     // the interactive resize
  void SetTitle(std::string_view text) override;
  virtual void DrawInterior() {}
  virtual void MoveFrameControls(int16_t dx, int16_t dy);
  virtual void ResizeBy(int16_t dx, int16_t dy);

  // Reads a key and presses the frame control that answers to it; otherwise pushes the
  // key back and answers false. Execute of FramedWindow is this; descendants that
  // override Execute keep it at hand for their owners.
  bool HandleFrameKey();
  // The title as Draw shows it in a window of this width.
  std::string FittedTitle() const;

  FrameControlNode* FrameControls = nullptr;
  CloseButton CloseControl;
  ResizeButton ResizeControl;
  uint16_t MinWidth;
  uint16_t MinHeight;
  std::string FullTitle;

 private:
  void FreeFrameControls();
};

}  // namespace mivo
