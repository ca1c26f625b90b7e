/*
 * Builds the DTMF editor's lists and runs its form over the live DTMF record. The constructor's
 * Show repairs out-of-range values in the live record, turns each value into a list position or
 * text in fields_, and keeps a copy in shown_. The dialog then edits fields_; LeaveSelfId and
 * ChooseSeparator rewrite the special-call codes of fields 0..17. Accept checks the kill and stun
 * codes, and WriteRecord stores back only the fields that differ from shown_. DtmfSpecialForm
 * composes the two special-call forms that ChooseSeparator later recognises.
 */
#include "editors/dtmf_editor.h"

#include <algorithm>

#include "editors/signalling_lists.h"
#include "signalling/own_identity.h"
#include "text/language_keys.h"

namespace tolvaro {

namespace {

// Every code field's record text and length, by field index.
template <typename Visit>
void ForEachCode(DtmfSettings& d, Visit&& visit) {
  // The sixteen memories come first, so the index passed to visit matches the code field
  // numbering: 0..15, then 16..19 for begin, end, kill and stun.
  for (std::size_t k = 0; k < kDtmfMemoryCount; ++k) visit(static_cast<int>(k), d.Memory[k].Code, d.Memory[k].Len);
  visit(kDtmfBeginField, d.BeginCode, d.BeginLen);
  visit(kDtmfEndField, d.EndCode, d.EndLen);
  visit(kDtmfKillField, d.KillCode, d.KillLen);
  visit(kDtmfStunField, d.StunCode, d.StunLen);
}

bool InRange(int v, int low, int high) { return v >= low && v <= high; }

}  // namespace

std::string DtmfCodeFieldLabel(int field, const Language& language) {
  switch (field) {
    case kDtmfBeginField: return language.Option(OptionKey::PttIdBegin);
    case kDtmfEndField: return language.Option(OptionKey::PttIdEnd);
    case kDtmfKillField: return language.Option(OptionKey::KillCode);
    case kDtmfStunField: return language.Option(OptionKey::StunCode);
    // Memory fields count from zero and captions from one: field 0 is "M1" and field 15 is "M16".
    default: return "M" + std::to_string(field + 1);
  }
}

std::size_t DtmfCodeFieldWidth(int field) {
  // Only the kill and stun fields (18 and 19) are short; every lower index, the memories included,
  // gets the long width.
  return field >= kDtmfKillField ? kDtmfShortCodeWidth : kDtmfLongCodeWidth;
}

DtmfEditorLists MakeDtmfEditorLists(const Language& language) {
  DtmfEditorLists l;
  const std::string off = language.Text(TextKey::Off);
  l.ani = {off, language.Text(TextKey::On)};
  for (const char* ms : {"30", "50", "100", "200", "300", "500"})
    l.sendTime.push_back(ms + language.Text(TextKey::Milliseconds));
  l.pttId = {off, language.Text(TextKey::PttIdBegin), language.Text(TextKey::PttIdEnd),
             language.Text(TextKey::PttIdBeginAndEnd)};
  for (int position = 0; position < kDtmfSeparatorCount; ++position) l.separator.push_back(DtmfSeparatorText(position));
  // "off" comes before the separator texts, so group position p (1..6) shows the same character as
  // separator position p - 1. Show and WriteRecord rely on this offset of one.
  l.groupCode = {off};
  l.groupCode.insert(l.groupCode.end(), l.separator.begin(), l.separator.end());
  l.decodeResponse = {language.Text(TextKey::DtmfResponseNone), language.Text(TextKey::DtmfResponseAlert),
                      language.Text(TextKey::DtmfResponseAlertAndReply)};
  l.firstDigitDelay = NumberList(0, 10, 251);
  // These delays have no zero entry, so Show and WriteRecord shift them by one: stored 1 is
  // position 0.
  l.preSendDelay = NumberList(10, 10, 250);
  l.resetTime = TenthsList(0, 251);
  l.postSendDelay = l.preSendDelay;
  l.pauseTime = {off};
  // The pause values follow "off", so stored pauses 5..75 map to positions 1..71 by subtracting 4.
  const ComboList pauses = NumberList(5, 1, 71);
  l.pauseTime.insert(l.pauseTime.end(), pauses.begin(), pauses.end());
  return l;
}

DtmfEditorForm::DtmfEditorForm(DtmfSettings& live) : live_(live) { Show(); }

void DtmfEditorForm::Show() {
  DtmfSettings& d = live_;
  auto& f = fields_;
  if (!InRange(d.AniEnabled, 0, 1)) d.AniEnabled = 0;
  if (!InRange(d.SendTimeIndex, 0, 5)) d.SendTimeIndex = 0;
  if (!InRange(d.PttIdMode, 0, 3)) d.PttIdMode = 0;
  f.ani = d.AniEnabled;
  f.sendTime = d.SendTimeIndex;
  f.pttId = d.PttIdMode;

  // The identity is rewritten to what DtmfSelfIdDigits leaves of it before it is shown, so the
  // record and the field hold the same text.
  d.SelfId = FixedText<3>::From(DtmfSelfIdDigits(d.SelfId.TextView()));
  f.selfId = d.SelfId.Text();

  // A separator outside 10..15 becomes 14, which shows as position 4.
  if (!InRange(d.Separator, 10, 15)) d.Separator = 14;
  f.separator = d.Separator - 10;
  // Any group code outside A..# is "off", the list's first entry. The stored
  // "off" (255, as a read gives it) is already that and stays as it is.
  if (!InRange(d.GroupCode, 10, 15) && d.GroupCode != kDtmfGroupCodeOff) d.GroupCode = 9;
  // Example: stored 12 shows position 3. The repair value 9 and the off value both lie outside
  // 10..15 and show position 0.
  f.groupCode = InRange(d.GroupCode, 10, 15) ? d.GroupCode - 9 : 0;

  ForEachCode(d, [&](int field, const auto& code, std::int16_t len) {
    f.codes[static_cast<std::size_t>(field)] = ShownDtmfCode(code, len);
  });

  if (!InRange(d.DecodeResponse, 0, 2)) d.DecodeResponse = 0;
  f.decodeResponse = d.DecodeResponse;
  if (!InRange(d.FirstDigitDelay, 0, 250)) d.FirstDigitDelay = 0;
  f.firstDigitDelay = d.FirstDigitDelay;

  // Unlike the first digit delay, these three values are not repaired. A stored value outside the
  // list shows position 0 while the record keeps it, and WriteRecord replaces it only when the
  // user picks another position.
  f.preSendDelay = InRange(d.PreSendDelay, 1, 250) ? d.PreSendDelay - 1 : 0;
  f.resetTime = InRange(d.ResetTime, 0, 250) ? d.ResetTime : 0;
  f.postSendDelay = InRange(d.PostSendDelay, 1, 250) ? d.PostSendDelay - 1 : 0;

  // Example: stored 20 shows position 16 and is written back as 16 + 4 = 20. Stored 80 shows "off"
  // but is kept, while a stored 4 or less is reset to 0 in the record.
  if (d.PauseTime > 4) {
    f.pauseTime = d.PauseTime <= 75 ? d.PauseTime - 4 : 0;
  } else {
    f.pauseTime = 0;
    d.PauseTime = 0;
  }
  if (!InRange(d.SideTone, 0, 1)) d.SideTone = 0;
  f.sideTone = d.SideTone == 1;
  // shown_ is the baseline that WriteRecord compares against, so it must be taken after every
  // repair above.
  shown_ = f;
}

void DtmfEditorForm::EnterCodeField(int field) {
  // Indices outside the code fields are ignored, and the current field stays as it was.
  if (field >= 0 && field < kDtmfCodeFieldCount) current_ = field;
}

std::string DtmfEditorForm::SeparatorText() const {
  return DtmfSeparatorText(std::clamp(fields_.separator, 0, 5));
}

void DtmfEditorForm::LeaveSelfId() {
  // The identity is padded before the codes are rewritten, so each code takes the full
  // three-character identity. Kill and stun (18, 19) lie outside the loop and keep their text.
  fields_.selfId = PadTo(fields_.selfId, 3, '0');
  const std::string sep = SeparatorText();
  for (int i = 0; i <= kDtmfEndField; ++i) {
    std::string& t = fields_.codes[static_cast<std::size_t>(i)];
    t = DtmfCodeWithOwnId(t, sep, fields_.selfId);
  }
}

void DtmfEditorForm::ChooseSeparator(int position) {
  if (position < 0 || position > 5) return;
  fields_.separator = position;
  const std::string sep = SeparatorText();
  const std::string& id = fields_.selfId;
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  for (int i = 0; i <= kDtmfEndField; ++i) {
    std::string& t = fields_.codes[static_cast<std::size_t>(i)];
    // Only the two forms that DtmfSpecialForm::Compose makes are moved: seven characters as three
    // digits, a non-digit separator and the current identity (ANI), or four characters as a
    // separator plus the identity (PTTID). Example: with identity "456", choosing "#" turns
    // "123A456" into "123#456" and "A456" into "#456". A code that carries another identity is
    // left alone.
    if (t.size() == 7 && AllDigits(t.substr(0, 3)) && AllDigits(t.substr(4)) && t.substr(4) == id && !isDigit(t[3])) {
      t = t.substr(0, 3) + sep + id;
    } else if (t.size() == 4 && AllDigits(t.substr(1)) && t.substr(1) == id && !isDigit(t[0])) {
      t = sep + id;
    }
  }
}

void DtmfEditorForm::SetCurrentCode(std::string code) {
  // Kill and stun fields refuse composed codes. A code longer than the current field's width is
  // cut to it.
  if (!SpecialCallAllowed()) return;
  code.resize(std::min(code.size(), DtmfCodeFieldWidth(current_)));
  fields_.codes[static_cast<std::size_t>(current_)] = std::move(code);
}

bool DtmfEditorForm::Accept(Prompt& prompt, const Language& language) {
  // Codes are compared up to their first NUL, so padding after the text does not hide a match. Two
  // empty codes pass.
  const std::string kill = TrimAtNul(fields_.codes[kDtmfKillField]);
  const std::string stun = TrimAtNul(fields_.codes[kDtmfStunField]);
  if (!kill.empty() && kill == stun) {
    prompt.Tell(language.Text(TextKey::KillEqualsStun));
    return false;
  }
  WriteRecord();
  return true;
}

void DtmfEditorForm::WriteRecord() {
  DtmfSettings& d = live_;
  const auto& f = fields_;
  const auto& was = shown_;
  // Only what the user changed is written: a list showing its first entry
  // for a value it has no entry for keeps that value, and a code keeps its
  // bytes.
  const auto put = [](std::int16_t& member, int now, int before, int value) {
    // Example: a pre-send delay stored as 0 shows position 0. If the user leaves it there, now
    // equals before, and the 0 stays instead of becoming 1.
    if (now != before) member = static_cast<std::int16_t>(value);
  };
  put(d.AniEnabled, f.ani, was.ani, f.ani);
  put(d.SendTimeIndex, f.sendTime, was.sendTime, f.sendTime);
  put(d.PttIdMode, f.pttId, was.pttId, f.pttId);
  if (f.selfId != was.selfId) d.SelfId = FixedText<3>::From(PadTo(f.selfId, 3, '0'));
  put(d.Separator, f.separator, was.separator, f.separator + 10);
  // Off is stored as its own value, whatever off value was shown.
  d.GroupCode = static_cast<std::int16_t>(f.groupCode == 0 ? kDtmfGroupCodeOff : f.groupCode + 9);
  put(d.DecodeResponse, f.decodeResponse, was.decodeResponse, f.decodeResponse);
  put(d.FirstDigitDelay, f.firstDigitDelay, was.firstDigitDelay, f.firstDigitDelay);
  put(d.PreSendDelay, f.preSendDelay, was.preSendDelay, f.preSendDelay + 1);
  put(d.ResetTime, f.resetTime, was.resetTime, f.resetTime);
  put(d.PostSendDelay, f.postSendDelay, was.postSendDelay, f.postSendDelay + 1);
  // Position 0 stores 0 (off) and position p stores p + 4, the inverse of Show.
  put(d.PauseTime, f.pauseTime, was.pauseTime, f.pauseTime == 0 ? 0 : f.pauseTime + 4);
  put(d.SideTone, f.sideTone, was.sideTone, f.sideTone ? 1 : 0);
  ForEachCode(d, [&](int field, auto& code, std::int16_t& len) {
    const auto i = static_cast<std::size_t>(field);
    // Codes are compared as shown texts. An unchanged code keeps its record bytes and length; only
    // an edited one goes through StoreDtmfCode.
    if (f.codes[i] != was.codes[i]) StoreDtmfCode(f.codes[i], code, len);
  });
}

std::string DtmfSpecialForm::PadTo3(std::string text) { return PadTo(std::move(text), 3, '0'); }

std::string DtmfSpecialForm::Compose(std::string_view separatorText, std::string_view selfId) const {
  // Example: called code "123", separator "A" and identity "456" give "123A456" for ANI and "A456"
  // for PTTID.
  if (type == PttId) return std::string(separatorText) + std::string(selfId);
  return PadTo3(calledCode) + std::string(separatorText) + std::string(selfId);
}

}  // namespace tolvaro
