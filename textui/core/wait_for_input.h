// The polling loops' wait: until a mouse event is pending, a key was pushed back or a key
// is typed.
#pragma once

namespace mivo {

void WaitForInput();

}  // namespace mivo
