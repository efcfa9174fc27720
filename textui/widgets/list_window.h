// ListWindow: a framed window holding a mark list and a second view that Enter presses;
// the text of a chosen item is handed to ProcessChoice.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "textui/widgets/framed_window.h"
#include "textui/widgets/mark_list.h"

namespace mivo {

class ListWindow : public FramedWindow {
 public:
  // The window owns the list and the Enter view (Done ends them). The list is given
  // relative to the window's interior and moved there.
  // The window has a double frame and its title centred, whatever the look says.
  ListWindow(std::string_view title, const ScreenRect& bounds, MarkList* list, View* enterView,
             const WindowLook& look, uint16_t typeNumber = 0);
  ~ListWindow() override;

  void Done(bool dispose = false) override;
  void MoveBy(int16_t dx, int16_t dy) override;
  void Draw() override;
  // One key interaction: a frame control, or the list's input loop; Enter then presses
  // the Enter view and hands a chosen item to ProcessChoice, Tab and Shift-Tab are
  // swallowed, any other key is pushed back.
  bool Execute(int16_t x, int16_t y) override;
  void ResizeBy(int16_t dx, int16_t dy) override;
  virtual void ProcessChoice(const std::string& /*text*/) {}

  MarkList* List;
  View* EnterView;
};

}  // namespace mivo
