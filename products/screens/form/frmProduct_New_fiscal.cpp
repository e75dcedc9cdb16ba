// The product card's fiscal histories, tax situation codes, fuel codes and code patterns.
#include <cstdlib>

#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "products/form/product_form_fiscal_rules.h"
#include "products/screens/form/frmProduct_New.h"
#include "products/screens/form/product_card_reads.h"
#include "products/screens/form/product_form_code_fields.h"
#include "products/store/product_fiscal_store.h"
#include "stock/codes/code_pattern.h"

namespace products {
namespace {

void exclamation(std::string_view text) {
  ui::MsgBox(text, ui::vbExclamation, frmProduct_New::kTitle);
}

// Answers an empty string when nothing is chosen, so the handlers that cut a key out of the entry
// get a blank instead of asking for List(-1).
std::string chosen_entry(const ui::ComboBox& combo) {
  return combo.ListIndex() < 0 ? std::string() : combo.List(combo.ListIndex());
}

// The first cell becomes the item's own text and cell i its sub-item i. Save_Fiscal_Histories
// reads the usage from the text, the movement from sub-item 8 and the history's number from
// sub-item 9, so the order of the cells must change together with that method.
void add_history_row(ui::ListView& grid, const FiscalHistoryView& history, std::string_view usage,
                     std::string_view movement_key) {
  const auto cells = fiscal_history_row_texts(history, usage, movement_key);
  ui::ListItem& item = grid.AddItem(-1, {}, cells[0]);
  for (int i = 1; i < static_cast<int>(cells.size()); ++i) item.SetSubItems(i, cells[i]);
}

// A refused code leaves the combo without a choice, which the save refuses for a product
// whose stored code it was.
void contribution_cst_click(ui::ComboBox& combo, ui::TextBox& rate, std::string_view message) {
  // Nothing chosen means there is no code to judge. This also ends any Click raised by the
  // SetListIndex(-1) below.
  if (combo.ListIndex() < 0) return;
  const std::string entry = chosen_entry(combo);
  // Undoes the disabling left by an earlier code; only the zeroing rule below disables the rate
  // again.
  rate.SetEnabled(true);
  switch (contribution_cst_rule(entry)) {
    case ContributionCstRule::Refuse:
      exclamation(message);
      combo.SetListIndex(-1);
      return;
    case ContributionCstRule::ZeroAndDisableRate:
      // The previous rate is not kept: after a rate of 1.65 and a zeroing code, a later code that
      // keeps the rate finds 0 in the box.
      rate.SetText("0");
      rate.SetEnabled(false);
      break;
    case ContributionCstRule::KeepRate:
      break;
  }
}

}  // namespace

// Rebuilds the grid from the links already read for the card when there are any, and from the
// database otherwise. It leaves bFiscalHistoriesChanged alone, so loading by itself does not cause
// a write at the next save.
void frmProduct_New::Load_Fiscal_Histories(const std::string& product_key) {
  prepare_code_lists(*this);
  lvwHistorico.ClearItems();
  const CardReads* read = card_reads_for(product_key);
  for (const FiscalHistoryLink& link :
       read ? read->histories : load_fiscal_history_links(Session().Connection(), product_key))
    add_history_row(lvwHistorico, link.history, link.usage, link.movement_key);
}

// Adds a row from values the caller already holds. An unusable number or an unknown history adds
// nothing and gives no message. The changed flag is not set here, so a caller that wants the row
// saved has to set it.
void frmProduct_New::Add_Fiscal_History_Item(const std::string& history_id,
                                             const std::string& applies_to,
                                             const std::string& movement_type) {
  prepare_code_lists(*this);
  const std::string id = vb::Trim(history_id);
  // atoll stops at the first non-digit and answers 0 when it finds no number, so "12a" would look
  // up history 12. Accepting digits alone rules that out, and a minus sign as well.
  if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) return;
  const auto history = find_fiscal_history(Session().Connection(), std::atoll(id.c_str()));
  if (history) add_history_row(lvwHistorico, *history, applies_to, movement_type);
}

// Does nothing unless the user has added or removed a row. Otherwise it hands over every row of
// the grid, and an emptied grid hands over an empty list.
void frmProduct_New::Save_Fiscal_Histories(const std::string& product_key) {
  if (!bFiscalHistoriesChanged) return;
  std::vector<FiscalHistoryLinkRow> links;
  // Grid items count from 1, not 0.
  for (int i = 1; i <= lvwHistorico.ItemCount(); ++i) {
    const ui::ListItem& item = lvwHistorico.Item(i);
    const std::string movement = item.SubItems(8);
    // The cell holds the movement without the company code, which is put back in front: company
    // "01" and "0012" give "010012". An empty cell stays empty, since a bare company code would
    // name no movement. The usage shown as text is turned back into its code.
    links.push_back({std::atoll(item.SubItems(9).c_str()), usage_code_of_grid_text(item.Text()),
                     movement.empty() ? std::string() : Session().CompanyCode + movement});
  }
  save_fiscal_history_links(Session().Connection(), product_key, links);
}

void frmProduct_New::cmdHistorico_Adicionar_Click() {
  if (cboHistorico.ListIndex() < 0) {
    exclamation("Selecione o histórico ou exceção fiscal primeiro.");
    return;
  }
  if (cboHistorico_Usar.ListIndex() < 0) {
    exclamation("Informe quando o histórico ou exceção fiscal deve ser usado.");
    return;
  }
  // Without this flag Save_Fiscal_Histories returns early and the new row would be lost.
  bFiscalHistoriesChanged = true;
  // The history's number sits in the last ten characters of the entry, padded with blanks: eight
  // blanks and "42" give "42".
  const std::string id = vb::Trim(vb::Right(chosen_entry(cboHistorico), 10));
  const std::string usage = usage_code_of_entry(chosen_entry(cboHistorico_Usar));
  if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) return;
  const auto history = find_fiscal_history(Session().Connection(), std::atoll(id.c_str()));
  if (!history) return;
  // The movement type is optional. Unlike the history's number, its code is at the start of the
  // entry, in the first four characters, and the company code goes in front of it.
  const std::string movement = cboMoty.ListIndex() < 0
                                   ? std::string()
                                   : Session().CompanyCode + vb::Left(chosen_entry(cboMoty), 4);
  prepare_code_lists(*this);
  add_history_row(lvwHistorico, *history, usage, movement);
  // Clearing both choices makes a second press stop at the checks above instead of adding the same
  // row twice. The movement type stays chosen for the next row.
  cboHistorico.SetListIndex(-1);
  cboHistorico_Usar.SetListIndex(-1);
}

// Takes the row out of the grid only; the stored links change when Save_Fiscal_Histories runs.
void frmProduct_New::cmdHistorico_Remover_Click() {
  bFiscalHistoriesChanged = true;
  if (ui::ListItem* item = lvwHistorico.SelectedItem()) lvwHistorico.RemoveItem(item->Index());
}

void frmProduct_New::Load_ANP_Codes() {
  prepare_code_lists(*this);
  cboSPED_ANP.Clear();
  for (const std::string& entry : anp_fuel_entries()) cboSPED_ANP.AddItem(entry);
}

void frmProduct_New::cboAgenteExtintor_Click() {
  if (cboAgenteExtintor.ListIndex() < 0) {
    panUnidadeAgente.SetCaption("");
    return;
  }
  // The agent's key is in the last 20 characters of the entry, padded with blanks.
  const std::string key = vb::Trim(vb::Right(chosen_entry(cboAgenteExtintor), 20));
  panUnidadeAgente.SetCaption(extinguishing_agent_unit(Session().Connection(), key));
}

void frmProduct_New::cboCST_PIS_Click() {
  contribution_cst_click(
      cboCST_PIS, txtAliquota_PIS,
      "Valor não Suportado. Esta modalidade de PIS não é suportada pelo sistema.");
}

void frmProduct_New::cboCST_COFINS_Click() {
  contribution_cst_click(
      cboCST_COFINS, txtAliquota_COFINS,
      "Valor não Suportado. Esta modalidade de COFINS não é suportada pelo sistema.");
}

void frmProduct_New::cboCST_IPI_Click() {
  // Entry 0 passes unchecked along with no choice at all, unlike the PIS and COFINS handlers,
  // which judge entry 0 too.
  if (cboCST_IPI.ListIndex() <= 0) return;
  if (ipi_cst_accepted(chosen_entry(cboCST_IPI))) return;
  exclamation(
      "Valor Inválido. Escolha uma CST de saída para o IPI. As de entrada devem ser "
      "parametrizadas nos Tipos de Movimento específicos.");
  cboCST_IPI.SetListIndex(-1);
}

// Fills the product's code, and where the pattern gives them the description and trade name, from
// the pattern whose key ends the entry.
void frmProduct_New::cboPadrao_Click() {
  if (cboPadrao.ListIndex() < 0) return;
  const std::string key = vb::Trim(vb::Right(chosen_entry(cboPadrao), 50));
  std::string description;
  std::string alias;
  std::string code;
  try {
    // The results land in locals first, so a pattern that fails leaves the three text boxes as
    // they were.
    code = stock::GetCode_Schema(key, description, alias);
  } catch (const vb::RuntimeError& e) {
    exclamation("Não foi possível gerar o código pelo padrão escolhido: " + e.description());
    return;
  }
  txtCodigo.SetText(code);
  // A pattern without a description or alias must not wipe what the user typed, while the code
  // above is replaced in any case.
  if (!vb::Trim(description).empty()) txtDescricao.SetText(description);
  if (!vb::Trim(alias).empty()) txtFantasia.SetText(alias);
}

}  // namespace products
