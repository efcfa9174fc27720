/*
 * Asks utf8proc whether a character is a mark, and whether a short run of characters normalizes to
 * a single one.
 */
#include "pages/composition.h"

#include <utf8proc.h>

#include <algorithm>

namespace mivo {

bool IsMark(char32_t c) {
  const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(c));
  return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_MC ||
         category == UTF8PROC_CATEGORY_ME;
}

char32_t ComposedCharacter(std::u32string_view characters) {
  // A cluster that composes to one character is short.
  utf8proc_int32_t buffer[8];
  // The run is normalized in place, so it must fit the buffer: more than 8 characters answer 0.
  if (characters.empty() || characters.size() > std::size(buffer)) return 0;
  std::copy(characters.begin(), characters.end(), buffer);
  const utf8proc_ssize_t length =
      utf8proc_normalize_utf32(buffer, static_cast<utf8proc_ssize_t>(characters.size()),
                               static_cast<utf8proc_option_t>(UTF8PROC_COMPOSE | UTF8PROC_STABLE));
  // An error comes back as a negative length and answers 0 too.
  return length == 1 ? static_cast<char32_t>(buffer[0]) : 0;
}

}  // namespace mivo
