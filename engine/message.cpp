#include "engine/message.h"

namespace mivo {

Message& Message::Add(std::string_view text, bool foreign) {
  if (text.empty()) return *this;
  // Each outside text stays a piece of its own: its encoding is judged on its own.
  if (!foreign && !pieces_.empty() && !pieces_.back().Foreign)
    pieces_.back().Text.append(text);
  else
    pieces_.push_back({std::string(text), foreign});
  return *this;
}

Message& Message::Append(const Message& more) {
  for (const Piece& piece : more.pieces_) Add(piece.Text, piece.Foreign);
  return *this;
}

std::string Message::Bytes() const {
  std::string bytes;
  for (const Piece& piece : pieces_) bytes += piece.Text;
  return bytes;
}

}  // namespace mivo
