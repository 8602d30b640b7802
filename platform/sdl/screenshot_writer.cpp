/*
 * Saves screenshots on a worker thread. Save queues a surface and its capture time under mutex_
 * and wakes the worker. Work pops one job at a time, writes it with the lock released, and pushes
 * the result to outcomes_, where TakeOutcome collects it. The worker starts in the constructor and
 * runs until the destructor sets stopping_. It empties the queue before returning, so the join
 * waits for every pending write.
 */
#include "platform/sdl/screenshot_writer.h"

#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/os/system_calls.h"

std::string ScreenshotFileName(const std::tm& local, int sequence) {
  char name[64];
  std::strftime(name, sizeof name, "velmora_%Y-%m-%d_%H-%M-%S", &local);
  std::string text = name;
  // Sequence 2 gives "<base>_2.png"; sequences 0 and 1 keep the bare base name.
  if (sequence > 1) {
    text += '_';
    text += std::to_string(sequence);
  }
  return text + ".png";
}

ScreenshotWriter::ScreenshotWriter(std::string folder)
    : folder_(std::move(folder)), worker_([this] { Work(); }) {}

ScreenshotWriter::~ScreenshotWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void ScreenshotWriter::Save(SDL_Surface* picture) {
  if (picture == nullptr) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back({picture, std::time(nullptr)});
  }
  wake_.notify_one();
}

bool ScreenshotWriter::TakeOutcome(std::string* outcome, bool* saved) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (outcomes_.empty()) return false;
  *outcome = outcomes_.front().text;
  *saved = outcomes_.front().saved;
  outcomes_.pop_front();
  return true;
}

void ScreenshotWriter::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;   // stopping, and nothing is left to write
    // The job is copied out before unlocking, so Save may grow the deque while the file is
    // written.
    Job job = jobs_.front();
    jobs_.pop_front();
    // Disk work runs unlocked, so Save and TakeOutcome never wait on a slow write.
    lock.unlock();
    Outcome outcome = Write(job);
    SDL_FreeSurface(job.picture);
    lock.lock();
    outcomes_.push_back(outcome);
  }
}

ScreenshotWriter::Outcome ScreenshotWriter::Write(const Job& job) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::create_directories(folder_, error);
  const std::tm local = LocalTime(job.taken);
  fs::path path;
  // The first sequence from 1 to 999 whose file does not exist yet names the picture.
  for (int sequence = 1; sequence < 1000; ++sequence) {
    path = fs::path(folder_) / ScreenshotFileName(local, sequence);
    if (!fs::exists(path, error)) break;
  }
  // Blends may leave partial alpha in the frame; a screenshot is opaque, so the
  // picture is copied without blending into a format that has no alpha.
  SDL_SetSurfaceBlendMode(job.picture, SDL_BLENDMODE_NONE);
  SDL_Surface* opaque = SDL_ConvertSurfaceFormat(job.picture, SDL_PIXELFORMAT_RGB24, 0);
  // Written beside its final name, then renamed: a half-written file never shows.
  std::string partial = path.string() + ".part";
  bool saved = opaque != nullptr && IMG_SavePNG(opaque, partial.c_str()) == 0;
  SDL_FreeSurface(opaque);
  if (saved) fs::rename(partial, path, error);
  if (!saved || error) {
    fs::remove(partial, error);
    return {"cannot save a screenshot in " + folder_, false};
  }
  return {path.string(), true};
}
