// Screenshots written off the frame loop: the loop hands over a picture and goes
// on, a worker thread names it by the date and time and writes the PNG.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <ctime>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

// "velmora_2025-03-07_21-04-09.png", and "_2", "_3", ... before ".png" for the
// further pictures of the same second (sequence 2, 3, ...; 0 and 1 add nothing).
std::string ScreenshotFileName(const std::tm& local, int sequence);

class ScreenshotWriter {
 public:
  explicit ScreenshotWriter(std::string folder);
  // Writes what is still queued, then stops the worker.
  ~ScreenshotWriter();
  ScreenshotWriter(const ScreenshotWriter&) = delete;
  ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

  // Takes over picture (freed by the writer) and returns at once; the picture
  // is saved opaque in the folder, made when missing.
  void Save(SDL_Surface* picture);
  // The outcome of the oldest finished save ("screenshots/velmora_....png", or
  // what went wrong); false when none is waiting.
  bool TakeOutcome(std::string* outcome, bool* saved);

 private:
  struct Job {
    SDL_Surface* picture;
    std::time_t taken;
  };
  struct Outcome {
    std::string text;
    bool saved;
  };
  void Work();
  Outcome Write(const Job& job);

  std::string folder_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::deque<Outcome> outcomes_;
  bool stopping_ = false;
  std::thread worker_;
};
