// The looks the toolkit tests draw with.
#pragma once

#include "textui/core/colors.h"
#include "textui/core/look.h"

namespace mivo::test_looks {

// Grey on black everywhere, a single frame, the title at the top left.
inline constexpr AttrPair Grey{Colors::GreyOnBlack, Colors::GreyOnBlack};
inline constexpr WindowLook Plain{.FrameStyle = SingleFrame,
                                  .Frame = Grey,
                                  .Interior = Grey,
                                  .Title = Grey,
                                  .Spare = Grey,
                                  .TitlePos = TitleTopLeft};

// The look of mivof's settings dialog and of its controls.
inline constexpr WindowLook Dialog{.FrameStyle = SingleFrame,
                                   .Frame = {Colors::GreyOnBlack, Colors::YellowOnBlue},
                                   .Interior = {Colors::GreyOnBlack, Colors::YellowOnBlue},
                                   .Title = {Colors::BlackOnGrey, Colors::WhiteOnRed},
                                   .Spare = {Colors::BlackOnGrey, Colors::WhiteOnRed},
                                   .TitlePos = TitleTopCentre};
inline constexpr ControlLook Field{.Normal = {Colors::GreyOnBlack, Colors::WhiteOnBlue},
                                   .Selected = {Colors::BlackOnGrey, Colors::WhiteOnRed}};

// A window of the widget tests: white on blue, yellow on blue inside, the title white on
// red; a single frame with the title centred.
inline constexpr WindowLook Widget{.FrameStyle = SingleFrame,
                                   .Frame = {Colors::GreyOnBlack, Colors::WhiteOnBlue},
                                   .Interior = {Colors::GreyOnBlack, Colors::YellowOnBlue},
                                   .Title = {Colors::BlackOnGrey, Colors::WhiteOnRed},
                                   .Spare = {},
                                   .TitlePos = TitleTopCentre};

}  // namespace mivo::test_looks
