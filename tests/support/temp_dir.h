/*
 * Each test gets its own new folder under the system temporary folder, which is deleted with its
 * contents when the object ends. WriteBytes and ReadBytes move raw bytes to and from a file given
 * as a path string.
 */
#pragma once
// A fresh temporary folder for one test, removed with everything in it when
// the test ends. Paths are UTF-8, as everywhere in the programs.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/platform_files.h"

namespace tolvaro::testing {

class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    // create_directory returns false only when the name already exists, so a clash draws a new
    // number; other errors throw.
    do {
      path_ = base / ("tolvaro-test-" + std::to_string(rd()));
    } while (!std::filesystem::create_directory(path_));
  }
  ~TempDir() {
    // The error_code overload keeps remove_all from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // Copies are deleted so that only one object removes the folder.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string Path() const { return platform::PathText(path_); }
  std::string File(const std::string& name) const { return platform::PathText(path_ / platform::NativePath(name)); }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // trunc drops any earlier content, so the file holds exactly these bytes.
  std::ofstream out(platform::NativePath(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(platform::NativePath(path), std::ios::binary);
  // A file that cannot be opened reads as an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tolvaro::testing
