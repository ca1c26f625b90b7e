#pragma once
// An INI file as the settings and language files use it: "[section]" headers
// and "key=value" lines. Sections and keys are matched case-insensitively and
// values come back with surrounding blanks removed. Setting one key rewrites
// only that line (or adds one), so the rest of the file stays byte for byte.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaro {

class IniFile {
 public:
  IniFile() = default;
  static IniFile FromText(std::string_view text);
  // A missing or unreadable file gives an empty IniFile and false.
  static std::optional<IniFile> Load(const std::string& path);

  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  std::string GetOr(std::string_view section, std::string_view key, std::string_view fallback) const;
  void Set(std::string_view section, std::string_view key, std::string_view value);
  // The keys of a section in file order (empty when the section is missing).
  std::vector<std::string> Keys(std::string_view section) const;

  std::string Text() const;
  bool Save(const std::string& path) const;

 private:
  struct Line {
    std::string text;   // without its line ending
    std::string ending; // "\n", "\r\n" or "" for a last line without one
  };
  // Index range [first, last) of the lines belonging to a section's body.
  std::optional<std::pair<std::size_t, std::size_t>> FindSection(std::string_view section) const;
  std::vector<Line> lines_;
  std::string newline_ = "\n";
};

}  // namespace tolvaro
