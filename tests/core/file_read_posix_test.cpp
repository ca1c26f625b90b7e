// Reading files with a size limit: a file far larger than its format is
// refused from its size alone (a sparse file of 100 GB takes no memory and no
// time), a file within the limit is read whole, and what is not a regular
// file is unreadable. The readers of data, channel, book, test data and INI
// files go through it.

#include "core/file_read.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fcntl.h>

#include "config/test_data.h"
#include "editors/comm_book_editor.h"
#include "support/temp_dir.h"
#include "text/ini_file.h"

namespace tolvaro {
namespace {

void MakeSparse(const std::string& path, off_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, size), 0);
  ::close(fd);
}

TEST(FileRead, RefusesFromTheSizeAndReadsWhatFits) {
  testing::TempDir dir;
  const std::string huge = dir.File("huge.csv");
  MakeSparse(huge, off_t{100} << 30);
  const auto refused = ReadFileUpTo(huge, kCsvFileLimit);
  EXPECT_EQ(refused.error, FileReadError::TooLarge);
  EXPECT_EQ(refused.size, std::uint64_t{100} << 30);
  EXPECT_TRUE(refused.bytes.empty());

  const std::string edge = dir.File("edge.bin");
  testing::WriteBytes(edge, std::vector<std::uint8_t>(100000, 0x5A));
  const auto fits = ReadFileUpTo(edge, 100000);
  ASSERT_TRUE(fits.Ok());
  EXPECT_EQ(fits.bytes, std::vector<std::uint8_t>(100000, 0x5A));
  EXPECT_EQ(ReadFileUpTo(edge, 99999).error, FileReadError::TooLarge);

  EXPECT_EQ(ReadFileUpTo(dir.Path(), kSmallFileLimit).error, FileReadError::Unreadable);
  EXPECT_EQ(ReadFileUpTo(dir.File("missing"), kSmallFileLimit).error, FileReadError::Unreadable);
}

TEST(FileRead, EveryFixedFormatReaderRefusesAHugeFile) {
  testing::TempDir dir;
  const std::string huge = dir.File("huge");
  MakeSparse(huge, off_t{100} << 30);
  EXPECT_FALSE(IniFile::Load(huge).has_value());
  EXPECT_FALSE(ReadCommBookFile(huge).has_value());
  TestDataRecord record;
  std::string last;
  EXPECT_FALSE(LoadTestDataFile(huge, record, last));
  EXPECT_TRUE(last.empty());
}

}  // namespace
}  // namespace tolvaro
