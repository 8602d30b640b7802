/*
 * Sets up and serves the shared fuzz harness. EnterScratchFolder rewrites libFuzzer's arguments to
 * absolute paths, adds an artifact prefix pointing at the start folder, then makes and enters a
 * temporary folder that is removed at exit, so that later WriteInput calls with relative paths
 * land there. FuzzWorld binds one static world to the static QuietPlatform, whose overrides check
 * the shape of debug lines and drawn text. WorldMargins copies up to 1024 bytes on each side of a
 * part of the world, and Check compares them after a reader has run, aborting through Fail on any
 * change.
 */
#include "fuzz/fuzz_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace {

std::string g_scratch;  // removed at exit

// The error_code overload keeps a failed removal at exit from throwing.
void RemoveScratch() {
  std::error_code ignored;
  if (!g_scratch.empty()) std::filesystem::remove_all(g_scratch, ignored);
}

// Empty or rooted paths pass unchanged; with cwd "/home/x", "corpus" becomes "/home/x/corpus".
std::string Absolute(const std::string& path, const std::string& cwd) {
  if (path.empty() || path[0] == '/') return path;
  return cwd + "/" + path;
}

// Flags whose value is a path.
constexpr const char* kPathFlags[] = {"-dict=",
                                      "-artifact_prefix=",
                                      "-exact_artifact_path=",
                                      "-seed_inputs=",
                                      "-merge_control_file=",
                                      "-features_dir=",
                                      "-mutation_graph_file="};

// A bare argument is a corpus path and is made absolute. A flag is rewritten only when it starts
// with one of kPathFlags, so "-dict=d.txt" becomes "-dict=/cwd/d.txt", while "-runs=10" is kept as
// it is.
std::string AbsoluteArgument(const std::string& arg, const std::string& cwd) {
  if (arg.empty()) return arg;
  if (arg[0] != '-') return Absolute(arg, cwd);
  for (const char* flag : kPathFlags) {
    size_t length = std::strlen(flag);
    if (arg.compare(0, length, flag) == 0) return flag + Absolute(arg.substr(length), cwd);
  }
  return arg;
}

// A non-empty TMPDIR wins, then /dev/shm when writable, else /tmp.
std::string ScratchParent() {
  const char* tmp = std::getenv("TMPDIR");
  if (tmp != nullptr && *tmp != 0) return tmp;
  if (access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return "/tmp";
}

}  // namespace

void EnterScratchFolder(int* argc, char*** argv, std::initializer_list<const char*> folders) {
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof cwd) == nullptr) Fail("no working directory");
  // The strings live for the process: libFuzzer keeps pointers into argv.
  static std::vector<std::string> strings;
  static std::vector<char*> pointers;
  bool hasPrefix = false;
  for (int i = 0; i < *argc; ++i) {
    std::string arg = (*argv)[i];
    // libFuzzer insists on its own argv[0]; the other arguments are ours to change.
    if (i > 0) {
      hasPrefix = hasPrefix || arg.rfind("-artifact_prefix=", 0) == 0 ||
                  arg.rfind("-exact_artifact_path=", 0) == 0;
      arg = AbsoluteArgument(arg, cwd);
    }
    strings.push_back(arg);
  }
  // Inserting at position 1 keeps argv[0] first; the prefix uses the start folder because the
  // chdir below changes relative paths.
  if (!hasPrefix) strings.insert(strings.begin() + 1, std::string("-artifact_prefix=") + cwd + "/");
  // The pointers are taken only now, after the last insert, because growing the vector can move
  // short strings' buffers.
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(strings.size());
  *argv = pointers.data();

  // mkdtemp replaces the six X's in place, so pattern then holds the created folder's name.
  std::string pattern = ScratchParent() + "/velmora-fuzz.XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) Fail("cannot make the scratch folder");
  g_scratch = pattern;
  std::atexit(RemoveScratch);
  if (chdir(g_scratch.c_str()) != 0) Fail("cannot enter the scratch folder");
  // The folders are created relative to the scratch folder, which is by now the working directory.
  for (const char* folder : folders) std::filesystem::create_directories(folder);
}

void WriteInput(const char* path, const uint8_t* data, size_t size) {
  int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) Fail("cannot write the input file");
  size_t done = 0;
  // write may take fewer bytes than asked, so the loop resumes at done; a zero or negative return
  // ends the run.
  while (done < size) {
    ssize_t n = write(fd, data + done, size - done);
    if (n <= 0) Fail("cannot write the input file");
    done += static_cast<size_t>(n);
  }
  close(fd);
}

// A log line is a short text ended by its line end; a reader that builds one
// from the file's bytes must still bound it.
void QuietPlatform::DebugPrint(const char* text) {
  size_t length = strnlen(text, 4096);
  // "ok\n" passes; "", "ok" and any text of 4096 bytes or more without its end fail.
  if (length == 0 || length >= 4096 || text[length - 1] != '\n') Fail("a malformed debug line");
  ++debugLines;
}

MessageBoxAnswer QuietPlatform::ShowMessageBox(const char* text, const char* caption,
                                               MessageBoxKind kind) {
  if (text == nullptr || caption == nullptr) Fail("a message box without text");
  ++messageBoxes;
  // Every question box is answered No, so a reader asking one takes its refusing branch.
  return kind == MessageBoxKind::kOk ? MessageBoxAnswer::kOk : MessageBoxAnswer::kNo;
}

int32_t QuietPlatform::LoadDivImage(const char*, int count, int, int, int, int, int32_t* out) {
  // Every requested cell is set to -1 and the cut is reported as failed.
  for (int i = 0; i < count; ++i) out[i] = -1;
  return -1;
}

// Text drawn from a script must be terminated within a row.
void QuietPlatform::DrawString(float, float, const char* text, TextEncoding, uint32_t, int32_t) {
  if (strnlen(text, kDialogueTextBytes) >= static_cast<size_t>(kDialogueTextBytes)) {
    Fail("a text row without its end");
  }
}

QuietPlatform& FuzzPlatform() {
  static QuietPlatform platform;
  return platform;
}

HeadlessPlatform& RecycledHeadlessPlatform() {
  static std::unique_ptr<HeadlessPlatform> platform;
  static int runs = 0;
  // The first call builds without counting; after that the counter rises each call, so the backend
  // is replaced on every 4096th reuse.
  if (platform == nullptr || ++runs % 4096 == 0) {
    HeadlessPlatform::Options options;
    options.echoDebug = false;
    platform = std::make_unique<HeadlessPlatform>(options);
  }
  return *platform;
}

World& FuzzWorld() {
  static WorldPtr world = MakeWorld(&FuzzPlatform());
  return *world;
}

void Fail(const char* what) {
  std::fprintf(stderr, "velmora fuzz: %s\n", what);
  std::abort();
}

WorldMargins::WorldMargins(const World& world, const void* part, size_t size) {
  const auto* begin = reinterpret_cast<const unsigned char*>(&world);
  const auto* end = begin + sizeof(World);
  const auto* first = static_cast<const unsigned char*>(part);
  const auto* last = first + size;
  // Each margin is clipped to the world's bounds: a part at offset 100 keeps 100 bytes before it,
  // and a part ending 10 bytes short of the world's end keeps 10 after.
  beforeSize_ = std::min(kMargin, static_cast<size_t>(first - begin));
  afterSize_ = std::min(kMargin, static_cast<size_t>(end - last));
  before_ = first - beforeSize_;
  after_ = last;
  std::memcpy(beforeCopy_, before_, beforeSize_);
  std::memcpy(afterCopy_, after_, afterSize_);
}

void WorldMargins::Check(const char* what) const {
  if (std::memcmp(beforeCopy_, before_, beforeSize_) != 0 ||
      std::memcmp(afterCopy_, after_, afterSize_) != 0) {
    Fail(what);
  }
}
