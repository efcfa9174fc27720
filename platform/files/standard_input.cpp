/*
 * Recognises the names that mean standard input and sorts the state of descriptor 0 into three
 * cases.
 */
#include "platform/files/standard_input.h"

#include "platform/files/standard_descriptors.h"

#include <unistd.h>

namespace mivo {

bool NamesStandardInput(std::string_view name) {
  if (name == "-") return true;
  if (name.ends_with(':')) name.remove_suffix(1);
  // Setting bit 0x20 turns an ASCII capital into its small letter: 'C' (0x43) becomes 'c' (0x63).
  return name.size() == 3 && (name[0] | 0x20) == 'c' && (name[1] | 0x20) == 'o' &&
         (name[2] | 0x20) == 'n';
}

StandardInputState StandardInputStateNow() {
  // Asked first, since a descriptor closed at the start now leads to /dev/null and would pass for
  // readable.
  if (ClosedAtStart(STDIN_FILENO)) return StandardInputState::Closed;
  if (::isatty(STDIN_FILENO) == 1) return StandardInputState::Terminal;
  return StandardInputState::Readable;
}

}  // namespace mivo
