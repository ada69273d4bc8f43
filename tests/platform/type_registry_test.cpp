#include "platform/type_registry.h"

#include <gtest/gtest.h>

namespace playtown {
namespace {

class Shelf : public Component {
 public:
  int points = 0;
  static void describe(TypeBuilder<Shelf>& t) { t.field("points", &Shelf::points); }
};

class WallShelf : public Shelf {
 public:
  static void describe(TypeBuilder<WallShelf>& t) { t.base<Shelf>(); }
};

// Each registry here is the test's own, so the game's registrations are left alone.
TEST(TypeRegistryDeathTest, ANameRegisteredTwiceStopsTheProgramNamingIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TypeRegistry registry;
  registry.add<Shelf>("Shelf", &Shelf::describe);
  EXPECT_DEATH(registry.add<WallShelf>("Shelf", &WallShelf::describe),
               "component type \"Shelf\" is registered twice");
}

TEST(TypeRegistryDeathTest, ABaseThatIsNotRegisteredStopsTheProgramNamingBoth) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TypeRegistry registry;
  registry.add<WallShelf>("WallShelf", &WallShelf::describe);
  EXPECT_DEATH(registry.link(),
               "component type \"WallShelf\" names the base playtown::.*Shelf, which is not registered");
  // Any lookup links first, so a type never reads with its base's fields missing.
  EXPECT_DEATH(registry.find("WallShelf"), "WallShelf");
}

TEST(TypeRegistryTest, ADerivedTypeRegisteredBeforeItsBaseInheritsItsFields) {
  TypeRegistry registry;
  registry.add<WallShelf>("WallShelf", &WallShelf::describe);
  registry.add<Shelf>("Shelf", &Shelf::describe);
  const TypeInfo* wall = registry.find("WallShelf");
  ASSERT_NE(wall, nullptr);
  EXPECT_TRUE(wall->isA("Shelf"));
  EXPECT_NE(wall->findField("points"), nullptr);
}

}  // namespace
}  // namespace playtown
