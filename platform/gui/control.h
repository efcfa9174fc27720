// A control of a dialog that the program addresses by its identifier: it takes over the
// window that the dialog made from its resource, exchanges its value with its entry of
// the dialog's transfer buffer, and answers the colour questions of its window.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gui/resource.h"

class QWidget;

namespace mivo::gui {

class Dialog;

enum class TransferDirection { GetData, SetData };

// Colours a window is drawn with, as 0xRRGGBB.
struct ColorAnswer {
  uint32_t Background;
  uint32_t Text;
};

class Control {
 public:
  explicit Control(int id) : id_(id) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  int Id() const { return id_; }
  Dialog* Parent() const { return parent_; }
  QWidget* Widget() const { return widget_; }  // null until the dialog's window exists
  virtual ControlKind Kind() const = 0;

  // Size of the control's entry in the transfer buffer, and the exchange with it.
  virtual std::size_t TransferSize() const = 0;
  virtual void Transfer(std::byte* entry, TransferDirection direction) = 0;

  // The control's window exists.
  virtual void SetupWindow() {}
  // The colours to draw the control with; by default the parent dialog's answer.
  virtual ColorAnswer CtlColor();
  // The desktop's colours have changed.
  virtual void SysColorChange() {}

 private:
  friend class Dialog;
  int id_;
  Dialog* parent_ = nullptr;
  QWidget* widget_ = nullptr;
};

}  // namespace mivo::gui
