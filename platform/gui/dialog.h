// A dialog window made from a dialog resource. The program constructs the objects of the
// controls it addresses (by identifier, in the order of their transfer entries), points
// the dialog at a transfer buffer, and overrides the handlers it answers. Handlers run at
// one boundary: an exception that leaves one ends the message loop and is thrown again
// where the loop was entered (Execute, or Application::Run).
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gui/control.h"
#include "platform/gui/resource.h"
#include "platform/gui/system_menu.h"

class QWidget;

namespace mivo::gui {

class DialogUnits;
class DialogWidget;

class Dialog {
 public:
  Dialog(Dialog* parent, const DialogResource& resource);
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Adds a control object; its transfer entry follows those of the controls added before.
  template <class C>
  C& Add(std::unique_ptr<C> control) {
    C& added = *control;
    controls_.push_back(std::move(control));
    return added;
  }
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }

  // The buffer the controls exchange their values with: their entries one after another.
  void SetTransferBuffer(void* buffer, std::size_t size);
  void TransferData(TransferDirection direction);

  void Create();  // makes the window and its controls, then answers InitDialog
  void Show();    // shows the created window without waiting
  int Execute();  // creates the window, runs it modally and returns what closed it
  void CloseWindow(int result);
  bool IsOpen() const;

  SystemMenu& GetSystemMenu() { return systemMenu_; }
  const DialogResource& Resource() const { return resource_; }
  QWidget* Widget() const;

  // The colours to draw the dialog's surface or a control of this kind with. By
  // default the desktop's colours.
  virtual ColorAnswer CtlColor(ControlKind kind);

 protected:
  // The window has been made: by default SetupWindow.
  virtual void InitDialog();
  // The controls take over their windows and are loaded from the transfer buffer.
  virtual void SetupWindow();
  // Name of the icon resource of the dialog's window class; none by default.
  virtual std::string_view ClassIcon() const { return {}; }
  // The Ok button (id 1): the controls' values go to the buffer and the window closes.
  virtual void Ok();
  // The Cancel button (id 2), Escape and Close: the window closes.
  virtual void Cancel();
  // A command of the system menu. By default the standard entries.
  virtual void SysCommand(int command);
  // The desktop's colours have changed; the dialog and its controls are drawn anew.
  virtual void SysColorChange() {}

 private:
  friend class Application;
  friend class DialogWidget;
  friend class SystemMenu;
  friend class StoppableWork;

  // The jobs of Create: the window, its place and size, the window of each control of the
  // resource, and the control object that takes over a window of its identifier.
  void CreateWindow();
  void PlaceWindow(const DialogUnits& units);
  QWidget* CreateControlWindow(const ControlResource& item);
  void AttachControl(int id, QWidget* widget);

  void Command(int id);
  void Dispatch(const std::function<void()>& handler);
  void ApplyColors();

  Dialog* parent_;
  const DialogResource& resource_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::byte* transferBuffer_ = nullptr;
  std::size_t transferSize_ = 0;
  SystemMenu systemMenu_;
  std::unique_ptr<DialogWidget> widget_;
  std::exception_ptr pending_;      // left a handler; thrown again when the loop ends
  bool closesApplication_ = false;  // the application's main window
  bool working_ = false;            // a handler runs a StoppableWork: no other handler runs
};

}  // namespace mivo::gui
