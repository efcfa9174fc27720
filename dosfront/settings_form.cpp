/*
 * Moves the job settings into the dialog's controls and back, and starts a job from the open
 * dialog. The constructor builds and registers the controls, and DoneControls takes them out of
 * the registry again. The tables Boxes and Fields drive registration, adding and clean-up, so a
 * box or field missing from its table gets none of the three. The settings are held by reference:
 * what StoreControls writes is what SendJob runs and what the caller finds after the dialog.
 */
#include "dosfront/settings_form.h"

#include "engine/run_job.h"
#include "platform/codepage/cp437.h"
#include "platform/terminal/pc.h"
#include "textui/core/colors.h"
#include "textui/core/console.h"
#include "textui/core/screen.h"
#include "textui/core/screen_services.h"
#include "textui/core/text_state.h"
#include "textui/dialogs/control_registry.h"

namespace mivo {

namespace {
// In each pair of this and the next looks, the first entry keeps to black and grey and the second
// adds further colours; a selected control turns BlackOnGrey in the one and WhiteOnRed in the
// other.
constexpr WindowLook DialogLook{.FrameStyle = SingleFrame,
                                .Frame = {Colors::GreyOnBlack, Colors::YellowOnBlue},
                                .Interior = {Colors::GreyOnBlack, Colors::YellowOnBlue},
                                .Title = {Colors::BlackOnGrey, Colors::WhiteOnRed},
                                .Spare = {Colors::BlackOnGrey, Colors::WhiteOnRed},
                                .TitlePos = TitleTopCentre};
constexpr CheckBoxLook BoxLook{.CheckedMark = {Colors::GreyOnBlack, Colors::WhiteOnBlue},
                               .UncheckedMark = {Colors::GreyOnBlack, Colors::WhiteOnBlue},
                               .Selected = {Colors::BlackOnGrey, Colors::WhiteOnRed},
                               .Normal = {Colors::GreyOnBlack, Colors::YellowOnBlue}};
constexpr ControlLook FieldLook{.Normal = {Colors::GreyOnBlack, Colors::WhiteOnBlue},
                                .Selected = {Colors::BlackOnGrey, Colors::WhiteOnRed}};
constexpr ControlLook SendJobLook{.Normal = {Colors::GreyOnBlack, Colors::WhiteOnDarkGrey},
                                  .Selected = {Colors::BlackOnGrey, Colors::WhiteOnRed}};

using Id = SettingsControl;

CheckBox MakeBox(int16_t x, int16_t y, std::string_view caption) {
  return CheckBox(x, y, false, caption, 'X', ' ', BoxLook, true);
}

// A file name as the user means it: without the blanks around it.
std::string TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  // Text of blanks alone ends here, since substr would throw with npos as its start. Otherwise "
  // a.txt " has its first character at 2 and its last at 6, so 6 - 2 + 1 = 5 characters are kept.
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

template <typename Line>
Line MakeField(int16_t x, int16_t y, uint8_t cells, std::string_view name) {
  return Line(x, y, "", cells, name, FieldLook);
}
}  // namespace

void InitSettingsFormUnit() {
  Console().WriteRun("QUASK mivofrnt unit ");
  Console().WriteRun("Generated on 21-03-1993 Sunday, 12:03:59\n");
}

// Order counts here: AddControls walks the table, and a later entry lands nearer the head of the
// focus order. StandardHeader, last here, is therefore reached before StandardFooter.
const SettingsForm::BoxEntry SettingsForm::Boxes[8] = {
    {&SettingsForm::PrinterSubstitution, Id::PrinterSubstitution, &JobSettings::AllowPrinterCodes},
    {&SettingsForm::WrapLongLines, Id::WrapLongLines, &JobSettings::WrapLines},
    {&SettingsForm::UseFormFeed, Id::UseFormFeed, &JobSettings::FormFeed},
    {&SettingsForm::PrintLineNumber, Id::PrintLineNumber, &JobSettings::LineNumbers},
    {&SettingsForm::CenteredFooter, Id::CenteredFooter, &JobSettings::CenterFooter},
    {&SettingsForm::CenteredHeader, Id::CenteredHeader, &JobSettings::CenterHeader},
    {&SettingsForm::StandardFooter, Id::StandardFooter, &JobSettings::StandardFooter},
    {&SettingsForm::StandardHeader, Id::StandardHeader, &JobSettings::StandardHeader},
};

// Member pointers, as in Boxes, would not compile here: Lines, Cols, StartPage and EndPage are
// NumberInputLine, and a pointer to such a member does not convert to one of type InputLine.
// Object pointers do convert, so the list is made from this form on each call.
std::array<SettingsForm::FieldEntry, 8> SettingsForm::Fields() {
  return {{{&Footer, Id::Footer},
           {&Header, Id::Header},
           {&EndPage, Id::EndPage},
           {&StartPage, Id::StartPage},
           {&Cols, Id::Cols},
           {&Lines, Id::Lines},
           {&OutputName, Id::OutputName},
           {&InputName, Id::InputName}}};
}

SettingsForm::SettingsForm(JobSettings& settings, PrinterCodeTable& codes, Reporter& reporter)
    : SendJobButton(3, 16, "Send Job", SendJobLook, true, this),
      StandardHeader(MakeBox(2, 11, "Standard Header")),
      StandardFooter(MakeBox(26, 11, "Standard Footer")),
      CenteredHeader(MakeBox(2, 12, "Centered Header")),
      CenteredFooter(MakeBox(26, 12, "Centered Footer")),
      PrintLineNumber(MakeBox(2, 13, "Print Line Number")),
      UseFormFeed(MakeBox(26, 13, "Use Form-Feed")),
      WrapLongLines(MakeBox(2, 14, "Wrap long lines")),
      PrinterSubstitution(MakeBox(26, 14, "Printer substitution")),
      InputName(MakeField<InputLine>(12, 4, 49, "RW_INPUTNAME")),
      OutputName(MakeField<InputLine>(12, 5, 49, "RW_OUTPUTNAME")),
      Lines(MakeField<NumberInputLine>(12, 6, 3, "RW_LINES")),
      Cols(MakeField<NumberInputLine>(24, 6, 3, "RW_COLS")),
      StartPage(MakeField<NumberInputLine>(40, 6, 5, "RW_STARTPAGE")),
      EndPage(MakeField<NumberInputLine>(56, 6, 5, "RW_ENDPAGE")),
      Header(MakeField<InputLine>(12, 8, 49, "RW_HEADER")),
      Footer(MakeField<InputLine>(12, 9, 49, "RW_FOOTER")),
      settings_(settings),
      codes_(codes),
      reporter_(reporter) {
  // "Send Job" got its link to the form in its constructor and is not registered; the boxes and
  // fields get both here.
  for (const BoxEntry& entry : Boxes) {
    CheckBox& box = this->*entry.Box;
    RegisterControl(&box, entry.Id);
    box.SetLink(this);
  }
  for (const FieldEntry& entry : Fields()) {
    InputLine& field = *entry.Field;
    RegisterControl(&field, entry.Id);
    field.SetLink(this);
  }
}

void SettingsForm::LoadControls() {
  for (const BoxEntry& entry : Boxes) SetChecked(this->*entry.Box, settings_.*entry.Field);
  // A field holds one byte per cell, so the text is converted first: é is the two bytes C3 A9 in
  // UTF-8 and the single byte 82 in code page 437.
  SetText(InputName, Utf8ToCp437(settings_.InputName));
  SetText(OutputName, Utf8ToCp437(settings_.OutputName));
  SetText(Header, Utf8ToCp437(settings_.HeaderText));
  SetText(Footer, Utf8ToCp437(settings_.FooterText));
  SetNumber(Lines, settings_.LinesPerPage);
  SetNumber(Cols, settings_.Columns);
  // A page above 32767 goes in as a negative number, and the cast in StoreControls undoes this:
  // 65535 goes in as -1, and uint16_t(-1) is 65535 again.
  SetNumber(StartPage, int16_t(settings_.FirstPage));
  SetNumber(EndPage, int16_t(settings_.LastPage));
}

// Has to run before AddControls and AddTexts, which dereference DialogWindow.
void SettingsForm::CreateDialog() {
  DialogWindow = new Dialog(ScreenRect{4, 1, 72, 18},
                            DialogButtonPlaces{.Cancel = {2, 2}, .Reset = {9, 2}, .Ok = {15, 2}},
                            "MIVO V4.0 Front-End", DialogLook);
}

// Each addition goes to the head of the focus order, so the focus runs from the input
// name down to "Send Job", then Ok, Reset and Cancel.
void SettingsForm::AddControls() {
  AddControl(*DialogWindow, SendJobButton);
  for (const BoxEntry& entry : Boxes) AddControl(*DialogWindow, this->*entry.Box);
  for (const FieldEntry& entry : Fields()) AddControl(*DialogWindow, *entry.Field);
}

// Each label ends two columns before its field on the same row: "Cols : " takes columns 16 to 22
// and its field starts at 24. A field moved in the constructor needs its label moved here.
void SettingsForm::AddTexts() {
  AddText(*DialogWindow, 3, 4, "Input : ");
  AddText(*DialogWindow, 2, 5, "Output : ");
  AddText(*DialogWindow, 3, 6, "Lines : ");
  AddText(*DialogWindow, 16, 6, "Cols : ");
  AddText(*DialogWindow, 28, 6, "From Page :");
  AddText(*DialogWindow, 46, 6, "To Page :");
  AddText(*DialogWindow, 2, 8, "Header : ");
  AddText(*DialogWindow, 2, 9, "Footer : ");
}

void SettingsForm::StoreControls() {
  for (const BoxEntry& entry : Boxes) settings_.*entry.Field = (this->*entry.Box).IsTrue();
  // The fields hold code page 437 cells; the settings hold UTF-8.
  auto cells = [](InputLine& field) {
    std::string value;
    field.GetText(value);
    return value;
  };
  // A name of blanks alone becomes empty. The header and footer go through TrimRight instead, so
  // that blanks in front stay as indentation.
  settings_.InputName = Cp437TextToUtf8(TrimBlanks(cells(InputName)));
  settings_.OutputName = Cp437TextToUtf8(TrimBlanks(cells(OutputName)));
  settings_.HeaderText = Cp437TextToUtf8(TrimRight(cells(Header)));
  settings_.FooterText = Cp437TextToUtf8(TrimRight(cells(Footer)));
  settings_.LinesPerPage = uint8_t(Lines.GetValue());
  settings_.Columns = uint8_t(Cols.GetValue());
  settings_.FirstPage = uint16_t(StartPage.GetValue());
  settings_.LastPage = uint16_t(EndPage.GetValue());
}

void SettingsForm::DoneControls() {
  for (const BoxEntry& entry : Boxes) {
    (this->*entry.Box).Done();
    // The address and identifier must be the pair that the constructor registered.
    UnregisterControl(&(this->*entry.Box), entry.Id);
  }
  for (const FieldEntry& entry : Fields()) {
    entry.Field->Done();
    UnregisterControl(entry.Field, entry.Id);
  }
}

// Every notice stores the controls, so the settings can change before Ok; the caller still runs
// and saves only if the dialog was accepted. The button is compared as a View pointer because a
// base part may lie at another address than the whole object.
void SettingsForm::Notify(uint16_t, uint16_t, void** data) {
  StoreControls();
  if (data && *data == static_cast<View*>(&SendJobButton)) SendJob();
}

void SettingsForm::SendJob() {
  // Needed for a direct call; coming from Notify, it writes the same values again.
  StoreControls();
  SavedTextState state;
  FullScreenTextWindow();
  Console().GotoXY(1, MaxRow - 4);
  RunJob(settings_, codes_, reporter_);
  // A job's pages on the terminal (output CON) have written over the dialog.
  Pc::Current().Repaint();
}

}  // namespace mivo
