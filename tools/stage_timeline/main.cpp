// stage_timeline: plays a stage headless through the game's own scene steps, as
// the command line's practice run starts it, flown by the autopilot, and draws a
// timeline of each second: enemies alive, hostile bullets, items dropped, blocks
// in the window, the characters' power and hits. Run it from the build folder
// (it reads dat/ there):
//
//   ./tools/stage_timeline/stage_timeline --stage 0 --players 1 --out stage0.png
//
// With --script-out it writes the autopilot's keys as an input script that the
// game replays: ./velmora --practice --players 1 --seed S --script FILE.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "game/dump.h"
#include "game/pacing.h"
#include "game/scene.h"
#include "world/random.h"
#include "world/world.h"
#include "autopilot.h"
#include "chart.h"
#include "field/field.h"
#include "input/pad.h"
#include "platform/headless/headless_platform.h"
#include "platform/keycodes.h"

namespace {

// Defaults for a run with no flags. shotTo starts at 2^30 so that, unless given, screenshots have
// no upper clock bound, and maxFrames caps the main loop in frames whatever scene the game is in.
struct ToolOptions {
  int stage = 0;
  int players = 1;
  uint64_t seed = 1;
  bool pilot = true;
  int tapPeriod = 6;
  std::string out = "timeline.png";
  std::string scriptOut;
  std::string shotDir;
  std::string dump;
  int shotEvery = 600;
  int shotFrom = 0;
  int shotTo = 1 << 30;
  long maxFrames = 20000;
};

const char kUsage[] =
    "usage: stage_timeline [--stage 0|6] [--players 1|2] [--seed S] [--out FILE.png]\n"
    "                      [--no-pilot] [--tap N] [--script-out FILE]\n"
    "                      [--shots DIR] [--shot-every N] [--shot-from CLOCK] [--shot-to CLOCK]\n"
    "                      [--max-frames N] [--dump FILE]\n";

// Every flag but --no-pilot takes the next argument as its value, so a flag at the end with no
// value, or an unknown flag, makes parsing fail. Numbers go through atoi/strtoull, so text that is
// not a number reads as 0.
bool ParseArguments(int argc, char** argv, ToolOptions* o) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Advances i past the value, so the next loop turn does not read that value as a flag.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (arg == "--no-pilot") {
      o->pilot = false;
      continue;
    }
    // The value is taken before the flag is matched, so an unknown flag also consumes the argument
    // after it; parsing still returns false below.
    if ((v = value()) == nullptr) return false;
    if (arg == "--stage")
      o->stage = std::atoi(v);
    else if (arg == "--players")
      o->players = std::atoi(v);
    else if (arg == "--seed")
      o->seed = std::strtoull(v, nullptr, 10);
    else if (arg == "--out")
      o->out = v;
    else if (arg == "--tap")
      o->tapPeriod = std::atoi(v);
    else if (arg == "--script-out")
      o->scriptOut = v;
    else if (arg == "--shots")
      o->shotDir = v;
    else if (arg == "--dump")
      o->dump = v;
    else if (arg == "--shot-every")
      o->shotEvery = std::atoi(v);
    else if (arg == "--shot-from")
      o->shotFrom = std::atoi(v);
    else if (arg == "--shot-to")
      o->shotTo = std::atoi(v);
    else if (arg == "--max-frames")
      o->maxFrames = std::atol(v);
    else
      return false;
  }
  // The players count must be 1 or 2, and tapPeriod at least 2. shotEvery must be positive because
  // it is the divisor of the screenshot test in the main loop. The stage and clock bounds are not
  // checked here.
  return (o->players == 1 || o->players == 2) && o->tapPeriod >= 2 && o->shotEvery > 0;
}

// Names of the keys the autopilot uses, as input scripts spell them.
const std::map<int, const char*> kKeyNames = {
    {kKeyLeft, "Left"}, {kKeyUp, "Up"}, {kKeyRight, "Right"}, {kKeyDown, "Down"}, {kKeyZ, "Z"},
    {kKeyJ, "J"},       {kKeyI, "I"},   {kKeyL, "L"},         {kKeyK, "K"},       {kKeyS, "S"},
};

// Walks kKeyNames in std::map order, which is ascending key code, so the same held keys always
// give the same string. It is empty when none are held, otherwise each name has a leading space,
// e.g. " Up Z". The script writer compares these strings to spot changes.
std::string KeyList(const uint8_t keys[256]) {
  std::string list;
  for (const auto& [code, name] : kKeyNames) {
    if (!keys[code]) continue;
    list += ' ';
    list += name;
  }
  return list;
}

// Counts present cells in the half-open rectangle [row0,row1) x [column0,column1) of the active
// block window.
int BlocksInWindow(const World& world) {
  BlockWindow window = ActiveBlockWindow(world);
  int count = 0;
  for (int r = window.row0; r < window.row1; ++r) {
    for (int c = window.column0; c < window.column1; ++c) count += world.stage.blocks[r][c].present;
  }
  return count;
}

// Counts active bullets in every enemy slot's shot group, whether or not that enemy is still
// active, plus the bullets of every block cell inside the active window.
int HostileBullets(const World& world) {
  int count = 0;
  for (const EnemyRecord& enemy : world.run.enemies) {
    for (const BulletRecord& b : enemy.shotGroup.slots) count += b.active ? 1 : 0;
  }
  BlockWindow window = ActiveBlockWindow(world);
  for (int r = window.row0; r < window.row1; ++r) {
    for (int c = window.column0; c < window.column1; ++c) {
      for (const BulletRecord& b : world.stage.blocks[r][c].bullets) count += b.active ? 1 : 0;
    }
  }
  return count;
}

// x and y are where the character stood before the frame that hit it was stepped. cause is the
// DescribeHazards text.
struct Hit {
  int player;
  int clock;
  double x, y;
  std::string cause;
};

// What stood where a character was hit: hazards whose rectangles come within a
// few pixels of its body, to find the wave row or the block to blame.
std::string DescribeHazards(const World& world, double x, double y) {
  // The search box is the 10-pixel body grown by 12 on each side, so 34 by 34 centred on (x, y).
  constexpr double kSlack = 12.0;
  const Rect body = CentredRect(x, y, 10 + 2 * kSlack, 10 + 2 * kSlack);
  auto near = [&](const Rect& r) { return RectsOverlap(r, body); };
  std::string out;
  char line[160];
  // stageClock has already advanced past the frame just stepped, hence the minus one. The spawn
  // clock is clock - age + 1, so an enemy of age 1 spawned on this very frame.
  int clock = world.stage.stageClock - 1;
  for (const EnemyRecord& e : world.run.enemies) {
    if (e.active && near(e.rect)) {
      std::snprintf(line, sizeof line, " [enemy: pattern %d image %d spawned at clock %d]",
                    e.movementPattern, e.imageKind, clock - e.age + 1);
      out += line;
    }
    for (const BulletRecord& b : e.shotGroup.slots) {
      if (!b.active || !near(b.rect)) continue;
      std::snprintf(line, sizeof line, " [bullet of a pattern-%d enemy, attack %d]",
                    e.movementPattern, e.shotGroup.header.kind);
      out += line;
    }
  }
  const StageState& stage = world.stage;
  BlockWindow window = ActiveBlockWindow(world);
  for (int r = window.row0; r < window.row1; ++r) {
    for (int c = window.column0; c < window.column1; ++c) {
      const BlockCell& cell = stage.blocks[r][c];
      // Block and turret rectangles are in field coordinates. Subtracting the scroll moves them
      // onto the screen, where the character's x and y are.
      if (cell.present && near(MovedRect(cell.rect, -stage.scrollX, -stage.scrollY))) {
        std::snprintf(line, sizeof line, " [block row %d column %d, behaviour %d]", r, c,
                      cell.behaviour);
        out += line;
      }
      for (const BulletRecord& b : cell.bullets) {
        if (!b.active) continue;
        if (!near(MovedRect(b.rect, -stage.scrollX, -stage.scrollY)))
          continue;
        std::snprintf(line, sizeof line, " [bullet of the turret at row %d column %d]", r, c);
        out += line;
      }
    }
  }
  // Every piece starts with a space, because the result is printed straight after a colon in the
  // hit report.
  return out.empty() ? " [nothing found near]" : out;
}

}  // namespace

int main(int argc, char** argv) {
  ToolOptions options;
  if (!ParseArguments(argc, argv, &options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  HeadlessPlatform::Options headless;
  // The platform rasterises frames only when screenshots were asked for.
  headless.raster = !options.shotDir.empty();
  headless.echoDebug = true;
  HeadlessPlatform platform(headless);
  WorldPtr worldPtr = MakeWorld(&platform);
  World& world = *worldPtr;
  SeedRandom(world, options.seed);
  // The run the command line's --practice starts.
  ProcessState& process = world.process;
  // These are the launch fields the --practice command line sets; the first StepScene calls start
  // the run from them.
  process.launchPending = 1;
  process.launchPlayerCount = options.players;
  process.launchStageIndex = options.stage;
  process.practice = kPracticeStage;

  TimelineChart chart;
  chart.players = options.players;
  std::vector<Hit> hits;
  std::FILE* script = nullptr;
  if (!options.scriptOut.empty()) {
    script = std::fopen(options.scriptOut.c_str(), "w");
    if (script == nullptr) {
      std::fprintf(stderr, "stage_timeline: cannot write %s\n", options.scriptOut.c_str());
      return 1;
    }
    std::fprintf(script, "# stage %d, %d player(s), seed %llu: the autopilot's keys\n",
                 options.stage, options.players, static_cast<unsigned long long>(options.seed));
  }
  // "?" never equals a KeyList result, which is empty or begins with a space, so the first frame's
  // keys are always written.
  std::string lastKeys = "?";
  PilotSettings pilot;
  pilot.tapPeriod = options.tapPeriod;
  // Carriers (enemies with an item) that left without being shot down.
  std::vector<std::string> escaped;
  // This is last frame's copy of each enemy slot. Zeroed, no slot starts active, so nothing counts
  // as gone on the first stage frame.
  EnemyRecord lastEnemies[kEnemyPoolSize];
  std::memset(lastEnemies, 0, sizeof lastEnemies);
  bool stageSeen = false;
  bool stageOver = false;
  int continuesAnswered = 0;
  // Holds each character's position before the step, so a hit is reported where it happened rather
  // than where the hit state moved it.
  double previous[2][2] = {};
  // The characters' power as each scroll change comes (a section begins).
  std::vector<std::string> sectionPower;

  while (platform.ProcessMessages() && platform.ClearScreen() &&
         process.frame < options.maxFrames) {
    uint8_t keys[256] = {};
    // This is the scene before the step. Stats, autopilot keys and continue presses all key off
    // it, not off the scene the step leaves.
    int32_t before = process.sceneState;
    if (options.pilot && before == kSceneStagePlay) {
      for (int slot = 0; slot < options.players; ++slot) {
        FlyCharacter(world, slot, pilot, process.frame, keys);
      }
    }
    // The continue question: yes, with a fresh press.
    if (before == kSceneContinueStage && process.frame % 2 == 0) keys[kKeyZ] = 1;
    if (before == kSceneContinueStage && process.frame % 2 == 0) ++continuesAnswered;
    for (int slot = 0; slot < 2; ++slot) {
      previous[slot][0] = world.run.players[slot].x;
      previous[slot][1] = world.run.players[slot].y;
    }
    if (script != nullptr) {
      std::string list = KeyList(keys);
      if (list != lastKeys)
        std::fprintf(script, "%lld:%s\n", static_cast<long long>(process.frame), list.c_str());
      lastKeys = list;
    }
    PollKeyboard(world, keys);
    PollJoypad(world, 0, 0);
    PollJoypad(world, 1, 0);
    StepScene(world);
    if (process.quitRequested) break;
    platform.Flip();
    ++process.frame;

    if (before == kSceneStagePlay) {
      stageSeen = true;
      // There are 60 clocks to a chart column. For example, clock 125 falls in second 2; seconds
      // that were never sampled stay all zero after the resize.
      int clock = world.stage.stageClock - 1;
      size_t second = static_cast<size_t>(clock / 60);
      if (chart.seconds.size() <= second) chart.seconds.resize(second + 1);
      SecondStats& s = chart.seconds[second];
      int enemies = 0;
      for (const EnemyRecord& enemy : world.run.enemies) enemies += enemy.active ? 1 : 0;
      int hostile = HostileBullets(world);
      s.enemiesMax = std::max(s.enemiesMax, enemies);
      s.enemiesSum += enemies;
      s.hostileMax = std::max(s.hostileMax, hostile);
      s.hostileSum += hostile;
      s.blocksMax = std::max(s.blocksMax, BlocksInWindow(world));
      s.samples += 1;
      for (const ItemRecord& item : world.run.items) {
        // age == 1 counts each item once, on its first frame. Kinds outside 0 to 2 are not
        // charted.
        if (item.active && item.age == 1 && item.kind >= 0 && item.kind < 3)
          s.drops[item.kind] += 1;
      }
      for (int slot = 0; slot < kEnemyPoolSize; ++slot) {
        const EnemyRecord& was = lastEnemies[slot];
        const EnemyRecord& now = world.run.enemies[slot];
        // A slot is freed at the end of the frame that ends its enemy and reused later:
        // a kill leaves its hit points below zero, leaving the field does not.
        bool gone = was.active && !now.active;
        // The enemy must have been active last frame, carried an item, and left hit points of at
        // least zero, which excludes a kill. Its spawn clock is clock - was.age because was was
        // copied one frame earlier.
        if (gone && was.itemKind >= 0 && now.hitPoints >= 0) {
          char line[128];
          std::snprintf(line, sizeof line, "row of clock %d (pattern %d, y %.0f, item %d)",
                        clock - was.age, was.movementPattern, was.y, was.itemKind);
          escaped.push_back(line);
        }
        lastEnemies[slot] = now;
      }
      for (int p = 0; p < options.players; ++p) {
        const PlayerRecord& player = world.run.players[p];
        s.power[p] = player.power;
        // stateTimer == 1 counts each hit once, on the first frame of the hit state.
        if (player.state == kPlayerHit && player.stateTimer == 1) {
          s.hits[p] += 1;
          hits.push_back({p, clock, previous[p][0], previous[p][1],
                          DescribeHazards(world, previous[p][0], previous[p][1])});
        }
      }
      for (const StageEvent& event : world.stage.events) {
        // When an active event's frame equals this clock, each character's power is logged at that
        // point.
        if (!event.active || event.frame != clock) continue;
        std::string line = "power at clock " + std::to_string(clock) + ":";
        for (int p = 0; p < options.players; ++p)
          line += std::string(p > 0 ? "," : "") + " player " + std::to_string(p + 1) + " " +
                  std::to_string(world.run.players[p].power);
        sectionPower.push_back(line);
      }
      // A screenshot is taken each shotEvery clocks, within [shotFrom, shotTo] inclusive. For
      // example, the defaults save clocks 0, 600, 1200 and so on.
      if (!options.shotDir.empty() && clock % options.shotEvery == 0 && clock >= options.shotFrom &&
          clock <= options.shotTo) {
        char path[512];
        std::snprintf(path, sizeof path, "%s/stage%d_clock%05d.png", options.shotDir.c_str(),
                      options.stage, clock);
        platform.SaveScreenshot(path);
      }
    }
    // The stage counts as over at the first scene after stage play that is neither play nor the
    // continue question. A continue therefore keeps the run going.
    if (stageSeen && process.sceneState != kSceneStagePlay &&
        process.sceneState != kSceneContinueStage) {
      stageOver = true;
      break;
    }
    WaitForNextFrame(world);
  }
  if (script != nullptr) std::fclose(script);
  // A failed dump only warns; the chart and summary are still produced.
  if (!options.dump.empty() && !WriteDump(world, options.dump.c_str())) {
    std::fprintf(stderr, "stage_timeline: cannot write %s\n", options.dump.c_str());
  }

  for (const StageEvent& event : world.stage.events) {
    if (!event.active) continue;
    char label[32];
    std::snprintf(label, sizeof label, "%g,%g", event.scrollVX, event.scrollVY);
    // Each active event becomes a chart mark at its frame, labelled with its scroll velocity as
    // "vx,vy" in %g form.
    chart.marks.push_back({event.frame, label});
  }
  std::string title =
      "stage " + std::to_string(options.stage) + ", " + std::to_string(options.players) +
      (options.players > 1 ? " players" : " player") + ", seed " + std::to_string(options.seed) +
      (options.pilot ? ", autopilot" : "") + ": " + std::to_string(hits.size()) + " hits";
  for (int p = 0; p < options.players; ++p) {
    const PlayerRecord& player = world.run.players[p];
    title += "; player " + std::to_string(p + 1) + " power " + std::to_string(player.power) +
             ", lives " + std::to_string(player.lives) + ", continues " +
             std::to_string(player.continues);
  }
  chart.title = title;
  // If the PNG cannot be written, the tool exits with 1 before printing any summary.
  if (!DrawTimeline(chart, options.out.c_str())) {
    std::fprintf(stderr, "stage_timeline: cannot write %s\n", options.out.c_str());
    return 1;
  }
  std::printf("%s\n", title.c_str());
  int dropped[3] = {};
  // Adds up the per-second drop counts into stage totals per item kind.
  for (const SecondStats& second : chart.seconds) {
    for (int kind = 0; kind < 3; ++kind) dropped[kind] += second.drops[kind];
  }
  std::printf("items dropped: %d speed, %d power, %d life\n", dropped[0], dropped[1], dropped[2]);
  for (const std::string& line : sectionPower) std::printf("%s\n", line.c_str());
  for (const std::string& carrier : escaped) std::printf("carrier escaped: %s\n", carrier.c_str());
  std::printf("stage %s after %lld frames (scene %d); continues answered %d\n",
              stageOver ? "finished" : "not finished", static_cast<long long>(process.frame),
              process.sceneState, continuesAnswered);
  for (const Hit& hit : hits) {
    std::printf("hit: player %d at clock %d at (%.0f, %.0f):%s\n", hit.player + 1, hit.clock, hit.x,
                hit.y, hit.cause.c_str());
  }
  // Exits 0 even when the stage was not finished; the "not finished" line above reports that case.
  return 0;
}
