#include "print/shown_fields.h"

#include "print/print_texts.h"

namespace tolvaro {

ShownFields OptionListLines(const OptionEditorForm& form, const Language& language) {
  ShownFields lines;
  for (std::size_t i = 0; i < kOptionListRows.size(); ++i) {
    const OptionListRow& row = kOptionListRows[i];
    if (row.shown != OptionListShown::Always) continue;
    ShownField line{language.Text(row.label), form.lists[i].Text(), {row.field->name}};
    if (i == 0) {
      for (std::size_t j = 0; j < kOptionListRows.size(); ++j) {
        if (kOptionListRows[j].shown != OptionListShown::BesideDisplayMode) continue;
        if (form.AltListVisible()) line.value += form.lists[j].Text();
        line.fields.push_back(kOptionListRows[j].field->name);
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

ShownFields OptionCheckLines(const OptionEditorForm& form, const Language& language) {
  ShownFields lines;
  for (std::size_t j = 0; j < kOptionCheckRows.size(); ++j)
    if (!kOptionCheckRows[j].hidden)
      lines.push_back({language.Text(kOptionCheckRows[j].label), OnOffText(form.checks[j], language.Index()),
                       {kOptionCheckRows[j].field->name}});
  return lines;
}

ShownFields ScanLines(const ScanEditorForm& form, const Language& language) {
  ShownFields lines;
  for (std::size_t i = 0; i < kScanListRows.size(); ++i) {
    const ScanListRow& row = kScanListRows[i];
    if (!row.hidden) lines.push_back({language.Text(row.label), form.lists[i].Text(), {row.field->name}});
  }
  lines.push_back({language.Text(kScanEntryToneRow.label), OnOffText(form.entryTone, language.Index()),
                   {kScanEntryToneRow.field->name}});
  return lines;
}

ShownFields AlertLines(const AlertEditorForm& form, const Language& language) {
  ShownFields lines;
  for (std::size_t i = 0; i < kAlertListRows.size(); ++i) {
    const AlertListRow& row = kAlertListRows[i];
    if (row.field != nullptr) lines.push_back({language.Text(row.label), form.lists[i].Text(), {row.field->name}});
  }
  lines.push_back({language.Text(kLoneWorkerRow.label), OnOffText(form.loneWorker, language.Index()),
                   {kLoneWorkerRow.field->name}});
  for (std::size_t j = 0; j < kLoneWorkerListRows.size(); ++j)
    lines.push_back({language.Text(kLoneWorkerListRows[j].label), form.loneWorkerLists[j].Text(),
                     {kLoneWorkerListRows[j].field->name}});
  return lines;
}

}  // namespace tolvaro
