// Joypads through the SDL backend's slots, with SDL's virtual joysticks: a pad
// SDL has a mapping for, one it has none for, the slots kept across unplugging,
// and a pad that arrives mid-run.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "platform/sdl/pads.h"
#include "tests/test_support.h"

namespace {

constexpr int32_t kDown = 1 << 0, kLeft = 1 << 1, kRight = 1 << 2, kUp = 1 << 3;
constexpr int32_t Button(int n) { return 1 << (3 + n); }   // buttons 1 .. 12

class PadSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }

  // A virtual pad; mapped ones are game controllers with the standard layout.
  SDL_Joystick* Attach(bool mapped, const char* name, Uint16 product, int rawButtons = 10) {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = mapped ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = mapped ? SDL_CONTROLLER_AXIS_MAX : 2;
    desc.nbuttons = static_cast<Uint16>(mapped ? SDL_CONTROLLER_BUTTON_MAX : rawButtons);
    desc.nhats = mapped ? 0 : 1;
    desc.vendor_id = 0x1234;
    desc.product_id = product;
    desc.name = name;
    int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    EXPECT_NE(joystick, nullptr) << SDL_GetError();
    Pump();
    return joystick;
  }

  void Detach(SDL_Joystick* joystick) {
    SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    Pump();
  }

  // The backend's event loop: arrivals and departures reach the slots.
  void Pump() {
    SDL_JoystickUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event)) pads.HandleEvent(event);
  }

  // The mask of a slot with one virtual button pressed.
  int32_t WithButton(SDL_Joystick* joystick, int button, int pad) {
    SDL_JoystickSetVirtualButton(joystick, button, 1);
    Pump();
    int32_t mask = pads.Read(pad);
    SDL_JoystickSetVirtualButton(joystick, button, 0);
    Pump();
    return mask;
  }

  SdlPads pads;
};

TEST_F(PadSlots, AMappedPadReadsThroughItsMapping) {
  SDL_Joystick* pad = Attach(true, "mapped pad", 1);
  ASSERT_EQ(pads.Count(), 1);
  EXPECT_EQ(WithButton(pad, SDL_CONTROLLER_BUTTON_A, 1), Button(1));
  EXPECT_EQ(WithButton(pad, SDL_CONTROLLER_BUTTON_X, 1), Button(3));
  EXPECT_EQ(WithButton(pad, SDL_CONTROLLER_BUTTON_START, 1), Button(7));
  EXPECT_EQ(WithButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1), kLeft);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 30000);
  Pump();
  EXPECT_EQ(pads.Read(1), kDown);
  Detach(pad);
}

TEST_F(PadSlots, APadWithoutAMappingReadsItsHatAxesAndButtonsInOrder) {
  SDL_Joystick* pad = Attach(false, "unknown pad", 2);
  ASSERT_EQ(pads.Count(), 1);
  EXPECT_EQ(WithButton(pad, 0, 1), Button(1));
  EXPECT_EQ(WithButton(pad, 6, 1), Button(7));
  EXPECT_EQ(WithButton(pad, 9, 1), Button(10));
  SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_RIGHTUP);
  Pump();
  EXPECT_EQ(pads.Read(1), kRight | kUp);
  SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_CENTERED);
  SDL_JoystickSetVirtualAxis(pad, 0, -30000);
  Pump();
  EXPECT_EQ(pads.Read(1), kLeft);
  Detach(pad);
}

// A raw pad's buttons 1 to 12 are read, from the first to the twelfth, and a
// thirteenth is not; a stick counts from just past its threshold either way.
TEST_F(PadSlots, ARawPadsButtonsAndStickHoldAtTheirEnds) {
  SDL_Joystick* pad = Attach(false, "thirteen buttons", 3, 13);
  ASSERT_EQ(pads.Count(), 1);
  EXPECT_EQ(WithButton(pad, 0, 1), Button(1));
  EXPECT_EQ(WithButton(pad, 11, 1), Button(12));
  EXPECT_EQ(WithButton(pad, 12, 1), 0);
  const struct {
    int axis;
    Sint16 value;
    int32_t bits;
  } sticks[] = {
      {0, -16000, 0},  {0, -16001, kLeft}, {0, 16000, 0},  {0, 16001, kRight},
      {1, -16000, 0},  {1, -16001, kUp},   {1, 16000, 0},  {1, 16001, kDown},
  };
  for (const auto& stick : sticks) {
    SDL_JoystickSetVirtualAxis(pad, stick.axis, stick.value);
    Pump();
    EXPECT_EQ(pads.Read(1), stick.bits) << "axis " << stick.axis << " at " << stick.value;
    SDL_JoystickSetVirtualAxis(pad, stick.axis, 0);
    Pump();
  }
  Detach(pad);
}

TEST_F(PadSlots, PadsTakeSlotsInConnectionOrderAndKeepThemWhenUnplugged) {
  SDL_Joystick* first = Attach(true, "first pad", 11);
  SDL_Joystick* second = Attach(false, "second pad", 12);
  ASSERT_EQ(pads.Count(), 2);
  EXPECT_EQ(WithButton(first, SDL_CONTROLLER_BUTTON_A, 1), Button(1));
  EXPECT_EQ(WithButton(second, 1, 2), Button(2));

  // Pad 1 unplugged: player 2 keeps pad 2, slot 1 reads nothing.
  Detach(first);
  EXPECT_EQ(pads.Count(), 1);
  EXPECT_EQ(WithButton(second, 1, 1), 0);
  EXPECT_EQ(WithButton(second, 1, 2), Button(2));

  // Plugged back, it is player 1's pad again.
  first = Attach(true, "first pad", 11);
  EXPECT_EQ(pads.Count(), 2);
  EXPECT_EQ(WithButton(first, SDL_CONTROLLER_BUTTON_B, 1), Button(2));
  EXPECT_EQ(WithButton(second, 0, 2), Button(1));
  Detach(first);
  Detach(second);
}

TEST_F(PadSlots, BothUnpluggedEachPadFindsItsOwnSlotWhicheverComesBackFirst) {
  SDL_Joystick* first = Attach(true, "first pad", 31);
  SDL_Joystick* second = Attach(true, "second pad", 32);
  Detach(first);
  Detach(second);
  EXPECT_EQ(pads.Count(), 0);
  second = Attach(true, "second pad", 32);
  EXPECT_EQ(WithButton(second, SDL_CONTROLLER_BUTTON_A, 2), Button(1));
  EXPECT_EQ(WithButton(second, SDL_CONTROLLER_BUTTON_A, 1), 0);
  first = Attach(true, "first pad", 31);
  EXPECT_EQ(WithButton(first, SDL_CONTROLLER_BUTTON_A, 1), Button(1));
  Detach(first);
  Detach(second);
}

TEST_F(PadSlots, APadPluggedInMidRunWorksAtOnceInTheFreeSlot) {
  SDL_Joystick* first = Attach(false, "first pad", 21);
  Detach(first);
  // A different pad takes the free slot the first one left.
  SDL_Joystick* other = Attach(true, "another pad", 22);
  EXPECT_EQ(pads.Count(), 1);
  EXPECT_EQ(WithButton(other, SDL_CONTROLLER_BUTTON_START, 1), Button(7));
  Detach(other);
}

TEST(PadMappings, AMappingFileIsReadAndABadOneIsNamed) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  ScratchDir dir;
  const std::string mapping =
      "# a pad of our own\n"
      "03000000341200006300000000000000,Test Pad,a:b0,b:b1,x:b2,y:b3,start:b7,"
      "dpup:h0.1,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,platform:Linux,\n";
  std::string good = dir.Write("gamecontrollerdb.txt", mapping);
  std::string error;
  EXPECT_EQ(LoadPadMappings(good.c_str(), &error), 1) << error;
  EXPECT_EQ(LoadPadMappings((dir.path() + "/none.txt").c_str(), &error), -1);
  EXPECT_EQ(error, "no such file");
  std::string huge = dir.Write("huge.txt", std::string(kPadMappingsMaxBytes + 1, '#'));
  EXPECT_EQ(LoadPadMappings(huge.c_str(), &error), -1);
  EXPECT_EQ(error, "larger than 4 MiB");
  // A file of exactly the limit is read: a mapping not known yet, then a comment
  // filling the file.
  const std::string another =
      "03000000341200006400000000000000,Another Pad,a:b0,b:b1,platform:Linux,\n";
  const std::string full =
      another + std::string(kPadMappingsMaxBytes - another.size() - 1, '#') + "\n";
  std::string largest = dir.Write("largest.txt", full);
  EXPECT_EQ(LoadPadMappings(largest.c_str(), &error), 1) << error;
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
