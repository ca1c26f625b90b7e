// tolvaro-cli encode: a data file pair to the radio's memory image, offline.

#include <iostream>

#include "cli_command.h"
#include "command_line.h"
#include "config/regions.h"
#include "configuration_files.h"
#include "core/atomic_write.h"
#include "link/batch_prompt.h"

namespace tolvaro::cli {

// Loads a data file pair, or a .yaml text, into a fresh configuration, encodes it into a blank
// image and writes the image atomically. It returns kOk or kFailed.
int EncodeCommand(const QStringList& args, const Environment& env) {
  CommandLine line("encode", "IN.dat IMAGE.bin", "Encodes a data file pair into the radio's 16384-byte memory image.");
  line.AddPositional("IN.dat", "The data file (its channel file is read from beside it) or a text configuration (.yaml).");
  line.AddPositional("IMAGE.bin", "The memory image to write.");
  if (const auto stop = line.Parse(args, 2)) return *stop;
  const auto files = line.Files();

  AppState state;
  BatchPrompt prompt(std::cerr, 0);
  if (!OpenConfiguration(state, files[0], env)) return kFailed;
  // The image is reset and cleared before encoding, so bytes that no region writes come from
  // ClearRadioImage rather than from anything left over from loading.
  state.image = RadioImage{};
  ClearRadioImage(state.image);
  if (!EncodeAllRegions(state, prompt)) return kFailed;
  WriteFailure failure;
  // On failure, WriteFailureText gives the reason that the atomic write reports.
  if (!WriteFileAtomically(files[1], state.image.All(), &failure)) {
    std::cerr << "tolvaro-cli: " << WriteFailureText(failure) << "\n";
    return kFailed;
  }
  return kOk;
}

}  // namespace tolvaro::cli
