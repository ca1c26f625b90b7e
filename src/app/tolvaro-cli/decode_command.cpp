// tolvaro-cli decode: a memory image to a data file pair, offline.

#include <algorithm>
#include <iostream>

#include "cli_command.h"
#include "command_line.h"
#include "config/regions.h"
#include "configuration_files.h"
#include "core/atomic_write.h"
#include "core/file_read.h"
#include "core/band.h"
#include "core/text_helpers.h"
#include "link/batch_prompt.h"
#include "text/messages.h"
#include "text/shown_value.h"

namespace tolvaro::cli {

// Checks --band, reads the image into a fresh configuration, sets the band, decodes every region
// and saves the result as a data file pair. It returns kOk, kFailed, or the status from a parse
// stop or usage error.
int DecodeCommand(const QStringList& args, const Environment& env) {
  CommandLine line("decode", "--band CODE IMAGE.bin OUT.dat",
                   "Decodes a 16384-byte memory image with band CODE (decimal) into a data file pair.");
  line.AddOption("band", "The radio's band code, such as 49.", "CODE");
  line.AddPositional("IMAGE.bin", "The memory image to read.");
  line.AddPositional("OUT.dat", "The data file to save; the channel file goes beside it.");
  AddForceOption(line);
  // A stop from parsing, such as help or a wrong number of files, ends the command with that
  // status before any file is touched.
  if (const auto stop = line.Parse(args, 2)) return *stop;
  if (!line.IsSet("band")) return line.UsageError("decode needs --band CODE");
  const auto bandText = line.Value("band");
  // The text must be numeric and must name a band that BandListPosition places at zero or above.
  // The -1 fallback only matters if numeric-looking text fails to convert, and then the lookup
  // decides.
  if (!IsNumeric(bandText) || BandListPosition(TextToLongOr(bandText, -1)) < 0)
    return line.UsageError("--band takes a band code such as 49");
  const auto files = line.Files();

  AppState state;
  FreshConfiguration(state, env);
  BatchPrompt prompt(std::cerr, 0);
  // The read is capped at kSmallFileLimit, so an oversized file is reported with its size instead
  // of being loaded whole.
  const auto read = ReadFileUpTo(files[0], kSmallFileLimit);
  if (read.error == FileReadError::TooLarge) {
    std::cerr << "tolvaro-cli: " << TerminalSafe(FileTooLargeText(files[0], read.size, kSmallFileLimit,
                                                                  env.language.Index()))
              << "\n";
    return kFailed;
  }
  // Any read error and any length other than kImageSize are refused alike. For example, a file one
  // byte short gets the same "not a memory image" line.
  if (!read.Ok() || read.bytes.size() != kImageSize) {
    std::cerr << "tolvaro-cli: " << files[0] << " is not a " << kImageSize << "-byte memory image\n";
    return kFailed;
  }
  // The size check above guarantees exactly kImageSize bytes, which the copy writes over the start
  // of the image.
  std::ranges::copy(read.bytes, state.image.All().begin());
  // bandText already passed the numeric and band checks, so the fallback 0 is not reached. The
  // value is stored as a 16-bit code.
  const auto code = static_cast<std::int16_t>(TextToLongOr(bandText, 0));
  state.band.RadioBandCode = code;
  state.band.RadioBandText = BandText(code);
  // The band code and its text are set on the state before AdoptRadioBand and before the regions
  // are decoded from the image.
  state.band.AdoptRadioBand();
  DecodeAllRegions(state);
  // --force chooses whether read-only output files are replaced or the save is refused.
  return SaveConfiguration(state, files[1], prompt, ReadOnlyRule(line)) ? kOk : kFailed;
}

}  // namespace tolvaro::cli
