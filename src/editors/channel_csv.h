#pragma once
// Channels as a CSV file in the layout common among programming tools for
// such radios:
//
//   Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,
//   DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,
//   RPT1CALL,RPT2CALL,DVCODE
//
// Location 0..199 are the memory channels ("PA", "PB" and "VFO" are not
// exported). Frequencies are MHz with six decimals; Duplex is "", "+", "-",
// "split" (Offset then holds the transmit frequency) or "off" (transmit
// inhibited); Tone is "", "Tone" (transmit CTCSS), "TSQL" (the same CTCSS
// both ways), "DTCS" (the same DCS code both ways, DtcsPolarity "NN".."RR"
// transmit then receive), "TSQL-R" and "DTCS-R" (that tone or code on
// receive only, nothing sent) or "Cross" with CrossMode
// "<transmit>-><receive>" of "Tone", "DTCS" or nothing. Mode "FM" is 25K (a 20K channel stays 20K),
// "NFM" 12.5K. Power is written as the nominal watts of the three levels
// ("5.0W", "2.0W", "0.5W") and read as watts (the nearest level) or as the
// level words. The columns this radio cannot hold (Comment and the
// digital-voice calls) are written empty and ignored when read. A name that
// a spreadsheet would run as a formula (starting with "=", "+", "-" or "@")
// is written after an apostrophe, which import drops again.
//
// Import reads the columns in any order and ignores unknown ones and fields
// beyond the header's; a UTF-8 byte-order mark is skipped and CRLF, LF and a
// bare CR all end a line. Each row is checked and stored by the channel
// editor's rules (editors/channel_rows.h); a row that is malformed or holds
// what this radio cannot (a frequency outside its band, a tone or code it
// does not have) is refused with its line number and all its reasons, the
// others are stored; a refused row whose Location holds a channel says that
// this old channel stays. What is stored other than as written (a name cut to 7
// characters, a frequency moved to the band's raster) is listed as a notice.
// Memory and time grow with the rows, not with the width of a line: fields
// beyond the header's are counted, not kept, and a field longer than any
// value of the layout refuses its row.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "config/app_state.h"
#include "text/language.h"

namespace tolvaro {

inline constexpr std::string_view kChannelCsvHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,"
    "Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE";

// The memory channels in Location order, header first, lines ending "\r\n".
std::string ExportChannelsCsv(const AppState& state);

struct CsvRowProblem {
  int line = 0;  // 1 is the header
  std::string reason;
};

struct CsvImportResult {
  int stored = 0;
  std::vector<CsvRowProblem> refused;  // one per refused row, its reasons joined by "; "
  std::vector<CsvRowProblem> notices;  // rows stored with a change
};

// A row makes a new channel in its Location: what its columns say comes
// from the row, every other setting (signalling, PTT-ID, scrambler, busy
// lock, squelch mode, ...) takes a new channel's value, unless
// `keepOtherSettings` asks to keep those of the channel being replaced.
struct CsvImportOptions {
  bool keepOtherSettings = false;
};

CsvImportResult ImportChannelsCsv(AppState& state, const Language& language, std::string_view text,
                                  CsvImportOptions options = {});
// The same for a table whose fields are separated by `delimiter` (a tab for
// cells copied from a spreadsheet).
CsvImportResult ImportChannelsTable(AppState& state, const Language& language, std::string_view text,
                                    char delimiter, CsvImportOptions options = {});
// Whether the first line of a table names the columns of this layout (at
// least Location and Frequency).
bool IsChannelTableHeader(std::string_view text, char delimiter);

// "line 7: receive 530 MHz is outside the band 400-489.995 MHz".
std::string CsvProblemText(const CsvRowProblem& problem, LanguageIndex language = LanguageIndex::English);

// Nominal watts written for the three power levels, and the level nearest to
// a number of watts.
inline constexpr std::array<double, 3> kPowerWatts = {5.0, 2.0, 0.5};
int PowerLevelOfWatts(double watts);

// The records of a CSV text: fields split at commas outside double quotes
// ("" inside quotes is one quote), each with the line it starts on. A
// UTF-8 byte-order mark is skipped; CRLF, LF and CR end a record. False in
// `wellFormed` for a record whose quotes do not close; true in `overlong`
// when a field was longer than `maxFieldBytes` (it is kept cut).
struct CsvRecord {
  int line = 0;
  std::vector<std::string> fields;  // at most the reader's `maxFields`
  std::size_t fieldCount = 0;       // all fields of the record, kept or not
  bool wellFormed = true;
  bool overlong = false;
};

class CsvReader {
 public:
  static constexpr std::size_t kMaxFieldBytes = 1024;
  explicit CsvReader(std::string_view text, char delimiter = ',');
  // The next record that is not blank, keeping at most `maxFields` fields;
  // false at the end of the text.
  bool Next(CsvRecord& record, std::size_t maxFields);

 private:
  std::string_view text_;
  char delimiter_;
  std::size_t at_ = 0;
  int line_ = 1;
};

std::vector<CsvRecord> ParseCsv(std::string_view text);

}  // namespace tolvaro
