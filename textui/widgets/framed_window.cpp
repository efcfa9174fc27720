/*
 * Gives a window a close and a resize button on its frame and moves and resizes it together with
 * them. The controls hang in a linked list, each with a key; HandleFrameKey turns a key into a
 * click on the matching control, and the Action of either button works on TopWindow. MoveBy and
 * ResizeBy keep the controls' screen positions in step with Bounds, so a change of Bounds alone
 * would leave them behind. The title is kept whole in FullTitle and cut to the current width when
 * it is drawn.
 */
#include "textui/widgets/framed_window.h"

#include <vector>

#include "textui/core/console.h"
#include "textui/core/mouse.h"
#include "textui/core/object_type.h"
#include "textui/core/screen.h"
#include "textui/core/screen_rects.h"
#include "textui/core/text_state.h"

namespace mivo {
namespace {

constexpr std::string_view CloseCaption = "[\xFE]";
constexpr std::string_view ResizeCaption = "[\x12]";

// Shows a frame control again after the window's cells under it were redrawn: what it
// saved under itself is stale.
void Reshow(View& control) {
  if (control.IsDisabled()) return;
  control.Background.clear();
  control.Shown = false;
  control.Show();
}

}  // namespace

void FramedWindow::CloseButton::Action() {
  if (TopWindow) TopWindow->Close();
}

void FramedWindow::ResizeButton::Action() {
  if (TopWindow) TopWindow->Grow(static_cast<int16_t>(MouseX), static_cast<int16_t>(MouseY));
}

FramedWindow::FramedWindow(std::string_view title, const ScreenRect& bounds, const WindowLook& look,
                           uint16_t minWidth, uint16_t minHeight, uint16_t typeNumber)
    : Window(title, bounds, look, TypeOr(typeNumber, ObjectType::FramedWindow)),
      CloseControl(2, 0, CloseCaption, ControlLook{look.Frame, look.Title}, true,
                   ObjectType::CloseButton),
      ResizeControl(static_cast<int16_t>(bounds.X2 - bounds.X1 - 4),
                    static_cast<int16_t>(bounds.Y2 - bounds.Y1), ResizeCaption,
                    ControlLook{look.Frame, look.Title}, true, ObjectType::ResizeButton),
      MinWidth(minWidth),
      MinHeight(minHeight),
      FullTitle(title) {
  AddFrameControl(&ResizeControl, ResizeKey);
  AddFrameControl(&CloseControl, CloseKey);
}

FramedWindow::~FramedWindow() { FreeFrameControls(); }

void FramedWindow::FreeFrameControls() {
  // Only the nodes are deleted; the list does not own the controls. FrameControls ends up null, so
  // the destructor can run after Done without freeing a node twice.
  while (FrameControls) {
    FrameControlNode* next = FrameControls->Next;
    delete FrameControls;
    FrameControls = next;
  }
}

void FramedWindow::AddFrameControl(View* control, KeyCode key) {
  // A control arrives with a position relative to the window's corner and gets its screen position
  // here. The new node becomes the head, so of two enabled controls with the same key the one
  // added later is found.
  control->MoveBy(Bounds.X1, Bounds.Y1);
  FrameControls = new FrameControlNode{control, key, FrameControls};
}

FramedWindow::FrameControlNode* FramedWindow::FindFrameControlByKey(KeyCode key) const {
  for (FrameControlNode* node = FrameControls; node; node = node->Next)
    if (node->Key == key && !node->Control->IsDisabled()) return node;
  return nullptr;
}

std::string FramedWindow::FittedTitle() const {
  int room = Bounds.X2 - Bounds.X1 - 3;
  int length = static_cast<int>(FullTitle.size());
  // With X1 = 10 and X2 = 30 the room is 17: a title of 16 characters fits, and one of 20 becomes
  // ".." and its last 15.
  if (length + 1 <= room) return FullTitle;
  int kept = room > 2 ? room - 2 : 0;
  return ".." + FullTitle.substr(FullTitle.size() - static_cast<size_t>(kept));
}

void FramedWindow::Draw() {
  Title = FittedTitle();
  Window::Draw();
  for (FrameControlNode* node = FrameControls; node; node = node->Next) {
    // A control that reaches past the right edge is only marked as not shown, so that it is not
    // drawn outside the frame.
    if (node->Control->Bounds.X2 > Bounds.X2)
      node->Control->Shown = false;
    else
      Reshow(*node->Control);
  }
  DrawInterior();
}

void FramedWindow::MoveFrameControls(int16_t dx, int16_t dy) {
  // The close button is left out because it belongs to the top left corner, which stays put in
  // ResizeBy; MoveBy shifts it separately.
  for (FrameControlNode* node = FrameControls; node; node = node->Next)
    if (node->Control != &CloseControl) node->Control->MoveBy(dx, dy);
}

// Only the top window moves; the frame controls move with it.
void FramedWindow::MoveBy(int16_t dx, int16_t dy) {
  if (TopWindow != this) return;
  MoveFrameControls(dx, dy);
  CloseControl.MoveBy(dx, dy);
  Window::MoveBy(dx, dy);
}

bool FramedWindow::HandleFrameKey() {
  KeyCode key = ReadKeyCode();
  FrameControlNode* node = FindFrameControlByKey(key);
  if (!node) {
    // The key is put back, so that whoever reads keys next still gets it.
    PushKey(key);
    return false;
  }
  View& control = *node->Control;
  if (control.Shown) control.ShowSelected();
  control.Click(control.Bounds.X1, control.Bounds.Y1);
  control.ShowNormal();
  return true;
}

bool FramedWindow::Execute(int16_t /*x*/, int16_t /*y*/) { return HandleFrameKey(); }

void FramedWindow::Grow(int16_t /*x*/, int16_t /*y*/) {
  int16_t dx = 0, dy = 0;
  KeyCode key;
  {
    SavedTextState state;
    FullScreenTextWindow();
    Console().TextAttr = FrameAttr;
    key = TrackOutline(dx, dy, OutlineMode::Grow, MinWidth, MinHeight);
  }
  // Stands after the inner scope, so that the saved text state is back before the window is drawn
  // again. A key other than Enter drops the change.
  if (key == Key::Enter) ResizeBy(dx, dy);
}

void FramedWindow::ResizeBy(int16_t dx, int16_t dy) {
  if (TopWindow != this) return;
  MouseHidden hidden;
  ScreenRect area = Bounds;
  if (area.X2 < MaxCol) ++area.X2;
  if (area.Y2 < MaxRow) ++area.Y2;
  // The area is cleared while Bounds still has the old size, with the shadow column and row where
  // the screen has them.
  ClearRect(area);
  MoveFrameControls(dx, dy);
  Remove();
  Bounds.X2 = static_cast<int16_t>(Bounds.X2 + dx);
  Bounds.Y2 = static_cast<int16_t>(Bounds.Y2 + dy);
  Image.clear();
  // Two bytes per cell: 20 by 5 cells make 200.
  ImageSize = static_cast<uint16_t>(Bounds.Width() * Bounds.Height() * 2);
  Activate();
}

// The complete title is kept, and the window shows as much of it as fits.
void FramedWindow::SetTitle(std::string_view text) {
  if (TopWindow != this) return;
  FullTitle = text;
  Window::SetTitle(FittedTitle());
  if (Drawn) {
    Reshow(CloseControl);
    Reshow(ResizeControl);
  }
}

void FramedWindow::Done(bool dispose) {
  {
    MouseHidden hidden;
    FullTitle.clear();
    // The controls are ended while the list can still reach them; only then are the nodes freed.
    for (FrameControlNode* node = FrameControls; node; node = node->Next) node->Control->Done();
    FreeFrameControls();
  }
  Window::Done(dispose);
}

}  // namespace mivo
