/*
 * Builds the viewer's texts from an identity record. Each caption is picked from a built-in
 * English and Chinese pair, and the record fields go through TrimAtNul, except the firmware
 * version, which is taken as it is. The stored band code is turned into a position in the band
 * list.
 */
#include "shell/embedded_info_form.h"

#include "core/text_helpers.h"
#include "text/messages.h"

namespace tolvaro {

EmbeddedInfoForm BuildEmbeddedInfoForm(const IdentityRecord& id, const std::string& modelDisplayName,
                                       LanguageIndex language) {
  const bool en = language == LanguageIndex::English;
  // English is used only for LanguageIndex::English; every other language gets the Chinese text.
  auto pick = [en](const char* english, const char* chinese) { return std::string(en ? english : chinese); };
  EmbeddedInfoForm f;
  f.caption = pick("Embedded Message", "嵌入信息");
  f.modelLabel = pick("Radio Type", "机型");
  f.bandLabel = pick("Frequency", "频段");
  f.model = modelDisplayName;
  f.bands = BandList();
  // Position 8 x group + index; outside the list the first item is shown.
  const int position = 8 * (id.BandCode / 16) + id.BandCode % 16;
  f.bandIndex = position >= 0 && position < static_cast<int>(f.bands.size()) ? position : 0;
  f.descriptionLabel = pick("Description", "");
  f.fields = {
      {pick("Area Code", "销售区号"), TrimAtNul(id.AreaCode)},
      {pick("Serial Number", "序列号"), TrimAtNul(id.SerialNumber.Raw())},
      {pick("Producted Date", "出厂日期"), TrimAtNul(id.ProductionDate.Raw())},
      {pick("Maintained Date", "维修日期"), TrimAtNul(id.MaintenanceDate.Raw())},
      {pick("Maintained", "维修原因"), TrimAtNul(id.MaintenanceReason.Raw())},
      {pick("Version", "固件版本"), id.FirmwareVersion},
      {pick("Manufacture Code", "生产批号"), TrimAtNul(id.ManufactureCode.Raw())},
      {pick("User Code", "客户代码"), TrimAtNul(id.UserCode.Raw())},
  };
  f.dealerFrameCaption = pick("Dealer Information", "经销商信息");
  f.dealerFields = {
      {pick("Dealer Code", "经销商代码"), TrimAtNul(id.DealerCode.Raw())},
      {pick("Stock Date", "入库时间"), TrimAtNul(id.StockDate.Raw())},
      {pick("Sell Date", "销售时间"), TrimAtNul(id.SellDate.Raw())},
      {pick("Seller", "经手人"), TrimAtNul(id.Seller.Raw())},
  };
  // Close and Help come from the message table, unlike the other captions.
  f.closeCaption = MessageText(Msg::CloseCaption, language);
  f.helpCaption = MessageText(Msg::HelpCaption, language);
  return f;
}

}  // namespace tolvaro
