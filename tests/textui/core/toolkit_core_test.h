// The toolkit started on a headless 80 x 25 colour page, for the core's tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/terminal/headless_display.h"
#include "textui/core/toolkit.h"

namespace mivo {

class ToolkitCoreTest : public testing::Test {
 protected:
  void Start(const VideoHardware& hardware) {
    toolkit_.reset();
    screen_ = std::make_unique<HeadlessDisplay>(hardware);
    toolkit_ = std::make_unique<Toolkit>(*screen_);
  }
  void SetUp() override { Start(HeadlessDisplay::Vga()); }
  void TearDown() override { toolkit_.reset(); }
  HeadlessDisplay& Screen() { return *screen_; }

 private:
  std::unique_ptr<HeadlessDisplay> screen_;
  std::unique_ptr<Toolkit> toolkit_;
};

}  // namespace mivo
