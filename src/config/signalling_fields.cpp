/*
 * Builds the three tables of named signalling settings, once each, as function-local statics, and
 * returns spans over them that stay valid for the rest of the program. Two helper templates make a
 * row from a pointer to member: Number fills get, set and the range of the member's stored integer
 * type, and Text fills the byte accessors. The lambdas capture nothing, so they convert to the
 * plain function pointers the row holds. Part picks a sub-record of the record, or the record
 * itself when it is nullptr.
 */
#include "config/signalling_fields.h"

#include <array>
#include <limits>

#include "core/field_row.h"

namespace tolvaro {

namespace {

// A number member `Member` of the record's part `Part` (nullptr: the record itself).
template <typename Record, auto Part, auto Member>
SignallingField<Record> Number(std::string_view name, bool kept = false) {
  using Value = typename detail::MemberOf<decltype(Member)>::ValueType;
  using Int = StoredInt<Value>;
  SignallingField<Record> field;
  field.name = name;
  field.kept = kept;
  // get reads the member through StoredValue and widens it to long. set converts back with a plain
  // cast and no range check; min and max give the range a caller can pass without the cast
  // changing the value.
  field.get = [](const Record& r) -> long { return StoredValue(detail::RecordOf<Part>(r).*Member); };
  field.set = [](Record& r, long v) { detail::RecordOf<Part>(r).*Member = FromStoredValue<Value>(static_cast<Int>(v)); };
  field.min = std::numeric_limits<Int>::min();
  field.max = std::numeric_limits<Int>::max();
  return field;
}

// A fixed-width text member.
template <typename Record, auto Part, auto Member>
SignallingField<Record> Text(std::string_view name, bool nulBeforePadding) {
  SignallingField<Record> field;
  field.name = name;
  field.text = [](const Record& r) {
    // The view spans the whole fixed-width array, padding included; finding where the text ends is
    // left to the user of the row, guided by nulBeforePadding.
    const auto& b = (detail::RecordOf<Part>(r).*Member).bytes;
    return std::string_view(b.data(), b.size());
  };
  field.bytes = [](Record& r) { return std::span<char>((detail::RecordOf<Part>(r).*Member).bytes); };
  field.nulBeforePadding = nulBeforePadding;
  return field;
}

}  // namespace

std::span<const SignallingField<DtmfSettings>> DtmfSettingFields() {
  using R = DtmfSettings;
  static const std::array fields{
      Number<R, nullptr, &R::AniEnabled>("AniEnabled"),
      Number<R, nullptr, &R::SendTimeIndex>("SendTimeIndex"),
      Number<R, nullptr, &R::PttIdMode>("PttIdMode"),
      Text<R, nullptr, &R::SelfId>("SelfId", false),
      Number<R, nullptr, &R::Separator>("Separator"),
      Number<R, nullptr, &R::GroupCode>("GroupCode"),
      Number<R, nullptr, &R::DecodeResponse>("DecodeResponse"),
      Number<R, nullptr, &R::FirstDigitDelay>("FirstDigitDelay"),
      Number<R, nullptr, &R::PreSendDelay>("PreSendDelay"),
      Number<R, nullptr, &R::ResetTime>("ResetTime"),
      Number<R, nullptr, &R::PostSendDelay>("PostSendDelay"),
      Number<R, nullptr, &R::PauseTime>("PauseTime"),
      Number<R, nullptr, &R::SideTone>("SideTone"),
  };
  return fields;
}

std::span<const SignallingField<TwoToneSettings>> TwoToneSettingFields() {
  using R = TwoToneSettings;
  static const std::array fields{
      Number<R, nullptr, &R::FirstTone>("FirstTone"),
      Number<R, nullptr, &R::SecondTone>("SecondTone"),
      Number<R, nullptr, &R::Sequence>("Sequence"),
      Number<R, nullptr, &R::FirstToneCount>("FirstToneCount"),
      Number<R, nullptr, &R::SecondToneCount>("SecondToneCount"),
      Number<R, nullptr, &R::ResetTime>("ResetTime"),
      Number<R, nullptr, &R::DecodeResponse>("DecodeResponse"),
      Number<R, nullptr, &R::SideTone>("SideTone"),
      Number<R, nullptr, &R::ToneA>("ToneA"),
      Number<R, nullptr, &R::ToneB>("ToneB"),
      Number<R, nullptr, &R::ToneC>("ToneC"),
      Number<R, nullptr, &R::ToneD>("ToneD"),
      Number<R, nullptr, &R::Timing1>("Timing1"),
      Number<R, nullptr, &R::Timing2>("Timing2"),
      Number<R, nullptr, &R::Timing3>("Timing3"),
      Number<R, nullptr, &R::Timing4>("Timing4"),
  };
  return fields;
}

std::span<const SignallingField<ConfigRecord>> FiveToneSettingFields() {
  using C = ConfigRecord;
  using F = FiveToneSettings;
  // The 5-Tone rows are built over ConfigRecord rather than FiveToneSettings because DecodeTime,
  // the last row, is a member of the record itself; kPart routes every other row into
  // config.FiveTone.
  constexpr auto kPart = &C::FiveTone;
  // HeaderByte0 is the only row in these tables marked kept, and this SelfId ends in a NUL before
  // its padding, unlike the DTMF SelfId.
  static const std::array fields{
      Number<C, kPart, &F::HeaderByte0>("HeaderByte0", true),
      Number<C, kPart, &F::DecodeResponse>("DecodeResponse"),
      Number<C, kPart, &F::Standard>("Standard"),
      Number<C, kPart, &F::IdLen>("IdLen"),
      Number<C, kPart, &F::ToneLength>("ToneLength"),
      Text<C, kPart, &F::SelfId>("SelfId", true),
      Number<C, kPart, &F::ResetTime>("ResetTime"),
      Number<C, kPart, &F::PreSendDelay>("PreSendDelay"),
      Number<C, kPart, &F::PostSendDelay>("PostSendDelay"),
      Number<C, kPart, &F::PauseTime>("PauseTime"),
      Number<C, kPart, &F::FirstDigitDelay>("FirstDigitDelay"),
      Number<C, kPart, &F::PauseCodeTime>("PauseCodeTime"),
      Number<C, kPart, &F::PauseCode>("PauseCode"),
      Number<C, kPart, &F::SideTone>("SideTone"),
      Number<C, kPart, &F::Separator>("Separator"),
      Number<C, nullptr, &C::DecodeTime>("DecodeTime"),
  };
  return fields;
}

}  // namespace tolvaro
