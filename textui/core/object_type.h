// The type numbers of the toolkit's objects, one table for all of them: every object
// carries its kind's number (BaseObject::TypeNumber), and a constructor given type number
// 0 takes its kind's own. Code that tells kinds apart by number (a list window keeps its
// command buttons in place) reads them here.
#pragma once

#include <cstdint>

namespace mivo {

struct ObjectType {
  enum : uint16_t {
    ListNode            = 1,
    ListItem            = 2,
    Window              = 3,
    PopupWindow         = 4,
    Dialog              = 6,
    FramedWindow        = 8,
    AlertBox            = 9,
    PickDialog          = 11,
    LogWindow           = 12,
    CaptureCommandLine  = 13,
    View                = 23,
    ValueView           = 24,
    ActionView          = 25,
    PushButton          = 26,
    CheckBox            = 27,
    SelectList          = 30,
    InputLine           = 31,
    ScrollBar           = 32,
    TargetMarkList      = 33,
    CloseButton         = 34,
    ResizeButton        = 35,
    DialogButton        = 36,
    MarkListBar         = 37,
    SelectListBar       = 39,
    ChooseButton        = 40,
    LogInputLine        = 47,
    ExpressionLine      = 48,
    RedirectCommandLine = 50,
    ListWindow          = 53,
    MarkList            = 54,
    CommandButton       = 55,
    Form                = 56,
  };
};

// The type number a constructor gives its object: the one it was given, or for 0 the
// kind's own.
constexpr uint16_t TypeOr(uint16_t typeNumber, uint16_t own) {
  return typeNumber ? typeNumber : own;
}

}  // namespace mivo
