// The order in which the clusters of a printed line are shown, by the Unicode bidirectional
// algorithm (FriBidi): right-to-left stretches (Hebrew, Arabic, Syriac, Thaana...) run right
// to left, and the numbers and left-to-right words inside them left to right. The base
// direction of a line is that of its first strong character, left to right for a line with
// none. Clusters move whole: a letter keeps its marks, and each cluster keeps its cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace mivo {

class DisplayOrder {
 public:
  // Whether the UTF-8 text holds a character that runs right to left (a Hebrew or Arabic
  // letter, a right-to-left mark or embedding): a text without one shows as it is stored.
  static bool HasRightToLeft(std::string_view text);
  // The direction of the first strong character of the UTF-8 text: right to left (true),
  // left to right (false), or none when the text has no strong character (digits, blanks
  // and signs only).
  static std::optional<bool> FirstStrong(std::string_view text);

  // Orders the clusters of a valid UTF-8 text, cluster k being the bytes from starts[k] to
  // starts[k + 1] (the last to the end of the text), in a line of the base direction given.
  // Afterwards Order()[k] is the cluster shown k-th from the left and RightToLeft(c) tells
  // whether cluster c is in a right-to-left stretch (its glyphs run right to left).
  void Arrange(std::string_view text, std::span<const std::size_t> starts, bool rightToLeft);
  const std::vector<uint32_t>& Order() const { return order_; }
  bool RightToLeft(std::size_t cluster) const { return levels_[cluster] & 1; }
  // Whether cluster c lies inside a stretch shown the other way round from the line's
  // left-to-right order (its level is above 0): a right-to-left stretch with the numbers
  // and words inside it, or the whole of a right-to-left line.
  bool Turned(std::size_t cluster) const { return levels_[cluster] > 0; }

 private:
  std::vector<uint32_t> characters_;
  std::vector<uint32_t> types_;
  std::vector<int32_t> brackets_;
  std::vector<int8_t> characterLevels_;
  std::vector<uint8_t> levels_;  // per cluster
  std::vector<uint32_t> order_;
};

}  // namespace mivo
