/*
 * Generates seeded random signalling records for round-trip tests. Int draws inclusive ranges from
 * one mt19937, and every other draw goes through Int, so a seed fixes the whole sequence of
 * records. Each code text gets the digit count that its Len field records, and names come from
 * SlotName in the form a decoded slot takes.
 */
#pragma once
// Random DTMF, 2-Tone and 5-Tone records within the ranges their editors
// produce, in the form the decoders give back from an image the encoders wrote
// (DTMF codes followed by a NUL, 5-Tone codes and names followed by spaces, an
// empty name as a NUL), for round-trip tests.

#include <cstdint>
#include <random>
#include <string>

#include "core/text_helpers.h"
#include "signalling/dtmf.h"
#include "signalling/five_tone.h"
#include "signalling/two_tone.h"

namespace tolvaro::testing {

class SignallingRandom {
 public:
  explicit SignallingRandom(std::uint32_t seed) : rng_(seed) {}

  // Both bounds are inclusive; a new distribution on each call keeps all the state in rng_.
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  std::uint8_t Byte(int lo = 0, int hi = 255) { return static_cast<std::uint8_t>(Int(lo, hi)); }
  std::uint16_t Word() { return static_cast<std::uint16_t>(Int(0, 65535)); }

  std::string HexDigits(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(HexDigitChar(static_cast<unsigned>(Int(0, 15))));
    return s;
  }
  std::string DecimalDigits(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>('0' + Int(0, 9)));
    return s;
  }
  // Printable name characters; never a trailing space.
  std::string Name(int maxLen) {
    std::string s;
    const int n = Int(0, maxLen);
    // The length runs from 0 to maxLen, so empty names are drawn too; each character lies between
    // 0x21 and 0x7E.
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(Int(0x21, 0x7E)));
    return s;
  }
  // A name as it reads back from a slot: space padded, or a NUL when empty
  // (an empty name is written as zeros).
  FixedText<7> SlotName() {
    const std::string name = Name(7);
    return name.empty() ? FixedText<7>::WithNul("") : FixedText<7>::From(name);
  }

  DtmfSettings Dtmf() {
    DtmfSettings d;
    // Fills a DTMF code with n hex digits, from 0 to width, ends it with a NUL, and sets its
    // length to the same n so text and length agree.
    auto code = [&](auto& text, std::int16_t& len, int width) {
      const int n = Int(0, width);
      // The FixedText type is taken from the argument, so one lambda serves both the 24-wide and
      // the 14-wide codes.
      text = std::remove_reference_t<decltype(text)>::WithNul(HexDigits(n));
      len = static_cast<std::int16_t>(n);
    };
    for (auto& m : d.Memory) code(m.Code, m.Len, 24);
    code(d.BeginCode, d.BeginLen, 24);
    code(d.EndCode, d.EndLen, 24);
    code(d.KillCode, d.KillLen, 14);
    code(d.StunCode, d.StunLen, 14);
    d.AniEnabled = static_cast<std::int16_t>(Int(0, 1));
    d.SendTimeIndex = static_cast<std::int16_t>(Int(0, 5));
    d.PttIdMode = static_cast<std::int16_t>(Int(0, 3));
    d.SelfId = FixedText<3>::From(DecimalDigits(3));
    d.Separator = static_cast<std::int16_t>(Int(10, 15));
    d.GroupCode = static_cast<std::int16_t>(Int(10, 15));
    d.DecodeResponse = static_cast<std::int16_t>(Int(0, 2));
    d.FirstDigitDelay = static_cast<std::int16_t>(Int(0, 250));
    d.PreSendDelay = static_cast<std::int16_t>(Int(1, 250));
    d.ResetTime = static_cast<std::int16_t>(Int(0, 250));
    d.PostSendDelay = static_cast<std::int16_t>(Int(1, 250));
    d.PauseTime = static_cast<std::int16_t>(Int(0, 75));
    d.SideTone = static_cast<std::int16_t>(Int(0, 1));
    return d;
  }

  TwoToneSettings TwoTone() {
    TwoToneSettings t;
    t.FirstTone = Word();
    t.SecondTone = Word();
    // At most 14, the last sequence the decoder keeps; a larger stored value reads back as 0.
    t.Sequence = Byte(0, 14);
    t.FirstToneCount = Word();
    t.SecondToneCount = Word();
    t.ResetTime = Byte(0, 250);
    t.DecodeResponse = Byte(0, 2);
    t.SideTone = Byte(0, 1);
    t.ToneA = Word();
    t.ToneB = Word();
    t.ToneC = Word();
    t.ToneD = Word();
    t.Timing1 = Byte(5, 100);
    t.Timing2 = Byte(5, 100);
    t.Timing3 = Byte(5, 100);
    t.Timing4 = Byte(0, 20);
    for (auto& e : t.Entry) {
      // Each entry is free or in use at random, and its data is filled either way.
      e.Free = Int(0, 1) == 1;
      e.Count1 = Word();
      e.Count2 = Word();
      e.Tone1 = Word();
      e.Tone2 = Word();
      e.Name = SlotName();
    }
    return t;
  }

  ToneCodeEntry ToneCode(int capacity, bool withName) {
    ToneCodeEntry e;
    e.Free = Int(0, 1) == 1;
    e.Spare = Byte();
    e.Standard = Byte(0, 13);
    // Len is the digit count drawn, from 0 to capacity, and Code holds exactly that many hex
    // digits.
    const int n = Int(0, capacity);
    e.Len = static_cast<std::uint8_t>(n);
    e.ToneLength = Byte(3, 10);
    e.Code = FixedText<40>::From(HexDigits(n));
    if (withName) e.Name = SlotName();
    return e;
  }

  FiveToneSettings FiveTone() {
    FiveToneSettings f;
    f.HeaderByte0 = Byte();
    f.DecodeResponse = Byte(0, 2);
    f.Standard = Byte(0, 13);
    f.IdLen = Byte(0, 5);
    f.ToneLength = Byte(3, 10);
    // The self id has exactly IdLen decimal digits, from 0 to 5.
    f.SelfId = FixedText<6>::WithNul(DecimalDigits(f.IdLen));
    f.ResetTime = Byte(0, 250);
    f.PreSendDelay = Byte(1, 255);
    f.PostSendDelay = Byte(1, 255);
    f.PauseTime = Byte(0, 75);
    f.FirstDigitDelay = static_cast<std::int16_t>(Int(1, 255));
    f.PauseCodeTime = static_cast<std::int16_t>(Int(0, 255));
    f.PauseCode = static_cast<std::int16_t>(Int(0, 15));
    f.SideTone = static_cast<std::int16_t>(Int(0, 1));
    f.Separator = static_cast<std::int16_t>(Int(0, 15));
    for (auto& info : f.InfoCode) {
      info.Function = static_cast<InfoFunction>(Byte(0, 6));
      info.Response = Byte(0, 2);
      const int n = Int(0, 12);
      info.Len = static_cast<std::uint8_t>(n);
      info.Code = FixedText<12>::From(HexDigits(n));
      info.Name = SlotName();
    }
    // Begin and end codes hold up to 24 digits and no name; the stored entries hold up to 40
    // digits and a name.
    f.BeginCode = ToneCode(24, false);
    f.EndCode = ToneCode(24, false);
    for (auto& e : f.Entry) e = ToneCode(40, true);
    return f;
  }

 private:
  // One generator feeds every draw, so the order of the calls decides which value each field gets.
  std::mt19937 rng_;
};

}  // namespace tolvaro::testing
