#include "text/ini_file.h"

#include <algorithm>

#include "core/atomic_write.h"
#include "core/file_read.h"

namespace tolvaro {
namespace {

// Blanks around names and values: spaces, tabs, a carriage return that is
// not part of the line ending (say, before NUL padding) and trailing NULs. A
// value kept with such a CR would lose it when written back as a line of its own.
std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && (blank(s.back()) || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// The section name of a "[name]" line, or nothing.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  const auto close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

// Key and value of a "key=value" line; comments (";" or "#") and other lines give nothing.
std::optional<std::pair<std::string_view, std::string_view>> KeyValue(std::string_view line) {
  const auto t = Trim(line);
  if (t.empty() || t.front() == ';' || t.front() == '#') return std::nullopt;
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return std::pair{Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))};
}

}  // namespace

IniFile IniFile::FromText(std::string_view text) {
  IniFile ini;
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") {
    // A UTF-8 byte order mark stays part of the first line's bytes but is not
    // part of a section name; keep it as its own line-less prefix.
    ini.lines_.push_back({"\xEF\xBB\xBF", ""});
    text.remove_prefix(3);
  }
  bool sawCrLf = false;
  while (!text.empty()) {
    const auto nl = text.find('\n');
    if (nl == std::string_view::npos) {
      ini.lines_.push_back({std::string(text), ""});
      break;
    }
    auto body = text.substr(0, nl);
    std::string ending = "\n";
    if (!body.empty() && body.back() == '\r') {
      body.remove_suffix(1);
      ending = "\r\n";
      sawCrLf = true;
    }
    ini.lines_.push_back({std::string(body), ending});
    text.remove_prefix(nl + 1);
  }
  if (sawCrLf) ini.newline_ = "\r\n";
  return ini;
}

std::optional<IniFile> IniFile::Load(const std::string& path) {
  const auto read = ReadFileUpTo(path, kSmallFileLimit);
  if (!read.Ok()) return std::nullopt;
  return FromText(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
}

std::optional<std::pair<std::size_t, std::size_t>> IniFile::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto name = SectionName(lines_[i].text);
    if (!name || !EqualNoCase(*name, section)) continue;
    std::size_t end = i + 1;
    while (end < lines_.size() && !SectionName(lines_[end].text)) ++end;
    return std::pair{i + 1, end};
  }
  return std::nullopt;
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
  const auto range = FindSection(section);
  if (!range) return std::nullopt;
  for (auto i = range->first; i < range->second; ++i) {
    const auto kv = KeyValue(lines_[i].text);
    if (kv && EqualNoCase(kv->first, key)) return std::string(kv->second);
  }
  return std::nullopt;
}

std::vector<std::string> IniFile::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  if (const auto range = FindSection(section)) {
    for (auto i = range->first; i < range->second; ++i)
      if (const auto kv = KeyValue(lines_[i].text)) keys.emplace_back(kv->first);
  }
  return keys;
}

std::string IniFile::GetOr(std::string_view section, std::string_view key, std::string_view fallback) const {
  auto v = Get(section, key);
  return v ? *v : std::string(fallback);
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string newLine = std::string(key) + "=" + std::string(value);
  const auto range = FindSection(section);
  if (!range) {
    if (!lines_.empty() && lines_.back().ending.empty() && !lines_.back().text.empty())
      lines_.back().ending = newline_;
    lines_.push_back({"[" + std::string(section) + "]", newline_});
    lines_.push_back({newLine, newline_});
    return;
  }
  std::size_t insertAt = range->first;
  for (auto i = range->first; i < range->second; ++i) {
    const auto kv = KeyValue(lines_[i].text);
    if (!kv) continue;
    if (EqualNoCase(kv->first, key)) {
      lines_[i].text = newLine;
      return;
    }
    insertAt = i + 1;
  }
  if (insertAt > 0 && lines_[insertAt - 1].ending.empty()) lines_[insertAt - 1].ending = newline_;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), Line{newLine, newline_});
}

std::string IniFile::Text() const {
  std::string out;
  for (const auto& l : lines_) out += l.text + l.ending;
  return out;
}

bool IniFile::Save(const std::string& path) const { return WriteFileAtomically(path, Text()); }

}  // namespace tolvaro
