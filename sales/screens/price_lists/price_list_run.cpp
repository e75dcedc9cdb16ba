/*
 * Carries a price-list import from file choice to final message, and prepares the list combo that
 * the forms read their descriptions from. run_import reads the whole file first, then checks the
 * right and asks the question, and only then calls the form's import function with a progress
 * callback. fill_list_combo must have moved the padded list numbers out of the entries before
 * their texts are used as descriptions.
 */
#include "sales/screens/price_lists/price_list_run.h"

#include "core/data/marn_generic_work.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/session/app_title.h"
#include "core/text/strict_reader.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/desktop.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/vb/strings.h"
#include "sales/price_lists/price_list_store.h"
#include "security/rights/record_rights.h"

namespace sales::price_lists {

namespace {

constexpr const char* kUnknownProduct =
    "Produto citado na planilha mas não localizado no sistema: ";

// The file's lines, read one at a time after the file was measured against the limit of
// imported files; a file that cannot be read is told, and nothing is imported.
std::optional<std::vector<std::string>> read_lines(const std::string& path) {
  // An unreadable file ends here with a message; the empty result tells run_import to stop.
  try {
    return core::read_import_lines(path, "UTF-8");
  } catch (const std::exception& e) {
    ui::MsgBox(e.what(), ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return std::nullopt;
  }
}

}  // namespace

ListDescriptions combo_descriptions(const ui::ComboBox& combo) {
  ListDescriptions out;
  // A combo with fewer than six entries leaves the remaining descriptions at their default.
  for (int i = 0; i < 6 && i < combo.ListCount(); ++i) {
    const std::string& text = combo.List(i);
    const size_t dash = text.find('-');
    // Only the first dash separates: "3 - Sul - Varejo" gives "Sul - Varejo", and an entry without
    // a dash gives an empty description.
    const std::string after = dash == std::string::npos ? std::string() : text.substr(dash + 1);
    // Cut before trimming, so a blank after the dash counts towards the 100 characters.
    out[i] = vb::Trim(vb::Left(after, 100));
  }
  return out;
}

void move_list_numbers_to_keys(ui::ComboBox& combo) {
  const std::string padding(200, ' ');
  for (int i = 0; i < combo.ListCount(); ++i) {
    const std::string text = combo.List(i);
    // The search stops at the first blank of the run, so the name keeps no trailing padding.
    // Entries without 200 blanks in a row, such as those already converted, stay as they are.
    const size_t at = text.find(padding);
    if (at == std::string::npos) continue;
    combo.SetItemKey(i, vb::Trim(text.substr(at)));
    combo.SetList(i, text.substr(0, at));
  }
}

void fill_list_combo(ui::ComboBox& combo, int selected) {
  mod_Shared::FillPriceListCombo(combo, true, false, true, "");
  move_list_numbers_to_keys(combo);
  // `selected` counts from 1 and the index from 0; a shorter combo keeps its current choice.
  if (combo.ListCount() >= selected) combo.SetListIndex(selected - 1);
  combo.SetEnabled(false);
}

void run_import(const RunControls& c, const std::string& question, const Import& import) {
  c.dialog.SetInitDir(".");
  c.dialog.SetDialogTitle("Arquivo de Listas de Preço");
  c.dialog.SetFilter("Arquivos CSV |*.csv");
  c.dialog.SetFileName({});
  c.dialog.ShowOpen();
  // An empty title means the dialog was cancelled.
  if (c.dialog.FileTitle().empty()) return;
  const std::optional<std::vector<std::string>> lines = read_lines(c.dialog.FileName());
  if (!lines) return;
  if (!security::record_right_or_refuse(kForm, security::RecordChange::Edit)) return;
  if (ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes) return;

  // Disabled because DoEvents in the callback would let another click start a second import during
  // this one.
  c.start.SetEnabled(false);
  Marn_Generic::BeginWork("Aguarde...");
  ImportResult result;
  try {
    result = import(*lines, [&](const std::string& status, int value, int maximum) {
      c.status.SetCaption(status);
      c.progress.SetMax(maximum > 0 ? maximum : 1);
      c.progress.SetValue(value);
      ui::DoEvents();
    });
  } catch (const std::exception& e) {
    // The transaction is undone by now: prices and lists are as they were.
    Marn_Generic::EndWork();
    c.start.SetEnabled(true);
    c.progress.SetValue(0);
    c.status.SetCaption({});
    ui::MsgBox(std::string("Ocorreu um erro e a importação foi cancelada.\r\n\r\n") + e.what(),
               ui::vbOKOnly | ui::vbCritical, core::kAppTitle);
    return;
  }
  Marn_Generic::EndWork();
  c.start.SetEnabled(true);
  c.status.SetCaption("Concluído");
  c.progress.SetValue(0);
  // One message per unknown code; they do not stop the success message, since the import has
  // already finished.
  for (const std::string& code : result.unknown_codes)
    ui::MsgBox(kUnknownProduct + code, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  ui::MsgBox("Listas geradas com sucesso.", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
}

}  // namespace sales::price_lists
