// The timeline picture: one column a second of stage clock, panels stacked.
#pragma once

#include <string>
#include <vector>

struct SecondStats {
  int enemiesMax = 0;
  double enemiesSum = 0;
  int hostileMax = 0;  // enemy and block bullets in flight
  double hostileSum = 0;
  int drops[3] = {};  // items dropped: speed, power, life
  int blocksMax = 0;  // blocks in the active window
  int hits[2] = {};
  int power[2] = {};  // at the end of the second
  int samples = 0;
};

struct ChartMark {
  int clock;
  std::string label;
};

struct TimelineChart {
  std::string title;
  int players = 1;
  std::vector<SecondStats> seconds;
  std::vector<ChartMark> marks;  // scroll changes
};

// False when the PNG cannot be written.
bool DrawTimeline(const TimelineChart& chart, const char* path);
