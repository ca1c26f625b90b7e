#pragma once
// The embedded-information viewer: shows the identity block last read from a
// radio. Its captions are built in (not from the language files); nothing
// typed into it reaches any record.

#include <array>
#include <string>
#include <vector>

#include "core/band.h"
#include "core/identity.h"
#include "text/language.h"

namespace tolvaro {

struct EmbeddedInfoField {
  std::string label;
  std::string value;
};

struct EmbeddedInfoForm {
  std::string caption;        // window title
  std::string modelLabel, bandLabel;
  std::string model;          // the only item of the model list
  std::vector<std::string> bands;  // the 32 band texts
  int bandIndex = 0;          // selected band position
  std::string descriptionLabel;    // "Description" / empty
  // Area code, serial number, production date, maintenance date, maintenance
  // reason, firmware version, manufacture code, user code.
  std::vector<EmbeddedInfoField> fields;
  std::string dealerFrameCaption;
  // Dealer code, stock date, sell date, seller.
  std::vector<EmbeddedInfoField> dealerFields;
  std::string closeCaption, helpCaption;
};

EmbeddedInfoForm BuildEmbeddedInfoForm(const IdentityRecord& identity, const std::string& modelDisplayName,
                                       LanguageIndex language);

}  // namespace tolvaro
