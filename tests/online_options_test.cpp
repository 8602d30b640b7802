// The online options of the command line: --host [PORT] and --join HOST[:PORT],
// and the choices that belong on the host's line only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/command_line.h"
#include "tests/parsed_line.h"

namespace {

TEST(OnlineOptions, HostAndJoinTakeTheirAddressesWithTheDefaultPort) {
  const struct {
    std::vector<std::string> args;
    bool host;
    uint16_t hostPort;
    const char* joinHost;
    uint16_t joinPort;
  } cases[] = {
      {{"--host"}, true, 7781, "", 0},
      {{"--host", "9000"}, true, 9000, "", 0},
      {{"--host", "--headless"}, true, 7781, "", 0},
      {{"--host", "--extra", "--practice", "--seed", "3"}, true, 7781, "", 0},
      {{"--join", "example.org", "--code", "23456-789AB"}, false, 0, "example.org", 7781},
      {{"--join", "192.168.1.20:9000", "--code", "23456-789AB"}, false, 0, "192.168.1.20", 9000},
  };
  for (const auto& c : cases) {
    const Parsed parsed = Parse(c.args);
    // ASSERT leaves the test at the first refused line, naming its first argument and the parser's
    // error, since checking fields of a failed parse would tell nothing.
    ASSERT_TRUE(parsed.ok) << c.args[0] << ": " << parsed.error;
    EXPECT_EQ(parsed.options.host, c.host);
    EXPECT_EQ(parsed.options.hostPort, c.hostPort);
    EXPECT_EQ(parsed.options.joinHost, c.joinHost);
    EXPECT_EQ(parsed.options.joinPort, c.joinPort);
  }
  // The table has no column for headless, so it is checked here. The same line's row shows that
  // the flag after --host is parsed as a flag, not taken as its port.
  EXPECT_TRUE(Parse({"--host", "--headless"}).options.headless);
}

// The expected text is looked for anywhere in the error, so the words around it may change.
// --extra, --seed and --boss belong on the host's line only, and --players 1 cannot go with
// --host.
TEST(OnlineOptions, BadAddressesAndTheHostsChoicesOnTheJoinersLineAreRefused) {
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--host", "0"}, "port 1 .. 65535"},
      {{"--host", "70000"}, "port 1 .. 65535"},
      {{"--join"}, "HOST[:PORT]"},
      {{"--join", "--headless"}, "HOST[:PORT]"},
      {{"--join", "example.org:"}, "after the colon"},
      {{"--join", "example.org:x"}, "after the colon"},
      {{"--join", ":9000"}, "host name"},
      {{"--host", "--join", "example.org"}, "exclude each other"},
      {{"--host", "--players", "1"}, "two-player run"},
      {{"--join", "example.org", "--extra"}, "host's command line"},
      {{"--join", "example.org", "--seed", "4"}, "host's command line"},
      {{"--join", "example.org", "--boss"}, "host's command line"},
  };
  for (const auto& c : cases) {
    const Parsed parsed = Parse(c.args);
    // Most cases turn on their last argument, so the failure names it.
    EXPECT_FALSE(parsed.ok) << c.args.back();
    EXPECT_NE(parsed.error.find(c.says), std::string::npos) << parsed.error;
  }
}

}  // namespace
