/*
 * Links, walks and frees a doubly linked chain; freeing it relies on Done taking each ended node
 * out.
 */
#include "textui/widgets/list_node.h"

namespace mivo {

void ListNode::Done(bool dispose) {
  Unlink(this);
  if (Item) EndObject(Item);
  Item = nullptr;
  BaseObject::Done(dispose);
}

// From the first of three nodes, n = 5 returns the third and leaves Offset 2; n = -1 returns the
// first with Offset 0.
ListNode* ListNode::Walk(int n, ListNode* node) {
  if (!node) return nullptr;
  ListNode* at = node;
  int reached = 0;
  while (reached < n && at->NextNode) {
    at = at->NextNode;
    ++reached;
  }
  while (reached > n && at->PrevNode) {
    at = at->PrevNode;
    --reached;
  }
  node->Offset = static_cast<int16_t>(reached);
  return at;
}

void ListNode::InsertAfter(ListNode* node, ListNode* added) {
  added->PrevNode = node;
  added->NextNode = node ? node->NextNode : nullptr;
  if (!node) return;
  if (node->NextNode) node->NextNode->PrevNode = added;
  node->NextNode = added;
}

void ListNode::Unlink(ListNode* node) {
  if (node->PrevNode) node->PrevNode->NextNode = node->NextNode;
  if (node->NextNode) node->NextNode->PrevNode = node->PrevNode;
  node->NextNode = node->PrevNode = nullptr;
}

void ListNode::FreeChain(ListNode* node) {
  // Done unlinks the ended neighbour, so node's pointer moves on to the next one; the loops below
  // depend on that to finish.
  if (!node) return;
  while (node->NextNode) EndObject(node->NextNode);
  while (node->PrevNode) EndObject(node->PrevNode);
  EndObject(node);
}

}  // namespace mivo
