// The game's geometry: pi as the game writes it, from which every angle constant
// derives.
#pragma once

constexpr double kPi = 3.14159263;
constexpr double kHalfPi = kPi / 2;
constexpr double kTwoPi = kPi * 2;
