/*
 * Collects the list descriptions and five markups for an import that derives lists 1 to 5 from
 * list 6. The button's handler leaves the file choice, the question, the progress and the messages
 * to run_import, and supplies only the step that turns the file's lines into lists.
 */
#include "sales/screens/price_lists/frmDravo_Lista_Preco_Novo.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/placement.h"
#include "sales/screens/price_lists/price_list_run.h"

namespace sales {

frmDravo_Lista_Preco_Novo::frmDravo_Lista_Preco_Novo() : ui::Form("frmDravo_Lista_Preco_Novo") {
  SetCaption("Derivação de Listas de Preço por Filial");
  cmdPreco.Click = [this] { cmdPreco_Click(); };
  ui::Placement(GroupBox2)
      .field("Lista de Preço Original:", cboLista_Preco)
      .field("% Lista 6 --> Lista 1:", txtPerc_1)
      .field("% Lista 6 --> Lista 2:", txtPerc_2)
      .field("% Lista 6 --> Lista 3:", txtPerc_3)
      .field("% Lista 6 --> Lista 4:", txtPerc_4)
      .field("% Lista 6 --> Lista 5:", txtPerc_5);
  ui::Placement(GroupBox1).field("Situação Atual:", panSituacao_Atual).wide(pgbProgresso);
  ui::Placement(*this).wide(GroupBox2).wide(GroupBox1).buttons({cmdPreco});
}

void frmDravo_Lista_Preco_Novo::Form_Load() {
  Voq_Proc::CenterForm(*this);
  price_lists::fill_list_combo(cboLista_Preco, 6);
}

void frmDravo_Lista_Preco_Novo::cmdPreco_Click() {
  // Descriptions and markups are read before the run, so edits made while it handles events do not
  // change it.
  const price_lists::ListDescriptions descriptions =
      price_lists::combo_descriptions(cboLista_Preco);
  std::array<vb::Currency, 5> markups;
  // The order matters: position k holds the markup of list k + 1.
  const ui::NumericEdit* fields[] = {&txtPerc_1, &txtPerc_2, &txtPerc_3, &txtPerc_4, &txtPerc_5};
  for (size_t k = 0; k < markups.size(); ++k)
    markups[k] = vb::Currency::from_double(fields[k]->Value());
  // The lambda may capture locals by reference because run_import calls it before returning.
  price_lists::run_import(
      {cmdPreco, panSituacao_Atual, pgbProgresso, cmDialog}, price_lists::kImportQuestion,
      [&](const std::vector<std::string>& lines, const price_lists::Progress& progress) {
        return price_lists::import_base_lists(lines, descriptions, markups, progress);
      });
}

}  // namespace sales
