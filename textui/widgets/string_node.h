// A doubly linked node that owns one string: the items of a select list and the lines of
// an input history are chains of these. Destroying a node unlinks it first.
#pragma once

#include <string>
#include <string_view>

namespace mivo {

class StringNode {
 public:
  // The text keeps room for at least `minLength` characters.
  StringNode(std::string_view text, size_t minLength);
  virtual ~StringNode();
  StringNode(const StringNode&) = delete;
  StringNode& operator=(const StringNode&) = delete;

  std::string Text;
  StringNode* Next = nullptr;
  StringNode* Prev = nullptr;

  // Links `added` in front of `node` (or leaves it alone when node is null), and the mirror.
  static void InsertBefore(StringNode* node, StringNode* added);
  static void InsertAfter(StringNode* node, StringNode* added);
  // Destroys every node reachable from head through Next, and head.
  static void FreeList(StringNode* head);
  // Follows Next from node at most n times; `missing` is the number of steps that could
  // not be taken because the list ended (0 when it was long enough).
  static StringNode* Walk(int n, StringNode* node, int& missing);
};

}  // namespace mivo
