/*
 * Describes the main dialog and the about dialog as constant tables. Each control row gives kind,
 * id, position, size and text, and each dialog resource adds a caption, bounds and style and
 * points to its rows. The rows are static constants, so they stay valid for as long as the
 * resources are used.
 */
#include "winfront/dialog_resources.h"

namespace mivo {

namespace {

using gui::ControlKind;
using gui::IdCancel;
using gui::IdOk;
using gui::NoId;

constexpr int LabelHeight = 8;

// Ids 101 to 108 are the edit fields and 109 to 116 the check boxes; code that addresses a control
// by id depends on these numbers, while labels, frames and the icon carry NoId. The & in a caption
// marks the letter that works as its keyboard shortcut. Positions have to fit the frames by hand:
// the last check boxes end at 170 + 12 = 182, inside the lower frame, which ends at 133 + 53 =
// 186.
constexpr gui::ControlResource MainControls[] = {
    {ControlKind::DefaultButton, IdOk, 9, 8, 26, 14, "&Ok"},
    {ControlKind::Button, IdCancel, 47, 8, 31, 14, "&Cancel"},
    {ControlKind::Icon, NoId, 255, 6, 0, 0, ProgramIcon},
    {ControlKind::Frame, NoId, 7, 26, 266, 104, ""},
    {ControlKind::Frame, NoId, 7, 133, 266, 53, ""},
    {ControlKind::Text, NoId, 12, 31, 0, LabelHeight, "Input File"},
    {ControlKind::Edit, 101, 70, 29, 102, 12, ""},
    {ControlKind::Text, NoId, 12, 47, 0, LabelHeight, "Output File"},
    {ControlKind::Edit, 102, 70, 46, 102, 12, ""},
    {ControlKind::Text, NoId, 12, 64, 0, LabelHeight, "Lines"},
    {ControlKind::Edit, 103, 70, 63, 30, 12, ""},
    {ControlKind::Text, NoId, 12, 81, 0, LabelHeight, "Cols"},
    {ControlKind::Edit, 104, 70, 80, 30, 12, ""},
    {ControlKind::Text, NoId, 104, 64, 0, LabelHeight, "Start Page"},
    {ControlKind::Edit, 105, 142, 63, 30, 12, ""},
    {ControlKind::Text, NoId, 104, 81, 0, LabelHeight, "End Page"},
    {ControlKind::Edit, 106, 142, 80, 30, 12, ""},
    {ControlKind::Text, NoId, 12, 97, 0, LabelHeight, "Header"},
    {ControlKind::Edit, 107, 70, 96, 200, 12, ""},
    {ControlKind::Text, NoId, 12, 113, 0, LabelHeight, "Footer"},
    {ControlKind::Edit, 108, 70, 112, 200, 12, ""},
    {ControlKind::CheckBox, 109, 13, 134, 96, 12, "Standard Header"},
    {ControlKind::CheckBox, 110, 121, 134, 96, 12, "Standard Footer"},
    {ControlKind::CheckBox, 111, 13, 146, 96, 12, "Centered Header"},
    {ControlKind::CheckBox, 112, 121, 146, 96, 12, "Centered Footer"},
    {ControlKind::CheckBox, 113, 13, 158, 96, 12, "Print Line Number"},
    {ControlKind::CheckBox, 114, 121, 158, 96, 12, "Use Form Feed"},
    {ControlKind::CheckBox, 115, 13, 170, 96, 12, "Wrap Long Lines"},
    {ControlKind::CheckBox, 116, 121, 170, 96, 12, "Printer Substitution"},
};

// Ok is the only control with an id here. It starts at 63, just below the frame, which ends at 5 +
// 55 = 60.
constexpr gui::ControlResource AboutControls[] = {
    {ControlKind::Frame, NoId, 7, 5, 131, 55, ""},
    {ControlKind::Text, NoId, 26, 10, 0, LabelHeight, "Folivane V4.0"},
    {ControlKind::CenteredText, NoId, 26, 20, 93, LabelHeight, "Tarvenco"},
    {ControlKind::Text, NoId, 29, 40, 0, LabelHeight, "Text Formatting Program"},
    {ControlKind::Text, NoId, 37, 49, 0, LabelHeight, "Windows Front End"},
    {ControlKind::DefaultButton, IdOk, 94, 63, 40, 14, "&Ok"},
    {ControlKind::Icon, NoId, 12, 65, 0, 0, ProgramIcon},
};

}  // namespace

// The size has to hold the controls above: the frames reach 7 + 266 = 273 of 278 across and 186 of
// 196 down.
const gui::DialogResource MainDialogResource = {
    .Name = "MIVODLG",
    .Caption = "MIVO V4.0 Windows Front-End",
    .X = 14,
    .Y = 10,
    .Width = 278,
    .Height = 196,
    .Style = gui::Caption | gui::SystemMenuBox | gui::MinimizeBox | gui::ModalFrame,
    .Controls = MainControls,
};

// Unlike the main dialog it has no minimize box.
const gui::DialogResource AboutDialogResource = {
    .Name = "MIVOABO",
    .Caption = "About MIVO",
    .X = 18,
    .Y = 18,
    .Width = 142,
    .Height = 92,
    .Style = gui::Caption | gui::SystemMenuBox | gui::ModalFrame,
    .Controls = AboutControls,
};

}  // namespace mivo
