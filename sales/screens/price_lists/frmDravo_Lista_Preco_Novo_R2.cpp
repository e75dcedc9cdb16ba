/*
 * Imports ready-made lists, so unlike a derivation it asks for no markups. The button's handler
 * takes the descriptions from the locked combo and gives run_import the step that hands the file's
 * lines to import_branch_lists.
 */
#include "sales/screens/price_lists/frmDravo_Lista_Preco_Novo_R2.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/placement.h"
#include "sales/screens/price_lists/price_list_run.h"

namespace sales {

frmDravo_Lista_Preco_Novo_R2::frmDravo_Lista_Preco_Novo_R2()
    : ui::Form("frmDravo_Lista_Preco_Novo_R2") {
  SetCaption("Importação de Listas de Preço");
  cmdPreco.Click = [this] { cmdPreco_Click(); };
  ui::Placement(GroupBox2).field("Lista de Preço Original:", cboLista_Preco);
  ui::Placement(GroupBox1).field("Situação Atual:", panSituacao_Atual).wide(pgbProgresso);
  ui::Placement(*this).wide(GroupBox2).wide(GroupBox1).buttons({cmdPreco});
}

void frmDravo_Lista_Preco_Novo_R2::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // The choice of list 6 is only shown; the import uses the descriptions of the first six entries,
  // whichever is selected.
  price_lists::fill_list_combo(cboLista_Preco, 6);
}

void frmDravo_Lista_Preco_Novo_R2::cmdPreco_Click() {
  const price_lists::ListDescriptions descriptions =
      price_lists::combo_descriptions(cboLista_Preco);
  // Right, question, button state and messages are handled inside run_import.
  price_lists::run_import(
      {cmdPreco, panSituacao_Atual, pgbProgresso, cmDialog}, price_lists::kImportQuestion,
      [&](const std::vector<std::string>& lines, const price_lists::Progress& progress) {
        return price_lists::import_branch_lists(lines, descriptions, progress);
      });
}

}  // namespace sales
