// The confirmation box: a question with a yes and a no button, and the termination
// question that the toolkit's Alt-X asks.
#pragma once

#include <string_view>

namespace mivo {

// Shows the question in a box of its own over whatever is on screen, the focus on the no
// button; true when yes was chosen. The dialog that was running goes on afterwards.
bool Confirm(std::string_view question, std::string_view yes, std::string_view no);

// "Abort" ends the program at once with exit code 77; "Cancel" goes back.
void AskTermination();

}  // namespace mivo
