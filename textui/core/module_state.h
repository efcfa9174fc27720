// The toolkit's module state: every mutable global of its three layers, listed here with
// the reason it is global and the place that resets it. The toolkit is one per process
// and single-threaded, its objects are made and ended by the programs in any order, and
// the mouse handler runs outside the main flow: what many objects read or the handler
// writes is module state, as the toolkit's own design has it. Starting the toolkit resets
// it all (tests start it more than once in one process).
//
// Core (ResetCoreState, below; the screen's and the mouse's by their start-up steps):
//   screen.h        ActiveAdapter, MonoScreen, VideoBuffer, ScreenCols, ScreenRows,
//                   ScreenBytes, MaxCol, MaxRow, CharHeight: the screen as start-up found
//                   it, read by every drawing object (InitScreenGeometry, InitScreen).
//                   ClearChar, ClearAttr: the cell ClearRect writes, set by the programs.
//   mouse.h         MousePresent, MouseX, MouseY, MouseButtons, MouseEventPending: the
//                   driver's answer and the last event, written by the event handler and
//                   polled by every input loop; MouseHandlerMask, MouseHandlerProc: the
//                   handler installed, for the loops that put it back (InitMouse).
//   key_code.h      KeyPushed, PushedKey: the one key a widget gives back to the next
//                   reader, whoever that is.
//   window.h        BottomWindow, TopWindow: the window stack, which every window walks;
//                   BottomReserve: rows kept free below interactive moves.
//   global_keys.h   GlobalKeys: the keys that end editing in any field (InitGlobalKeys);
//                   TerminationHook, HelpHook: what Alt-X and F1 do, set by a layer above.
//   text_state.cpp  the stack of saved text states (PushTextState).
//   screen_services.cpp  the window cascade's counter (NextWindowRect).
//   base_object.cpp the blocks new handed out that no object has claimed yet: a block
//                   lives between operator new and the constructor it is made for, and is
//                   never left over between two objects.
// Dialogs (InitDialogs, dialogs/dialog_state.h):
//   dialog.h        ActiveDialog: the dialog whose loop runs, which its buttons end;
//                   KeyHelpEnabled: F1 shows no key help over a key help.
//   control_registry.h  Registry(): the identifiers that generated forms reserve.
//   confirm.cpp     the answer of the confirmation box, set by its buttons (each box sets
//                   it before it runs).
// Widgets (ResetWidgetState, widgets/widget_state.h):
//   expression_line.h  ScientificResult, ResultDecimals: how the calculator writes values.
//   pick_dialog.h   PickDialog::Chosen: the last pick ended through its choose button.
//   expr_eval.h     the program's one evaluator: its variables V0..V9 live as long as
//                   the program.
#pragma once

namespace mivo {

// The core's own state as a fresh process has it: an empty window stack and text state
// stack, no key pushed back, the cascade at its start, no termination or help hook, the
// blank clear cell. The screen's and the mouse's state are their start-up steps' work.
void ResetCoreState();

}  // namespace mivo
