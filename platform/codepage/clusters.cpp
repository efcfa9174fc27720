#include "platform/codepage/clusters.h"

#include "platform/codepage/utf8.h"

#include <utf8proc.h>

namespace mivo {

namespace {

constexpr char32_t VariationSelector16 = 0xFE0F;  // asks for emoji presentation

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

bool IsRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// A character that VS16 turns into an emoji: a pictograph, or a keycap's digit, # or *.
bool TakesEmojiPresentation(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || c == '#' || c == '*';
  return utf8proc_get_property(static_cast<utf8proc_int32_t>(c))->boundclass ==
         UTF8PROC_BOUNDCLASS_EXTENDED_PICTOGRAPHIC;
}

}  // namespace

int CharacterColumns(char32_t c) {
  if (IsControl(c)) return 1;
  return utf8proc_charwidth(static_cast<utf8proc_int32_t>(c));
}

namespace {

// The columns of each plain character of the first plane (see PlainColumns), NotPlain for
// the others: asked of the tables once.
class FirstPlane {
 public:
  FirstPlane() {
    for (char32_t c = 0; c < 0x10000; ++c) {
      const auto code = static_cast<utf8proc_int32_t>(c);
      const bool plain = !IsControl(c) && (c < 0xD800 || c > 0xDFFF) &&
                         utf8proc_get_property(code)->boundclass == UTF8PROC_BOUNDCLASS_OTHER;
      entries_[c] = plain ? static_cast<uint8_t>(CharacterColumns(c)) : NotPlain;
    }
  }
  const uint8_t* Entries() const { return entries_; }

 private:
  uint8_t entries_[0x10000];
};

}  // namespace

const uint8_t* PlainColumns() {
  static const FirstPlane plane;
  return plane.Entries();
}

Cluster NextCluster(std::string_view text, std::size_t at) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  if (static_cast<unsigned char>(data[at]) < 0x80 &&
      (at + 1 == size || static_cast<unsigned char>(data[at + 1]) < 0x80))
    return {1, 1};
  char32_t first;
  const int firstLength = DecodeUtf8(data + at, size - at, first);
  if (firstLength == Utf8CutShort) return {size - at, 1};
  if (firstLength <= 0) return {1, 1};
  std::size_t pos = at + static_cast<std::size_t>(firstLength);
  // The usual case: a plain character before an ASCII byte or another plain character.
  if (first < 0x10000) {
    const uint8_t* const plain = PlainColumns();
    if (const uint8_t columns = plain[first]; columns != NotPlain) {
      if (pos == size || static_cast<unsigned char>(data[pos]) < 0x80) return {pos - at, columns};
      char32_t next;
      if (DecodeUtf8(data + pos, size - pos, next) > 0 && next < 0x10000 && plain[next] != NotPlain)
        return {pos - at, columns};
    }
  }
  if (IsControl(first)) return {pos - at, 1};
  int columns = CharacterColumns(first);
  bool drawn = columns != 0;  // a character of the cluster takes a column
  int regionalIndicators = IsRegionalIndicator(first);
  utf8proc_int32_t state = 0;
  char32_t previous = first;
  while (pos < size) {
    char32_t next;
    const int length = DecodeUtf8(data + pos, size - pos, next);
    if (length <= 0 || IsControl(next)) break;
    // Nothing below U+0300 extends a cluster, unless it follows a prepended mark (which
    // lies above U+0600): the usual case needs no look at the tables.
    if (next < 0x300 && previous < 0x600) break;
    if (utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(previous),
                                         static_cast<utf8proc_int32_t>(next), &state))
      break;
    const int own = CharacterColumns(next);
    if (own > columns) columns = own;
    drawn = drawn || own != 0;
    if (next == VariationSelector16 && TakesEmojiPresentation(first)) columns = 2;
    regionalIndicators += IsRegionalIndicator(next);
    previous = next;
    pos += static_cast<std::size_t>(length);
  }
  if (regionalIndicators == 2) columns = 2;  // a flag
  if (!drawn) columns = 0;
  return {pos - at, static_cast<uint8_t>(columns)};
}

}  // namespace mivo
