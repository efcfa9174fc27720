// Looks: the attributes a window or a control is drawn in. Every drawn object is given
// both a monochrome and a colour attribute for each part and keeps the one that matches
// the screen (MonoScreen), picked once when it is constructed.
#pragma once

#include <cstdint>

namespace mivo {

struct AttrPair {
  uint8_t Mono = 0;
  uint8_t Color = 0;
  // The attribute for the screen as it is.
  uint8_t Pick() const;
};

// Frame styles of a window (see FrameStyles) and the places of its title.
inline constexpr uint8_t BlankFrame = 0, SingleFrame = 1, DoubleFrame = 2;
inline constexpr uint8_t TitleTopLeft = 0, TitleTopCentre = 1, TitleBottomLeft = 2,
                         TitleBottomCentre = 3;

struct WindowLook {
  uint8_t FrameStyle = SingleFrame;
  AttrPair Frame;
  AttrPair Interior;
  AttrPair Title;
  // Not used by the window; a dialog draws its buttons with its monochrome value.
  AttrPair Spare;
  uint8_t TitlePos = TitleTopCentre;
};

// The look with another frame style and title place: for the kinds of window that have
// their own.
constexpr WindowLook WithFrame(WindowLook look, uint8_t frameStyle, uint8_t titlePos) {
  look.FrameStyle = frameStyle;
  look.TitlePos = titlePos;
  return look;
}

// A one-line control: its normal look and its selected (focused, current) one.
struct ControlLook {
  AttrPair Normal;
  AttrPair Selected;
};

}  // namespace mivo
