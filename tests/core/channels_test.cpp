/*
 * Tests the channel list helpers and the channel file record. A ChannelList uses only entries 0 to
 * count − 1, and lookups, delete and the clipboard operations act on that prefix by channel
 * number, not position. Copy, cut and paste take a grid index, and grids 1 and 2 leave everything
 * alone. MakeDefaultChannelList puts a VFO channel, number 203, into entry 0 from the band limits.
 * NearestChannelNumber picks a memory channel number to show. Serialize and Deserialize write and
 * read one fixed-size record of 16-bit little-endian numbers and raw text.
 */
#include "core/channels.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/byte_stream.h"

namespace tolvaro {
namespace {

// A used channel at 445 MHz. Calls with equal arguments give equal records, which the tests
// compare against.
ChannelRecord UsedChannel(int number, std::string_view name = "") {
  ChannelRecord r = BlankChannel(number);
  r.InUse = ChannelUse::Defined;
  r.RxFreq = FixedText<9>::From("044500000");
  r.Name = FixedText<7>::From(name);
  return r;
}

ChannelList ListOf(std::initializer_list<ChannelRecord> records) {
  ChannelList list;
  for (const auto& r : records) list.records[static_cast<std::size_t>(list.count++)] = r;
  return list;
}

std::vector<int> Numbers(const ChannelList& list) {
  std::vector<int> out;
  // Reads only entries below count, so records left past it never show.
  for (int i = 0; i < list.count; ++i) out.push_back(list.records[static_cast<std::size_t>(i)].Number);
  return out;
}

TEST(ChannelList, LookupAndDelete) {
  ChannelRecord unused = UsedChannel(9);
  unused.InUse = ChannelUse::Empty;
  ChannelList list = ListOf({UsedChannel(5), UsedChannel(203), unused});
  list.records[3] = UsedChannel(7);  // beyond count: not listed

  EXPECT_EQ(FindChannelIndex(list, 203), 1);
  EXPECT_EQ(FindChannelIndex(list, 7), -1);
  // Channel 9 is in the list but empty, so it exists without being used.
  EXPECT_TRUE(ChannelExists(list, 9));
  EXPECT_FALSE(ChannelIsUsed(list, 9));
  EXPECT_TRUE(ChannelIsUsed(list, 5));
  EXPECT_FALSE(ChannelIsUsed(list, 4));

  DeleteChannel(list, 4);  // absent: nothing happens
  EXPECT_EQ(Numbers(list), (std::vector<int>{5, 203, 9}));
  DeleteChannel(list, 5);  // the first entry: the rest move down
  EXPECT_EQ(Numbers(list), (std::vector<int>{203, 9}));
  // The whole record moves down, not only its number.
  EXPECT_EQ(list.records[0], UsedChannel(203));
}

TEST(ChannelList, BlankChannel) {
  const ChannelRecord r = BlankChannel(12);
  EXPECT_EQ(r.Number, 12);
  EXPECT_EQ(r.InUse, ChannelUse::Empty);
  // An all-F receive frequency marks no frequency, while the offset and PTT-ID code are zero
  // digits.
  EXPECT_EQ(r.RxFreq.Raw(), "FFFFFFFFF");
  EXPECT_EQ(r.TxOffset.Raw(), "000000000");
  EXPECT_EQ(r.Name.Text(), "");
  EXPECT_EQ(r.PttIdCode.Raw(), "00000");
  EXPECT_EQ(r.RxCtcssIndex, 0);
  EXPECT_EQ(r.ScanSkip, CheckFlag(false));
}

TEST(ChannelList, ClipboardOperations) {
  const ChannelList start = ListOf({UsedChannel(1, "ONE"), UsedChannel(2, "TWO")});
  // Each copy or cut overwrites the clipboard whole.
  ChannelRecord clipboard;

  // Copy then paste onto a number not in the list appends it at the end.
  ChannelList list = start;
  CopyChannel(list, clipboard, 0, 2);
  EXPECT_EQ(clipboard, UsedChannel(2, "TWO"));
  // 150 is not in the list, so the paste appends it.
  PasteChannel(list, clipboard, 0, 150);
  EXPECT_EQ(Numbers(list), (std::vector<int>{1, 2, 150}));
  // The pasted record takes number 150 but keeps the clipboard's other fields.
  EXPECT_EQ(list.records[2].Name.Text(), "TWO");

  // Paste onto an existing number overwrites it and keeps its number.
  PasteChannel(list, clipboard, 0, 1);
  EXPECT_EQ(Numbers(list), (std::vector<int>{1, 2, 150}));
  EXPECT_EQ(list.records[0].Name.Text(), "TWO");

  // Cut removes the entry; copying a missing channel empties the clipboard,
  // and pasting an empty clipboard clears the target.
  list = start;
  CutChannel(list, clipboard, 0, 1);
  EXPECT_EQ(Numbers(list), (std::vector<int>{2}));
  EXPECT_EQ(clipboard.Name.Text(), "ONE");
  // Copying a number that is not in the list leaves an empty record in the clipboard.
  CopyChannel(list, clipboard, 0, 77);
  EXPECT_EQ(clipboard.InUse, ChannelUse::Empty);
  PasteChannel(list, clipboard, 0, 2);
  // Pasting that empty record removes channel 2 instead of storing an empty entry.
  EXPECT_EQ(list.count, 0);

  // Other grid lists are left alone.
  list = start;
  clipboard = UsedChannel(9, "NINE");
  // Grids 1 and 2 change neither the list nor the clipboard.
  CopyChannel(list, clipboard, 1, 1);
  CutChannel(list, clipboard, 2, 1);
  PasteChannel(list, clipboard, 1, 2);
  EXPECT_EQ(list, start);
  EXPECT_EQ(clipboard, UsedChannel(9, "NINE"));
}

TEST(ChannelList, PasteIntoAFullListDoesNotOverflow) {
  ChannelList list;
  // Fills every slot with numbers 1 to kSlotCount.
  for (int n = 1; n <= kSlotCount; ++n) list.records[static_cast<std::size_t>(list.count++)] = UsedChannel(n);
  const ChannelList full = list;
  // 500 is not listed, so the paste would append. With no room left, the list stays as it was.
  PasteChannel(list, UsedChannel(1, "X"), 0, 500);
  EXPECT_EQ(list, full);
}

TEST(ChannelList, DefaultVfoChannel) {
  struct Case {
    BandLimits limits;
    std::string_view rx;
  };
  // Each expected frequency lies near the midpoint of its limits. For example, (136 + 173.9975) /
  // 2 = 154.99875 MHz is expected as 155 MHz.
  for (const auto& c : {Case{{400, 489.995, 400, 489.995}, "044500000"},
                        Case{{136, 173.9975, 136, 173.9975}, "015500000"},
                        Case{{245, 245.9875, 245, 245.9875}, "024550000"},
                        Case{{26, 45.995, 26, 45.995}, "003600000"}}) {
    ChannelList list = ListOf({UsedChannel(4), UsedChannel(8)});
    MakeDefaultChannelList(list, c.limits);
    const ChannelRecord& vfo = list.records[0];
    EXPECT_EQ(vfo.RxFreq.Raw(), c.rx);
    EXPECT_EQ(vfo.Number, 203);
    EXPECT_EQ(vfo.InUse, ChannelUse::Defined);
    EXPECT_EQ(vfo.ScanSkip, CheckFlag(true));
    EXPECT_EQ(vfo.TxOffset.Raw(), "000000000");
    // The VFO name is one NUL followed by six spaces, not seven spaces.
    EXPECT_EQ(vfo.Name.Raw(), std::string("\0      ", 7));
    EXPECT_EQ(vfo.RxCtcssIndex, 20);
    EXPECT_EQ(vfo.TxCtcssIndex, 20);
    EXPECT_EQ(vfo.PttIdCode.Raw(), "00000");
    EXPECT_EQ(list.records[1].Number, 8);  // only entry 0 is replaced
  }
}

TEST(ChannelList, NearestChannelNumber) {
  const ChannelList list = ListOf({UsedChannel(203), UsedChannel(7), UsedChannel(12), UsedChannel(201)});
  EXPECT_EQ(NearestChannelNumber(list, 7), 7);
  EXPECT_EQ(NearestChannelNumber(list, 12), 12);
  EXPECT_EQ(NearestChannelNumber(list, 5), 12);    // the last memory channel in list order
  EXPECT_EQ(NearestChannelNumber(list, 201), 12);  // "PA" is not a memory channel
  // With no memory channel in the list, the result is 0.
  EXPECT_EQ(NearestChannelNumber(ListOf({UsedChannel(202)}), 202), 0);
  EXPECT_EQ(NearestChannelNumber(ChannelList{}, 1), 0);
}

TEST(ChannelFile, RecordLayout) {
  ChannelRecord r = UsedChannel(17, "AB");
  r.ScanSkip = true;
  r.TxOffset = FixedText<9>::From("000060000");
  // 0x0102 has different low and high bytes, so the byte order shows.
  r.StepIndex = 0x0102;
  // -2 held in 16 bits sets both bytes, as 0xFE then 0xFF.
  r.PttIdDecode = CheckFlag::FromStored(-2);
  r.Reserved32 = 0x3344;
  r.PttIdCode = FixedText<5>::From("1A2B3");
  ByteWriter out;
  Serialize(out, r);
  const auto& b = out.Bytes();
  ASSERT_EQ(b.size(), kChannelFileRecordSize);
  auto text = [&](std::size_t at, std::size_t n) { return std::string(b.begin() + at, b.begin() + at + n); };
  // Bytes 0–1 hold the number 17, little-endian.
  EXPECT_EQ(b[0], 17);
  EXPECT_EQ(b[1], 0);
  EXPECT_EQ(b[2], 1);
  EXPECT_EQ(b[4], 1);
  // Texts are stored as raw characters: the frequency at 6, the offset at 15 and the name at 24.
  EXPECT_EQ(text(6, 9), "044500000");
  EXPECT_EQ(text(15, 9), "000060000");
  EXPECT_EQ(text(24, 7), "AB     ");
  EXPECT_EQ(b[31], 0x02);  // StepIndex, little-endian
  EXPECT_EQ(b[32], 0x01);
  EXPECT_EQ(b[31 + 2 * 25], 0x44);  // field 32 of the record
  EXPECT_EQ(b[31 + 2 * 25 + 1], 0x33);
  EXPECT_EQ(b[101], 0xFE);  // PttIdDecode, the last number
  EXPECT_EQ(b[102], 0xFF);
  // The PTT-ID code text fills bytes 103 to 107.
  EXPECT_EQ(text(103, 5), "1A2B3");

  // The default VFO name: one NUL, then spaces.
  ByteWriter vfo;
  // Only the name is checked here, so default limits are enough.
  Serialize(vfo, DefaultVfoChannel(BandLimits{}));
  EXPECT_EQ(std::string(vfo.Bytes().begin() + 24, vfo.Bytes().begin() + 31), std::string("\0      ", 7));
}

TEST(ChannelFile, RoundTripsEveryField) {
  // Every number field gets its own value, so a field written to or read from
  // the wrong place shows up.
  ChannelRecord r = UsedChannel(42, std::string("A\0B  \xE9", 7));
  // Texts with NUL, spaces, F digits and a high byte must come back unchanged through the file.
  r.RxFreq = FixedText<9>::From(std::string("01450\0   ", 9));
  r.TxOffset = FixedText<9>::From("FFFFFFFFF");
  r.PttIdCode = FixedText<5>::From("12 ");
  // Each field gets 257 more than the one before: -43, 214, 471 and so on. Every field's low and
  // high bytes therefore differ from its neighbours', and a negative value is included.
  std::int16_t v = -300;
  for (const auto& field : {StoredFieldOf<&ChannelRecord::ScanSkip>, StoredFieldOf<&ChannelRecord::StepIndex>, StoredFieldOf<&ChannelRecord::TxInhibit>, StoredFieldOf<&ChannelRecord::Bandwidth>, StoredFieldOf<&ChannelRecord::RxDcsInverted>, StoredFieldOf<&ChannelRecord::RxDcsHighBit>, StoredFieldOf<&ChannelRecord::AuxMode>, StoredFieldOf<&ChannelRecord::Reserved13>, StoredFieldOf<&ChannelRecord::Reserved14>, StoredFieldOf<&ChannelRecord::OffsetDirection>, StoredFieldOf<&ChannelRecord::TxPower>, StoredFieldOf<&ChannelRecord::TalkAround>, StoredFieldOf<&ChannelRecord::TxDcsInverted>, StoredFieldOf<&ChannelRecord::TxDcsHighBit>, StoredFieldOf<&ChannelRecord::Compander>, StoredFieldOf<&ChannelRecord::Reserved21>, StoredFieldOf<&ChannelRecord::RxToneMode>, StoredFieldOf<&ChannelRecord::TxToneMode>, StoredFieldOf<&ChannelRecord::RxCtcssIndex>, StoredFieldOf<&ChannelRecord::TxCtcssIndex>, StoredFieldOf<&ChannelRecord::RxDcsCode>, StoredFieldOf<&ChannelRecord::TxDcsCode>, StoredFieldOf<&ChannelRecord::OptionalSignal>, StoredFieldOf<&ChannelRecord::Reserved29>, StoredFieldOf<&ChannelRecord::TwoToneCode>, StoredFieldOf<&ChannelRecord::FiveToneCode>, StoredFieldOf<&ChannelRecord::Reserved32>, StoredFieldOf<&ChannelRecord::Reverse>, StoredFieldOf<&ChannelRecord::Scrambler>, StoredFieldOf<&ChannelRecord::DtmfPttId>, StoredFieldOf<&ChannelRecord::FiveTonePttId>, StoredFieldOf<&ChannelRecord::SquelchMode>, StoredFieldOf<&ChannelRecord::DtmfCode>, StoredFieldOf<&ChannelRecord::ExtraDisplay>, StoredFieldOf<&ChannelRecord::BusyLock>, StoredFieldOf<&ChannelRecord::ChannelByte27>, StoredFieldOf<&ChannelRecord::PttIdDecode>})
    field.set(r, v = static_cast<std::int16_t>(v + 257));

  ByteWriter out;
  Serialize(out, r);
  // A second record follows, which shows that reading the first consumes exactly its own bytes.
  Serialize(out, UsedChannel(1));
  ByteReader in(out.Bytes());
  ChannelRecord back, second;
  Deserialize(in, back);
  Deserialize(in, second);
  EXPECT_FALSE(in.Failed());
  // Both reads together use every byte written.
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(back, r);
  EXPECT_EQ(second, UsedChannel(1));

  // A short record is noticed.
  const std::vector<std::uint8_t> shortRecord(out.Bytes().begin(), out.Bytes().begin() + 107);
  ByteReader truncated(shortRecord);
  Deserialize(truncated, back);
  EXPECT_TRUE(truncated.Failed());
}

}  // namespace
}  // namespace tolvaro
