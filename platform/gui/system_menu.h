// The window menu of a dialog. The desktop's window manager owns the real one, so the
// dialog shows its own: Alt+Space, or a right click on the dialog's surface. It holds
// the standard entries, then the ones the program appends.
#pragma once

#include <string>
#include <vector>

class QPoint;

namespace mivo::gui {

class Dialog;

// Commands of the standard entries.
namespace SysCommandId {
inline constexpr int Size = 0xF000;
inline constexpr int Move = 0xF010;
inline constexpr int Minimize = 0xF020;
inline constexpr int Maximize = 0xF030;
inline constexpr int Close = 0xF060;
inline constexpr int Restore = 0xF120;
}  // namespace SysCommandId

class SystemMenu {
 public:
  explicit SystemMenu(Dialog& owner) : owner_(owner) {}

  // Appends a text entry after the standard ones; choosing it sends `command` to the
  // dialog's SysCommand.
  void Append(int command, std::string text);

  // Shows the menu at a position on the screen and sends the chosen command.
  void Popup(const QPoint& where);

 private:
  struct Entry {
    int Command;
    std::string Text;
  };
  Dialog& owner_;
  std::vector<Entry> appended_;
};

}  // namespace mivo::gui
