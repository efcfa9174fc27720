// View: a rectangle of cells inside a window that can be shown and hidden, drawn in a
// normal and a selected look, moved, hit by the mouse and given keys. Both looks are kept
// as cell images after their first drawing, and the cells under a shown view are saved so
// that hiding it puts them back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "textui/core/base_object.h"
#include "textui/core/key_code.h"
#include "textui/core/screen_rect.h"

namespace mivo {

class View : public BaseObject {
 public:
  // Neither draws nor allocates.
  View(const ScreenRect& bounds, const ScreenRect& hitRect, std::string_view caption,
       std::vector<uint8_t> image = {}, std::vector<uint8_t> selectedImage = {},
       bool trackPress = false, uint16_t typeNumber = 0);

  void Done(bool dispose = false) override;
  virtual void Show();
  virtual void Draw();
  virtual void Hide();
  virtual void ShowSelected();
  virtual void ShowNormal();
  virtual void DrawSelected();
  virtual bool HitTest(int16_t x, int16_t y);  // mouse pixels
  virtual void MoveBy(int16_t dx, int16_t dy);
  virtual void MoveTo(int16_t x, int16_t y);
  virtual void Click(int16_t x, int16_t y);
  virtual void SaveUndo();
  virtual void Undo();
  virtual void Reset();
  virtual void HandleKey(KeyCode key);

  void SaveImage();
  void SaveSelectedImage();
  void SaveBackground();
  void Enable();
  void Disable();
  bool IsDisabled() const { return Disabled; }
  void SetLink(BaseObject* object) { Link = object; }
  BaseObject* GetLink() const { return Link; }
  // The dialog loop's click entry: a view with TrackPress follows the mouse while the
  // button is held and clicks only when it is released on the view.
  void TrackClick(int16_t x, int16_t y);

  ScreenRect Bounds;
  ScreenRect HitRect;
  bool Disabled = false;
  bool Shown = false;
  std::vector<uint8_t> Image;          // empty: none
  std::vector<uint8_t> SelectedImage;  // empty: none
  std::vector<uint8_t> Background;     // empty: none
  uint16_t ImageSize;
  std::string Caption;
  BaseObject* Link = nullptr;
  bool TrackPress;
};

}  // namespace mivo
