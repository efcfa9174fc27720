// The settings dialog of mivof on the headless display, driven by random keys, extended
// keys, mouse reports and clicks until the script runs out: every editor key, the focus
// keys, the key help, Alt-X, Ok, Cancel and Send Job are within reach. A job that starts
// writes into the scratch folder, and a printer name reaches no spooler.
#include "base/program_exit.h"
#include "dosfront/settings_form.h"
#include "dosfront/text_console_reporter.h"
#include "engine/job_settings.h"
#include "engine/printer_code_table.h"
#include "platform/terminal/headless_display.h"
#include "tests/fuzz/scratch_dir.h"
#include "textui/core/toolkit.h"
#include "textui/dialogs/dialog_state.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>

namespace {

// The headless display gives a program many idle polls before it ends a script that ran
// out; the dialog is ended after a few, which makes the runs a hundred times faster. After
// the dialog the toolkit's exit actions get no input and no end.
class FuzzDisplay : public mivo::HeadlessDisplay {
 public:
  using HeadlessDisplay::HeadlessDisplay;
  bool Poll(mivo::InputEvent& event, int waitMs) override {
    if (!ScriptDone()) {
      idlePolls_ = 0;
      return HeadlessDisplay::Poll(event, waitMs);
    }
    if (dialogEnded_) return false;
    if (++idlePolls_ > 64) throw mivo::HeadlessInputExhausted();
    return false;
  }
  void EndDialog() { dialogEnded_ = true; }

 private:
  int idlePolls_ = 0;
  bool dialogEnded_ = false;
};

void Script(FuzzedDataProvider& data, FuzzDisplay& display) {
  while (data.remaining_bytes() > 0) {
    switch (data.ConsumeIntegralInRange(0, 5)) {
      case 0: display.Key(data.ConsumeIntegral<uint8_t>()); break;
      case 1: display.ExtendedKey(data.ConsumeIntegral<uint8_t>()); break;
      case 2:
        display.Mouse(data.ConsumeIntegralInRange<uint16_t>(0, 90),
                      data.ConsumeIntegralInRange<uint16_t>(0, 30),
                      data.ConsumeIntegralInRange<uint16_t>(0, 7));
        break;
      case 3:
        display.Click(data.ConsumeIntegralInRange<uint16_t>(0, 79),
                      data.ConsumeIntegralInRange<uint16_t>(0, 24));
        break;
      case 4: display.Type(data.ConsumeRandomLengthString(8)); break;
      default:
        display.Key(data.PickValueInArray<uint8_t>({9, 13, 27, 8}));
        break;  // Tab, Enter, Esc, Backspace
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static const bool noSpooler =
      ::setenv("CUPS_SERVER", mivo::fuzz::ScratchPath("no-spooler").c_str(), 1) == 0;
  if (!noSpooler) std::abort();
  FuzzedDataProvider data(bytes, size);
  FuzzDisplay display{80, 25};
  Script(data, display);

  mivo::JobSettings settings;
  settings.OutputName = mivo::fuzz::ScratchPath("out");
  mivo::PrinterCodeTable codes;
  mivo::TextConsoleReporter reporter;
  {
    mivo::Toolkit toolkit{display};
    mivo::InitDialogs();
    try {
      mivo::SettingsForm form(settings, codes, reporter);
      form.Run();
    } catch (const mivo::HeadlessInputExhausted&) {
    } catch (const mivo::ProgramExit&) {
    }
    display.EndDialog();
  }
  return 0;
}
