// Trace files hold what went over the wire: a new one is its owner's only,
// and one that will show the password is made so even when it existed open
// to others.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "link/serial_trace.h"
#include "support/temp_dir.h"

namespace tolvaro {
namespace {

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

TEST(TraceFile, ATraceShowingSecretsIsItsOwnersOnly) {
  struct Case {
    const char* why;
    bool exists;
    bool showsSecrets;
    mode_t made;
  };
  for (const auto& c : {Case{"new", false, false, 0600}, Case{"new, secrets", false, true, 0600},
                        Case{"existing 0644", true, false, 0644}, Case{"existing 0644, secrets", true, true, 0600}}) {
    SCOPED_TRACE(c.why);
    testing::TempDir dir;
    const std::string path = dir.File("trace.log");
    if (c.exists) {
      testing::WriteBytes(path, {'x'});
      ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    }
    std::ofstream file;
    ASSERT_TRUE(OpenTraceFile(file, path, false, c.showsSecrets));
    EXPECT_EQ(ModeOf(path), c.made);
  }
}

}  // namespace
}  // namespace tolvaro
