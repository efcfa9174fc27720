// ListNode: a link of the chain that holds a mark list's items. A walk from a node
// stops at the ends of the chain and leaves in the starting node's Offset how far it got.
#pragma once

#include <cstdint>

#include "textui/core/base_object.h"
#include "textui/core/object_type.h"

namespace mivo {

class ListNode : public BaseObject {
 public:
  // The node owns its item: Done disposes of it.
  explicit ListNode(BaseObject* item) : BaseObject(ObjectType::ListNode), Item(item) {}

  // Unlinks the node and ends its item (freeing it when it lies on the heap).
  void Done(bool dispose = false) override;

  // The node n places from `node` (backwards for n < 0), or the end of the chain reached
  // first; node->Offset is the relative index reached.
  static ListNode* Walk(int n, ListNode* node);
  static void InsertAfter(ListNode* node, ListNode* added);
  static void Unlink(ListNode* node);
  // Ends the nodes on both sides of node, then node.
  static void FreeChain(ListNode* node);

  BaseObject* Item;
  ListNode* NextNode = nullptr;
  ListNode* PrevNode = nullptr;
  int16_t Offset = 0;
};

}  // namespace mivo
