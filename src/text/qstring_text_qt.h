#pragma once
// The one place where the Qt views turn texts into QStrings and back. Each
// kind of text has its own pair, so a record's bytes never pass through a
// UTF-8 conversion (nor a language text through a single-byte one):
//
//   record bytes    QRecordText / RecordBytes   one byte per character (text/record_text.h)
//   language texts  QText / Utf8Text            UTF-8: captions, messages, list items
//   file paths      QPath / PathBytes           the file system's own bytes
//   system messages QSystemText                 strerror() and the like, in the locale's encoding
//   ASCII names     QAscii                      object names, icon names, shortcuts
//
// The architecture test `check_text_conversions` keeps every other file of
// src/ off Qt's own conversions. Header only, so that every Qt library of the
// project can use it.

#include <QFile>
#include <QString>
#include <string>
#include <string_view>

#include "text/record_text.h"

namespace tolvaro {

inline QString QRecordText(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char b : bytes) text.append(QChar(static_cast<char16_t>(RecordCharOf(static_cast<unsigned char>(b)))));
  return text;
}

// The record byte of one character; nothing when the record cannot hold it.
inline std::optional<char> RecordByteOf(QChar character) { return RecordByteOf(char32_t{character.unicode()}); }

// A character the record cannot hold becomes kUnstorableRecordChar ("?").
inline std::string RecordBytes(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar c : text) bytes.push_back(RecordByteOf(c).value_or(kUnstorableRecordChar));
  return bytes;
}

// For a field whose key filter decides: a character the record cannot hold
// is left out rather than stored as "?", which the filter might take.
inline std::string StorableRecordBytes(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar c : text)
    if (const auto byte = RecordByteOf(c)) bytes.push_back(*byte);
  return bytes;
}

inline QString QText(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline std::string Utf8Text(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

inline QString QPath(std::string_view path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}
inline std::string PathBytes(const QString& path) {
  const QByteArray bytes = QFile::encodeName(path);
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline QString QSystemText(std::string_view text) {
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString QAscii(std::string_view name) {
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace tolvaro
