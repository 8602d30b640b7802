/*
 * Walks a folder at any depth and returns each regular file's path as the folder, a "/", then its
 * slash-separated relative path, sorted by byte order.
 */
#include "platform/file_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

std::vector<std::string> ListFilesUnder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> paths;
  std::error_code error;
  fs::recursive_directory_iterator it(folder, error);
  // Any error ends the walk early, and the paths found before it are still returned.
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    paths.push_back(folder + "/" + fs::relative(it->path(), folder, error).generic_string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}
