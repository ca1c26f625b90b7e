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
// transmit then receive) or "Cross" with CrossMode "<transmit>-><receive>"
// of "Tone", "DTCS" or nothing. Mode "FM" is 25K (a 20K channel stays 20K),
// "NFM" 12.5K. Power is "High", "Middle" or "Low". The columns this radio
// cannot hold (Comment and the digital-voice calls) are written empty and
// ignored when read.
//
// Import reads the columns in any order and ignores unknown ones. Each row is
// checked and stored by the channel editor's rules; a row that is malformed or
// holds what this radio cannot (a frequency outside its band, a tone or code
// it does not have) is refused with its line number and reason, the others
// are stored.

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
  std::vector<CsvRowProblem> refused;
};

CsvImportResult ImportChannelsCsv(AppState& state, const Language& language, std::string_view text);

// "line 7: receive 530 MHz is outside the band 400-489.995 MHz".
std::string CsvProblemText(const CsvRowProblem& problem);

// The records of a CSV text: fields split at commas outside double quotes
// ("" inside quotes is one quote), each with the line it starts on. False in
// `wellFormed` for a record whose quotes do not close.
struct CsvRecord {
  int line = 0;
  std::vector<std::string> fields;
  bool wellFormed = true;
};
std::vector<CsvRecord> ParseCsv(std::string_view text);

}  // namespace tolvaro
