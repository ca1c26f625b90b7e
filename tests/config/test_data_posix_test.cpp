// A test data file name that is a named pipe.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "config/test_data.h"
#include "support/temp_dir.h"

namespace tolvaro {
namespace {

TEST(TestDataFile, ANamedPipeIsIgnoredWithoutBlocking) {
  testing::TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("pipe.ted").c_str(), 0600), 0);
  TestDataRecord r;
  r.bytes.fill(0x5A);
  const TestDataRecord before = r;
  std::string last = "before";
  EXPECT_FALSE(LoadTestDataFile(dir.File("pipe.ted"), r, last));
  EXPECT_EQ(r, before);
  EXPECT_EQ(last, "before");
}

}  // namespace
}  // namespace tolvaro
