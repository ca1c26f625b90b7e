#pragma once
// Sets an environment variable (removes it for nullopt) for the life of the
// object, then puts back what was there.

#include <optional>
#include <string>

#include "core/platform_files.h"

namespace tolvaro::testing {

class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name), old_(platform::Environment(name)) {
    platform::SetEnvironment(name_, value);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() { platform::SetEnvironment(name_, old_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace tolvaro::testing
