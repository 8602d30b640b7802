// Where an installed game keeps its files: the user's data folder, its dat/
// linking the installed data and holding copies of the files the game writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/play_folder.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

// Streams the file's whole buffer into a string, so each check compares the full contents and not
// just one line.
std::string Read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PlayFolder, TheUserDataFolderFollowsXdgThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* folder;
  };
  // Each row is (XDG, HOME, expected). A set, absolute XDG folder wins. An unset, empty or
  // relative XDG falls back to HOME plus .local/share. With HOME also unset or empty, the answer
  // is empty. For example, ("relative/path", "/home/me") gives "/home/me/.local/share/velmora".
  const Case cases[] = {
      {"/data/me", "/home/me", "/data/me/velmora"},
      {nullptr, "/home/me", "/home/me/.local/share/velmora"},
      {"", "/home/me", "/home/me/.local/share/velmora"},
      {"relative/path", "/home/me", "/home/me/.local/share/velmora"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
  };
  for (const Case& c : cases) {
    // Null inputs print as "(unset)", so a failing row with a null pointer can be told apart from
    // one with an empty string.
    EXPECT_EQ(UserDataFolder(c.xdg, c.home), c.folder)
        << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

TEST(PlayFolder, TheInstalledDataLiesBesideTheProgramsFolder) {
  ScratchDir scratch;
  fs::path prefix = scratch.path();
  fs::create_directories(prefix / "bin");
  // The bin folder alone is not enough. With no dat/config/config.cfg under share/velmora beside
  // it, no installed data is found and the answer is empty.
  EXPECT_EQ(InstalledDataFolder((prefix / "bin").string()), "");
  // Once the config file exists, the same bin path resolves to prefix/share/velmora/dat.
  scratch.Write("share/velmora/dat/config/config.cfg", "x");
  EXPECT_EQ(InstalledDataFolder((prefix / "bin").string()),
            (prefix / "share/velmora/dat").string());
}

TEST(PlayFolder, WrittenFilesAreCopiedOnceAndTheRestIsLinked) {
  ScratchDir installed;
  installed.Write("config/config.cfg", "default config");
  installed.Write("control/sp.cnt", "default records");
  installed.Write("img/title.img", "picture");
  ScratchDir user;
  fs::path folder = fs::path(user.path()) / "velmora";
  std::string error;
  // PreparePlayFolder returns false and fills error on failure, and the assertion prints that
  // text.
  ASSERT_TRUE(PreparePlayFolder(folder.string(), installed.path(), &error)) << error;
  fs::path dat = folder / "dat";
  // The folders the game writes (config, control) become real folders holding copies. The
  // read-only img folder is a symlink into the install.
  EXPECT_FALSE(fs::is_symlink(dat / "config"));
  EXPECT_EQ(Read(dat / "config/config.cfg"), "default config");
  EXPECT_EQ(Read(dat / "control/sp.cnt"), "default records");
  ASSERT_TRUE(fs::is_symlink(dat / "img"));
  EXPECT_EQ(Read(dat / "img/title.img"), "picture");

  // The player's own files survive a second start; a file new in the install arrives.
  std::ofstream(dat / "config/config.cfg") << "changed by the player";
  // This file is added to the install after the first preparation, to show that a second call
  // brings it over.
  installed.Write("control/extra.cnt", "1");
  ASSERT_TRUE(PreparePlayFolder(folder.string(), installed.path(), &error)) << error;
  // The second call copies only what is missing, so the player's edited config survives while
  // extra.cnt arrives.
  EXPECT_EQ(Read(dat / "config/config.cfg"), "changed by the player");
  EXPECT_EQ(Read(dat / "control/extra.cnt"), "1");
}

TEST(PlayFolder, AMovedInstallIsLinkedAnewButAPlayersOwnFolderIsKept) {
  ScratchDir first, second, user;
  first.Write("img/a.img", "first");
  first.Write("se/a.wav", "first sound");
  second.Write("img/a.img", "second");
  second.Write("se/a.wav", "second sound");
  std::string error;
  ASSERT_TRUE(PreparePlayFolder(user.path(), first.path(), &error)) << error;
  fs::path dat = fs::path(user.path()) / "dat";
  // The player swaps the linked se folder for a real folder of their own. Preparing again against
  // a different install relinks img to it but leaves that real folder untouched.
  fs::remove(dat / "se");
  user.Write("dat/se/a.wav", "the player's own");
  ASSERT_TRUE(PreparePlayFolder(user.path(), second.path(), &error)) << error;
  EXPECT_EQ(Read(dat / "img/a.img"), "second");
  EXPECT_EQ(Read(dat / "se/a.wav"), "the player's own");
}

// Where links cannot be made (Windows without the right to make them), the data
// the game only reads is copied; a later start brings what the install gained
// and keeps what the player changed.
TEST(PlayFolder, WithoutLinksTheReadDataIsCopiedAndGainsNewFiles) {
  ScratchDir installed, user;
  installed.Write("config/config.cfg", "default config");
  installed.Write("img/title.img", "picture");
  std::string error;
  // DataLinks::kCopy turns the link for read-only data into a copy, so img is a real folder here.
  ASSERT_TRUE(PreparePlayFolder(user.path(), installed.path(), &error, DataLinks::kCopy))
      << error;
  fs::path dat = fs::path(user.path()) / "dat";
  EXPECT_FALSE(fs::is_symlink(dat / "img"));
  EXPECT_EQ(Read(dat / "img/title.img"), "picture");
  EXPECT_EQ(Read(dat / "config/config.cfg"), "default config");

  std::ofstream(dat / "img/title.img") << "the player's own";
  // A later kCopy preparation adds files new to the install but never overwrites a copy the player
  // changed.
  installed.Write("img/new.img", "new picture");
  ASSERT_TRUE(PreparePlayFolder(user.path(), installed.path(), &error, DataLinks::kCopy))
      << error;
  EXPECT_EQ(Read(dat / "img/title.img"), "the player's own");
  EXPECT_EQ(Read(dat / "img/new.img"), "new picture");
}

// An updated game (a new zip unpacked over the old under Program Files) must not
// play the copy of the old version's stage data; the player's configuration and
// records stay whatever the build.
TEST(PlayFolder, ANewBuildsDataReplacesTheCopiesButNotThePlayersFiles) {
  ScratchDir installed, user;
  installed.Write("config/config.cfg", "default config");
  installed.Write("control/sp.cnt", "default records");
  installed.Write("stc/stage_0.stc", "old stage");
  std::string error;
  // The last argument is a build string. Repeating "1.0 a" keeps the stale stage copy even though
  // the install changed. Passing "1.1 b" replaces the stc copy, while config and control keep the
  // player's contents.
  ASSERT_TRUE(PreparePlayFolder(user.path(), installed.path(), &error, DataLinks::kCopy, "1.0 a"))
      << error;
  fs::path dat = fs::path(user.path()) / "dat";
  std::ofstream(dat / "config/config.cfg") << "the player's keys";
  std::ofstream(dat / "control/sp.cnt") << "the player's endings";

  installed.Write("stc/stage_0.stc", "new stage");
  installed.Write("config/config.cfg", "new default config");
  ASSERT_TRUE(PreparePlayFolder(user.path(), installed.path(), &error, DataLinks::kCopy, "1.0 a"))
      << error;
  EXPECT_EQ(Read(dat / "stc/stage_0.stc"), "old stage") << "the same build keeps its copy";

  ASSERT_TRUE(PreparePlayFolder(user.path(), installed.path(), &error, DataLinks::kCopy, "1.1 b"))
      << error;
  EXPECT_EQ(Read(dat / "stc/stage_0.stc"), "new stage");
  EXPECT_EQ(Read(dat / "config/config.cfg"), "the player's keys");
  EXPECT_EQ(Read(dat / "control/sp.cnt"), "the player's endings");
}

TEST(PlayFolder, AFolderThatCannotBeMadeIsNamed) {
  ScratchDir installed, user;
  installed.Write("img/a.img", "x");
  // A regular file at the folder's path makes creating it fail. The error text must contain
  // "cannot prepare".
  user.Write("blocked", "a file where the folder should go");
  std::string error;
  EXPECT_FALSE(PreparePlayFolder(user.path() + "/blocked", installed.path(), &error));
  EXPECT_NE(error.find("cannot prepare"), std::string::npos) << error;
}

}  // namespace
