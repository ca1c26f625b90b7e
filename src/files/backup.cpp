/*
 * Builds each backup's name from the local time, the band's model code and receive limits and the
 * serial number in the image, and writes the backup as three files. WriteBackup makes the folder
 * private, picks a base name no earlier backup holds, and hands the image, the data file and its
 * channel file to WriteFilesAtomically together. Only after that succeeds does it call
 * PruneBackups. PruneBackups uses ListBackups, which finds backups by the stamp that leads their
 * image name and sorts them oldest first, then derives each old backup's other two files from its
 * image name.
 */
#include "files/backup.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/atomic_write.h"
#include "core/identity.h"
#include "core/platform_files.h"
#include "core/private_files.h"
#include "files/data_file_format.h"
#include "text/data_folder.h"

namespace tolvaro {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kImageExtension = ".img";
constexpr std::string_view kDataExtension = ".dat";
// IsBackupImage checks exactly these 15 characters: eight digits, '-' at index 8, then six digits.
constexpr std::size_t kStampLength = 15;  // "yyyymmdd-hhmmss"

// Letters, digits, '.', '-' and '+' stay; anything else becomes '_', so a
// name part never adds a folder or a space to the file name.
std::string NamePart(std::string_view text) {
  std::string part;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    part += std::isalnum(u) || c == '.' || c == '-' || c == '+' ? c : '_';
  }
  return part;
}

// Cuts the text at its first NUL or 0xFF byte, then strips spaces at both ends. The explicit
// length 2 keeps the NUL in the search set. For example, "  AB12 \0..." gives "AB12".
std::string Trimmed(std::string_view text) {
  const auto end = text.find_first_of(std::string_view("\0\xFF", 2));
  text = text.substr(0, end);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return std::string(text);
}

// Prints five decimals, then drops trailing zeros and a bare point. The '.' stops the zero loop,
// so "400.00000" becomes "400" and "489.99500" becomes "489.995".
std::string Megahertz(double mhz) {
  char text[32];
  std::snprintf(text, sizeof text, "%.5f", mhz);
  std::string value = text;
  while (value.back() == '0') value.pop_back();
  if (value.back() == '.') value.pop_back();
  return value;
}

// A backup's image file: a stamp of digits and '-' at the start.
bool IsBackupImage(const fs::path& path) {
  const std::string name = platform::PathText(path.filename());
  // A name shorter than the stamp is refused before it is indexed, and only the exact ".img"
  // extension counts.
  if (path.extension() != kImageExtension || name.size() < kStampLength) return false;
  for (std::size_t i = 0; i < kStampLength; ++i)
    if (i == 8 ? name[i] != '-' : !std::isdigit(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

}  // namespace

std::string DefaultBackupFolder() {
  return platform::PathText(platform::NativePath(UserDataFolder(kApplicationFolder)) / "backups");
}

std::string BackupBaseName(const AppState& state, BackupKind kind, std::time_t when) {
  const std::tm local = platform::LocalTime(when);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string name = stamp;
  name += "_" + NamePart(Trimmed(state.band.ModelCodeText));
  name += "_" + Megahertz(state.band.Limits.RxLow) + "-" + Megahertz(state.band.Limits.RxHigh) + "MHz";
  IdentityRecord identity;
  // The serial comes from the image's identity block, not from state.config. An empty serial, or
  // one made only of spaces or padding, leaves out the "_SN" part.
  DecodeIdentityBlock(state.image, identity);
  if (const std::string serial = Trimmed(identity.SerialNumber.View()); !serial.empty())
    name += "_SN" + NamePart(serial);
  // Any kind other than AfterRead is named "_write".
  name += kind == BackupKind::AfterRead ? "_read" : "_write";
  return name;
}

std::string WriteBackup(const AppState& state, const std::string& folder, BackupKind kind, std::time_t when,
                        std::string& error, std::size_t keep) {
  // Backups hold the radio's password and dealer data: the owner's only.
  if (!MakePrivateFolder(folder)) {
    error = folder + ": " + platform::ErrorText(errno);
    return {};
  }
  std::error_code ec;
  // Two backups in the same second (radios read together) keep apart.
  const std::string first = platform::PathText(platform::NativePath(folder) / BackupBaseName(state, kind, when));
  std::string base = first;
  // Only the ".img" name is probed: "-2", "-3" and so on are tried while it exists. An error from
  // exists ends the search as if the name were free.
  for (int n = 2; fs::exists(platform::NativePath(base + std::string(kImageExtension)), ec); ++n)
    base = first + "-" + std::to_string(n);
  const std::string imagePath = base + std::string(kImageExtension);
  const std::string dataPath = base + std::string(kDataExtension);
  // The copy carries the band's DataBandCode into the data file and leaves state untouched.
  ConfigRecord config = state.config;
  config.DataBandCode = state.band.DataBandCode;
  const auto data = DataFileBytes(config, state.channels.count);
  const auto channels = ChannelFileBytes(state.channels);
  const auto image = state.image.Span(0, kImageSize);
  const std::vector<FileContent> files{
      {imagePath, image, 0600}, {dataPath, data, 0600}, {ChannelFileName(dataPath), channels, 0600}};
  WriteFailure failure;
  if (!WriteFilesAtomically(files, SystemCalls(), &failure)) {
    error = WriteFailureText(failure);
    return {};
  }
  // Pruning runs only after a backup was written, so a failed write never removes older backups.
  PruneBackups(folder, keep);
  return dataPath;
}

std::vector<std::string> ListBackups(const std::string& folder) {
  std::vector<std::string> images;
  std::error_code ec;
  // The first iteration error ends the listing, so an unreadable or missing folder gives an empty
  // list.
  for (fs::directory_iterator it(platform::NativePath(folder), ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && IsBackupImage(it->path())) images.push_back(platform::PathText(it->path()));
  // The stamp leads the name, so name order is time order.
  std::ranges::sort(images, [](const std::string& a, const std::string& b) {
    return platform::NativePath(a).filename() < platform::NativePath(b).filename();
  });
  return images;
}

void PruneBackups(const std::string& folder, std::size_t keep) {
  const auto images = ListBackups(folder);
  if (images.size() <= keep) return;
  // Removes the first size minus keep entries, the oldest. With keep 50 and 53 images, indexes 0
  // to 2 go, and keep 0 removes every backup. Failures to remove are ignored one file at a time.
  for (std::size_t i = 0; i < images.size() - keep; ++i) {
    fs::path base = platform::NativePath(images[i]);
    base.replace_extension();
    const std::string dataPath = platform::PathText(base) + std::string(kDataExtension);
    std::error_code ec;
    fs::remove(platform::NativePath(images[i]), ec);
    fs::remove(platform::NativePath(dataPath), ec);
    fs::remove(platform::NativePath(ChannelFileName(dataPath)), ec);
  }
}

}  // namespace tolvaro
