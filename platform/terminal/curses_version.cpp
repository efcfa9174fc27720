#include "platform/terminal/curses_version.h"

#include <curses.h>

namespace mivo {

// curses_version() names the library that runs, as "ncurses 6.4.20221231".
std::string CursesVersion() {
  std::string running = curses_version();
  std::string built = "ncursesw " NCURSES_VERSION;
  if (running.find(NCURSES_VERSION) != std::string::npos) return built;
  return built + " (running " + running + ")";
}

}  // namespace mivo
