/*
 * Sets up the lists of the product card's code groups and searches them. prepare_code_lists gives
 * four list views their columns, fills the usage combo and attaches two warnings, guarded by a
 * flag kept in the form. select_fuel_code fills its combo through the form if it is still empty,
 * then chooses an entry by index.
 */
#include "products/screens/form/product_form_code_fields.h"

#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "products/form/product_form_fiscal_rules.h"
#include "products/screens/form/frmProduct_New.h"

namespace products {
namespace {

void columns(ui::ListView& list, std::initializer_list<std::pair<const char*, int>> headers) {
  list.SetView(ui::lvwReport);
  list.SetFullRowSelect(true);
  for (const auto& [text, width] : headers) list.AddColumn(-1, {}, text, width);
}

// The two flag boxes inform, while an existing product is edited, when they are ticked.
void warn_when_ticked(frmProduct_New& form, ui::CheckBox& box, const char* message) {
  // The handler holds references to the form and the box and the bare pointer to the message, so
  // all three must last as long as the box can be clicked.
  box.Click = [&form, &box, message] {
    if (box.Value() == ui::vbChecked && form.iFormMode == frmProduct_New::kModeEdit)
      ui::MsgBox(message, ui::vbExclamation, frmProduct_New::kTitle);
  };
}

}  // namespace

bool IsInList(ui::ListView& objListView, std::string_view sValue, int iColumnToSearch,
              int& iReturn_Index_Searced) {
  // Reset first, so that a failed search does not leave the index of an earlier one. Rows count
  // from 1, which keeps 0 free for "not found".
  iReturn_Index_Searced = 0;
  for (int i = 1; i <= objListView.ItemCount(); ++i) {
    const ui::ListItem& item = objListView.Item(i);
    const std::string& text = iColumnToSearch < 1 ? item.Text() : item.SubItems(iColumnToSearch);
    if (text == sValue) {
      iReturn_Index_Searced = i;
      return true;
    }
  }
  return false;
}

void prepare_code_lists(frmProduct_New& form) {
  // Columns are appended, so a second pass would repeat them in each list.
  if (form.code_state.lists_prepared) return;
  form.code_state.lists_prepared = true;
  // The last column of each of the four lists has width 0, which keeps its text out of sight but
  // still readable from the row.
  columns(form.lvwHistorico, {{"Quando Usar", 1500},
                              {"Cod", 600},
                              {"Nome", 1800},
                              {"Histórico", 2500},
                              {"CFOP", 1000},
                              {"Sit. Tributária", 1300},
                              {"Base ICMS", 900},
                              {"Alíquota ICMS", 1100},
                              {"Movimento", 1000},
                              {"hifs_pkey", 0}});
  columns(form.lvwMascara_Cliente, {{"Cliente", 1000},
                                    {"Fantasia", 2500},
                                    {"Máscara do Código", 1800},
                                    {"Máscara da Descrição", 3000},
                                    {"cust_pkey", 0}});
  columns(form.lvwMascara_Fornecedor, {{"Fornecedor", 1000},
                                       {"Fantasia", 2500},
                                       {"Máscara do Código", 1800},
                                       {"Máscara da Descrição", 3000},
                                       {"dist_pkey", 0}});
  columns(form.lvwProduto_Similar, {{"Código", 1800}, {"Produto", 5000}, {"prod_pkey", 0}});
  if (form.cboHistorico_Usar.ListCount() == 0)
    for (const std::string& entry : fiscal_history_usage_entries())
      form.cboHistorico_Usar.AddItem(entry);
  warn_when_ticked(form, form.chkIgnorar_Reposicao,
                   "ATENÇÃO! Se esta opção estiver marcada o produto não será exibido na listagem "
                   "padrão gerada pelo cálculo de Necessidade de Reposição.");
  warn_when_ticked(form, form.chkNF_Separada,
                   "ATENÇÃO! Se esta opção estiver marcada este produto não poderá ser faturado no "
                   "pedido de venda em conjunto com os demais, sendo isolado em nota fiscal "
                   "separada.");
}

bool select_fuel_code(frmProduct_New& form, std::string_view stored_code) {
  if (form.cboSPED_ANP.ListCount() == 0) form.Load_ANP_Codes();
  const auto index = anp_entry_index(stored_code);
  // An unknown code selects entry 0, and so does a code whose entry is 0; only the returned value
  // tells the two apart.
  form.cboSPED_ANP.SetListIndex(index.value_or(0));
  return index.has_value();
}

}  // namespace products
