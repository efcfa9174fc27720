// A message for the user, kept in pieces: the program's own words, and the texts that come
// from outside it (names, the user's texts and bytes, the reasons the system gives). Each
// reporter shows the outside texts in its user's encoding and so that they cannot act on
// a terminal (ShownText); the words are ASCII, with '\n' ending a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mivo {

class Message {
 public:
  struct Piece {
    std::string Text;
    bool Foreign;  // from outside the program
  };

  Message& Words(std::string_view words) { return Add(words, false); }
  Message& Foreign(std::string_view text) { return Add(text, true); }
  Message& Append(const Message& more);

  const std::vector<Piece>& Pieces() const { return pieces_; }
  // Every piece as it is, joined: the message's bytes.
  std::string Bytes() const;

 private:
  Message& Add(std::string_view text, bool foreign);
  std::vector<Piece> pieces_;
};

}  // namespace mivo
