#include "textui/core/base_object.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

namespace mivo {

namespace {
// Blocks that operator new handed out and that no constructor has claimed yet. There can
// be several: in new A(new B) the block of A is allocated before B is made.
struct Block {
  std::uintptr_t Start;
  std::size_t Size;
};
std::vector<Block> unclaimedBlocks;
}  // namespace

void* BaseObject::operator new(std::size_t size) {
  void* block = ::operator new(size);
  unclaimedBlocks.push_back({reinterpret_cast<std::uintptr_t>(block), size});
  return block;
}

void BaseObject::operator delete(void* block) {
  // A constructor that threw leaves its block unclaimed.
  std::erase_if(unclaimedBlocks, [block](const Block& b) {
    return b.Start == reinterpret_cast<std::uintptr_t>(block);
  });
  ::operator delete(block);
}

// The first BaseObject constructed in a fresh block is the object the block was made for;
// objects embedded in it are built after it and find the block claimed.
BaseObject::BaseObject(uint16_t typeNumber) : TypeNumber(typeNumber), OnHeap(false) {
  auto self = reinterpret_cast<std::uintptr_t>(this);
  auto block = std::find_if(unclaimedBlocks.begin(), unclaimedBlocks.end(), [self](const Block& b) {
    return self >= b.Start && self < b.Start + b.Size;
  });
  if (block != unclaimedBlocks.end()) {
    OnHeap = true;
    unclaimedBlocks.erase(block);
  }
}

void BaseObject::Done(bool dispose) {
  if (dispose) delete this;
}

void BaseObject::Notify(uint16_t, uint16_t, void**) {}

void EndObject(BaseObject* object) {
  if (object) object->Done(object->OnHeap);
}

}  // namespace mivo
