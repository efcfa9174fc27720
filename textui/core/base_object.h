// BaseObject: the root of every toolkit object. It carries the object's type number and
// whether the object lies on the heap. Done ends an object; with dispose it also frees a
// heap object (each kind's Done does its own work, calls its base's Done without
// disposing, and frees the object last).
#pragma once

#include <cstddef>
#include <cstdint>

namespace mivo {

class BaseObject {
 public:
  explicit BaseObject(uint16_t typeNumber);
  virtual ~BaseObject() = default;
  BaseObject(const BaseObject&) = delete;
  BaseObject& operator=(const BaseObject&) = delete;

  // Heap objects are made with new, so that OnHeap can be told.
  static void* operator new(std::size_t size);
  static void operator delete(void* block);

  virtual void Done(bool dispose = false);
  // Persistence: a kind that saves itself reads (Load) and writes (Store) its fields here.
  // The hooks keep their places among the virtual methods; nothing in this system calls
  // them yet.
  virtual void Load() {}
  virtual void Store() {}
  virtual void Notify(uint16_t info, uint16_t command, void** data);

  uint16_t TypeNumber;
  bool OnHeap;
};

// Ends an object: Done, disposing it when it lies on the heap.
void EndObject(BaseObject* object);

}  // namespace mivo
