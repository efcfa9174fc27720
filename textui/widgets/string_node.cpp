/*
 * Links, unlinks and walks chains of nodes. The functions change only the nodes, so a caller that
 * keeps head or tail pointers has to update them itself.
 */
#include "textui/widgets/string_node.h"

#include <algorithm>

namespace mivo {

StringNode::StringNode(std::string_view text, size_t minLength) : Text(text) {
  Text.reserve(std::max(minLength, text.size()));
}

StringNode::~StringNode() {
  if (Prev) Prev->Next = Next;
  if (Next) Next->Prev = Prev;
}

void StringNode::InsertBefore(StringNode* node, StringNode* added) {
  added->Next = node;
  added->Prev = node ? node->Prev : nullptr;
  if (!node) return;
  if (node->Prev) node->Prev->Next = added;
  node->Prev = added;
}

void StringNode::InsertAfter(StringNode* node, StringNode* added) {
  added->Prev = node;
  added->Next = node ? node->Next : nullptr;
  if (!node) return;
  if (node->Next) node->Next->Prev = added;
  node->Next = added;
}

void StringNode::FreeList(StringNode* head) {
  while (head) {
    // Next is read before the delete, which destroys the node holding it.
    StringNode* next = head->Next;
    delete head;
    head = next;
  }
}

// From the first of 5 nodes, n = 7 answers the last node with missing = 3. A null node answers
// null with missing = n.
StringNode* StringNode::Walk(int n, StringNode* node, int& missing) {
  missing = n;
  while (node && missing > 0 && node->Next) {
    node = node->Next;
    --missing;
  }
  return node;
}

}  // namespace mivo
