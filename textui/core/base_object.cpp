#include "textui/core/base_object.h"

#include <cstdint>
#include <new>

namespace mivo {

namespace {
// The block that operator new handed out last and has not yet been claimed by the
// constructor of the object built in it.
std::uintptr_t newBlock = 0;
std::size_t newBlockSize = 0;
}  // namespace

void* BaseObject::operator new(std::size_t size) {
  void* block = ::operator new(size);
  newBlock = reinterpret_cast<std::uintptr_t>(block);
  newBlockSize = size;
  return block;
}

void BaseObject::operator delete(void* block) { ::operator delete(block); }

// The first BaseObject constructed in a fresh block is the object the block was made for;
// objects embedded in it are built after it and find the block claimed.
BaseObject::BaseObject(uint16_t typeNumber) : TypeNumber(typeNumber) {
  auto self = reinterpret_cast<std::uintptr_t>(this);
  OnHeap = newBlock != 0 && self >= newBlock && self < newBlock + newBlockSize;
  if (OnHeap) newBlock = 0;
}

void BaseObject::Done(bool dispose) {
  if (dispose) delete this;
}

void BaseObject::Notify(uint16_t, uint16_t, void**) {}

void EndObject(BaseObject* object) {
  if (object) object->Done(object->OnHeap);
}

}  // namespace mivo
