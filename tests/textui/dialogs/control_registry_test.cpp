/*
 * Pins down how the control registry hands out entries: registering returns a 1-based entry
 * number, or 0 when the identifier is already present. The cases pass null controls, so the
 * identifier alone tells entries apart. The last test works on the registry shared by the dialog
 * module, the others on a local one.
 */
#include "textui/dialogs/control_registry.h"

#include <gtest/gtest.h>

#include "textui/dialogs/dialog_state.h"

namespace mivo {
namespace {

TEST(ControlRegistry, GrowsByTenWhenFullAndKeepsEveryEntry) {
  ControlRegistry registry;
  EXPECT_EQ(registry.Capacity(), 40);
  for (uint16_t id = 1; id <= 41; ++id) EXPECT_EQ(registry.Register(nullptr, id), id);
  EXPECT_EQ(registry.Capacity(), 50);
  EXPECT_EQ(registry.UsedCount(), 41);
  // Being refused again proves that the identifiers survived the growth from 40 to 50 entries.
  for (uint16_t id = 1; id <= 41; ++id) EXPECT_EQ(registry.Register(nullptr, id), 0) << id;
}

TEST(ControlRegistry, RefusesAnIdentifierTwiceUntilItIsUnregistered) {
  ControlRegistry registry;
  EXPECT_EQ(registry.Register(nullptr, 4097), 1);
  EXPECT_EQ(registry.Register(nullptr, 4097), 0);
  EXPECT_EQ(registry.UsedCount(), 1);
  EXPECT_TRUE(registry.Unregister(nullptr, 4097));
  EXPECT_FALSE(registry.Unregister(nullptr, 4097));
  EXPECT_EQ(registry.UsedCount(), 0);
  EXPECT_EQ(registry.Register(nullptr, 4097), 1);
}

TEST(ControlRegistry, ReusesTheLowestFreedEntry) {
  ControlRegistry registry;
  for (uint16_t id = 10; id < 15; ++id) registry.Register(nullptr, id);
  EXPECT_TRUE(registry.Unregister(nullptr, 12));  // entry 3
  EXPECT_EQ(registry.Register(nullptr, 99), 3);
  // Entries 1 to 5 are taken again once 99 fills the gap, so the next one is 6.
  EXPECT_EQ(registry.Register(nullptr, 100), 6);
}

TEST(ControlRegistry, UnknownIdentifierChangesNothing) {
  ControlRegistry registry;
  registry.Register(nullptr, 1);
  EXPECT_FALSE(registry.Unregister(nullptr, 2));
  EXPECT_EQ(registry.UsedCount(), 1);
}

TEST(ControlRegistry, TheDialogModuleStartsWithAnEmptyRegistry) {
  // Leaves something behind for InitDialogs to discard.
  RegisterControl(nullptr, 4097);
  InitDialogs();
  EXPECT_EQ(Registry().UsedCount(), 0);
  EXPECT_EQ(Registry().Capacity(), 40);
  EXPECT_EQ(RegisterControl(nullptr, 4097), 1);
  // The registry outlives this test, so the entry is given back.
  UnregisterControl(nullptr, 4097);
}

}  // namespace
}  // namespace mivo
