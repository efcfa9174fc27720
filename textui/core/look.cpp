/*
 * Chooses between the two attributes of a pair by MonoScreen as it stands at the call.
 */
#include "textui/core/look.h"

#include "textui/core/screen.h"

namespace mivo {

uint8_t AttrPair::Pick() const { return MonoScreen ? Mono : Color; }

}  // namespace mivo
