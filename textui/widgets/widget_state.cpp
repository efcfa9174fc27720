/*
 * Puts the widgets' global variables back to their starting values, replacing the evaluator with a
 * newly constructed one.
 */
#include "textui/widgets/widget_state.h"

#include "textui/widgets/expr_eval.h"
#include "textui/widgets/expression_line.h"
#include "textui/widgets/pick_dialog.h"

namespace mivo {

void ResetWidgetState() {
  ScientificResult = false;
  ResultDecimals = 2;
  PickDialog::Chosen = false;
  ProgramEvaluator() = ExprEval();
}

}  // namespace mivo
