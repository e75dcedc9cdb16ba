// What the price-list forms share: the descriptions of numbered lists 1 to 6 from their list
// combo, and an import run from the file the user picks: the right checked, the question
// asked, the import done with its progress on the form, then the codes of no product and the
// result told, never while the import's transaction is open.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sales/price_lists/price_list_import.h"

namespace ui {
class ComboBox;
class CommandButton;
class CommonDialog;
class Panel;
class ProgressBar;
}  // namespace ui

namespace sales::price_lists {

// The text after the first "-" of entries 0 to 5, cut to 100 characters and trimmed.
ListDescriptions combo_descriptions(const ui::ComboBox& combo);
// Entries of mod_Shared::FillPriceListCombo end with blanks and their number: the number
// becomes the entry's key, so the combo is only as wide as the names it shows.
void move_list_numbers_to_keys(ui::ComboBox& combo);
// The list combo of the runs: the numbered lists (inactive too), `selected` (1 to 10) chosen,
// locked.
void fill_list_combo(ui::ComboBox& combo, int selected);

struct RunControls {
  ui::CommandButton& start;
  ui::Panel& status;
  ui::ProgressBar& progress;
  ui::CommonDialog& dialog;
};
using Import =
    std::function<ImportResult(const std::vector<std::string>& lines, const Progress& progress)>;
inline constexpr const char* kImportQuestion =
    "Confirma importação das listas base e geração das listas derivadas?\r\n\r\nATENÇÃO, as "
    "listas atuais serão zeradas para importação dos novos valores.";

// Picks the file, asks `question`, runs the import and reports; cancelling the file dialog or
// the question changes nothing.
void run_import(const RunControls& c, const std::string& question, const Import& import);

}  // namespace sales::price_lists
