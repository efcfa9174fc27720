/*
 * Checks that string nodes link on either side of a neighbour, that Walk reports the steps it
 * could not make, and that deleting a node joins its neighbours.
 */
#include "textui/widgets/string_node.h"

#include <gtest/gtest.h>

namespace mivo {
namespace {

TEST(StringNode, InsertsWalksAndUnlinksOnDestruction) {
  auto* a = new StringNode("a", 1);
  auto* c = new StringNode("c", 1);
  StringNode::InsertAfter(a, c);
  auto* b = new StringNode("b", 1);
  StringNode::InsertBefore(c, b);
  int missing = -1;
  EXPECT_EQ(StringNode::Walk(2, a, missing)->Text, "c");
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(StringNode::Walk(5, a, missing)->Text, "c");  // the last node, 3 steps short
  EXPECT_EQ(missing, 3);
  delete b;
  EXPECT_EQ(a->Next, c);
  EXPECT_EQ(c->Prev, a);
  StringNode::FreeList(a);
}

TEST(StringNode, InsertingBeforeNothingLeavesTheNodeAlone) {
  StringNode alone("x", 10);
  StringNode::InsertBefore(nullptr, &alone);
  EXPECT_EQ(alone.Next, nullptr);
  EXPECT_EQ(alone.Prev, nullptr);
  // The second constructor argument reserves room in Text beyond its current length.
  EXPECT_GE(alone.Text.capacity(), 10u);
}

}  // namespace
}  // namespace mivo
