// Dialog resources: a dialog's caption, frame and controls as data, in dialog units.
// A horizontal dialog unit is a quarter of the dialog font's average character width, a
// vertical one an eighth of its height, so a layout keeps its proportions with any font.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace mivo::gui {

enum class ControlKind {
  Dialog,         // the dialog's own surface (colour answers only)
  DefaultButton,  // push button pressed by Enter
  Button,
  Icon,          // Text names the icon resource; drawn at 32 x 32 pixels
  Frame,         // an etched rectangle
  Text,          // a label, left aligned
  CenteredText,  // a label centred in its width
  Edit,
  CheckBox,  // an auto check box: a click toggles it
};

// Identifier of controls the program never addresses (labels, frames, icons).
inline constexpr int NoId = -1;
// Identifiers of the standard push buttons.
inline constexpr int IdOk = 1;
inline constexpr int IdCancel = 2;

struct ControlResource {
  ControlKind Kind;
  int Id;
  int X, Y;
  int Width, Height;  // a width of 0 fits a label to its text
  std::string_view Text;
};

// Window styles of a dialog resource.
enum WindowStyle : uint32_t {
  Caption = 1,
  SystemMenuBox = 2,
  MinimizeBox = 4,
  ModalFrame = 8,
};

struct DialogResource {
  std::string_view Name;
  std::string_view Caption;
  int X, Y;           // on the screen for a main window, else from the owner's upper left
  int Width, Height;  // of the area inside the frame
  uint32_t Style;
  std::span<const ControlResource> Controls;
};

}  // namespace mivo::gui
