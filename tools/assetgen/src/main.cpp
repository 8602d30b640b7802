// velmora-assetgen DAT_DIR: generates dat/img, dat/se and dat/bgm. Everything is
// written into DAT_DIR/.assetgen-tmp first; each finished folder then replaces the
// old one, so a failed run never leaves a half-written folder in place. Other
// folders of DAT_DIR (the hand-written data) are never touched.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "images.h"
#include "sounds.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// The only folders of DAT_DIR that this program creates, replaces or removes.
constexpr const char* kOwnedFolders[] = {"img", "se", "bgm"};

// One output file: its path under dat/ and a function that writes it to the given file, returning
// false with a message on failure.
struct Task {
  std::string path;  // relative to dat/
  std::function<bool(const fs::path& file, std::string* error)> run;
};

// fontconfig returns its best substitute when the named font is absent, so the match counts only
// if its family name contains "IPA".
bool CheckFont(std::string* error) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("IPAGothic"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  bool ok = false;
  if (match) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
      ok = std::string(reinterpret_cast<char*>(family)).find("IPA") != std::string::npos;
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  if (!ok) *error = "font IPAGothic not found by fontconfig (apt-get install fonts-ipafont-gothic)";
  return ok;
}

// Each lambda captures its job by value, so a task keeps its own copy after the temporary list
// from MusicJobs, ImageJobs or EffectJobs is gone.
std::vector<Task> AllTasks() {
  std::vector<Task> tasks;
  // The music pieces take longest: they go first so both workers stay busy.
  for (MusicJob& job : MusicJobs()) {
    tasks.push_back({job.path, [job](const fs::path& file, std::string* error) {
                       StereoBuffer music = job.render();
                       FinishMusic(music);
                       return WriteOggVorbis(file.string(), music, error);
                     }});
  }
  for (ImageJob& job : ImageJobs()) {
    tasks.push_back({job.path, [job](const fs::path& file, std::string* error) {
                       cairo_surface_t* surface = RenderImage(job);
                       const cairo_status_t status =
                           cairo_surface_write_to_png(surface, file.string().c_str());
                       cairo_surface_destroy(surface);
                       if (status != CAIRO_STATUS_SUCCESS) {
                         *error = "cannot write " + file.string() + ": " +
                                  cairo_status_to_string(status);
                         return false;
                       }
                       return true;
                     }});
  }
  for (EffectJob& job : EffectJobs()) {
    tasks.push_back({job.path, [job](const fs::path& file, std::string* error) {
                       std::vector<float> samples = job.render();
                       FinishEffect(samples, job.peakDb);
                       return WriteWav16(file.string(), samples, error);
                     }});
  }
  return tasks;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velmora-assetgen DAT_DIR\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const fs::path dat = argv[1];
  const fs::path temp = dat / ".assetgen-tmp";
  std::string error;
  if (!CheckFont(&error)) {
    std::fprintf(stderr, "velmora-assetgen: %s\n", error.c_str());
    return 1;
  }

  std::error_code ec;
  // Clears anything left over from an earlier failed run before writing.
  fs::remove_all(temp, ec);
  std::vector<Task> tasks = AllTasks();
  for (const char* folder : kOwnedFolders) fs::create_directories(temp / folder, ec);
  // Every folder is created before the workers start, so no task has to create one.
  for (const Task& task : tasks) {
    fs::create_directories((temp / task.path).parent_path(), ec);
    if (ec) {
      std::fprintf(stderr, "velmora-assetgen: cannot create %s: %s\n",
                   (temp / task.path).parent_path().c_str(), ec.message().c_str());
      return 1;
    }
  }

  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex errorLock;
  auto worker = [&] {
    // next++ hands each index to exactly one thread. Once failed is set, workers take no new task,
    // but tasks already running finish.
    for (size_t i = next++; i < tasks.size() && !failed; i = next++) {
      std::string taskError;
      if (!tasks[i].run(temp / tasks[i].path, &taskError)) {
        std::lock_guard<std::mutex> lock(errorLock);
        // exchange lets only the first failure store its message.
        if (!failed.exchange(true)) error = taskError;
      }
    }
  };
  // hardware_concurrency may report 0; the clamp gives between 1 and 4 workers.
  const unsigned count = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < count; ++i) workers.emplace_back(worker);
  for (std::thread& t : workers) t.join();
  if (failed) {
    std::fprintf(stderr, "velmora-assetgen: %s\n", error.c_str());
    fs::remove_all(temp, ec);
    return 1;
  }

  // Swap each owned folder in: the old one moves aside, the new one takes its name.
  for (const char* folder : kOwnedFolders) {
    // The old folder moves into the temporary folder, and the final remove_all deletes it along
    // with the rest.
    const fs::path target = dat / folder, old = temp / (std::string("old-") + folder);
    // A target that doesn't exist yet is skipped, so a first run needs no earlier output.
    if (fs::exists(target)) fs::rename(target, old, ec);
    if (!ec) fs::rename(temp / folder, target, ec);
    if (ec) {
      std::fprintf(stderr, "velmora-assetgen: cannot move %s into place: %s\n", target.c_str(),
                   ec.message().c_str());
      return 1;
    }
  }
  fs::remove_all(temp, ec);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("velmora-assetgen: %zu files into %s in %.1f s\n", tasks.size(), dat.c_str(), seconds);
  return 0;
}
