/*
 * Runs the invoicing page of the settings editor: the constructor wires the controls to the
 * editor's change notice, lay_out places them, load fills them from the stored settings and
 * collect appends their values to the save. Each setting key is therefore written out in both load
 * and collect for most fields, and the two spellings must agree. The warehouse list takes the most
 * care, because its keys can differ in braces and case and the stored one may no longer be listed.
 */
#include "shell/screens/settings_pages/settings_page_invoicing.h"

#include <string>
#include <vector>

#include "core/services/stock_services.h"
#include "core/session/session_context.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "shell/screens/settings_pages/settings_fields.h"
#include "shell/screens/settings_pages/settings_lookup.h"

namespace shell {
namespace {

constexpr int kNumberLength = 14;

// Warehouse keys may carry braces in the register; they are compared and stored without them.
std::string without_braces(std::string key) {
  // Braces are dropped wherever they stand, and trimming comes last so that spaces just inside
  // them go too: "{ a1 }" becomes " a1 " and then "a1". Case is kept, so callers that compare keys
  // upper-case them as well.
  std::string out;
  for (char c : key) {
    if (c != '{' && c != '}') out += c;
  }
  return vb::Trim(out);
}

// The warehouses the user may use, other than those of goods held for others and of
// quarantine, by description.
std::vector<ListRow> manual_invoice_warehouses() {
  std::vector<ListRow> rows;
  for (const core::StockWarehouse& w :
       core::require_stock_service(core::stock_services().manual_invoice_warehouses,
                                   "A lista de almoxarifados")(Session().UserKey)) {
    // The text comes first and the key second, as load_warehouses reads them back; swapped, the
    // list would show keys and a save would store descriptions.
    rows.push_back({w.description, w.key});
  }
  return rows;
}

}  // namespace

InvoicingSettingsPage::InvoicingSettingsPage(frmControl_Panel_Settings& editor)
    : SettingsPage(editor) {
  // The handlers capture the editor itself through the reference parameter, not a local copy, so
  // they stay valid after the constructor returns for as long as the editor lives.
  for (ui::CheckBox* box :
       {&chk_SELLER_AUTO_LIB_FAT, &chk_TORE_DOC_TOTAL_PARCELAS, &chk_FAT_FORCE_COD_RESUMIDO,
        &chk_FAT_ALLOW_QTY_OVER, &chk_FAT_NAO_AGRUPAR, &chk_FAT_CHANGE_SITE,
        &chk_FAT_MEMO_REDESPACHO, &chk_FATURAMENTO_ISOLAR_ST}) {
    box->Click = [&editor] { editor.NoteChange(); };
  }
  for (ui::TextBox* number :
       {&txt_FATURAMENTO_ISOLAR_ST_DIAS_VENCTO, &txt_FATURAMENTO_PARCELA_MINIMA}) {
    number->SetMaxLength(kNumberLength);
    number->SetAlignment(ui::vbRightJustify);
    number->Change = [&editor] { editor.NoteChange(); };
  }
  cboAlmoxarifados.Click = [&editor] { editor.NoteChange(); };
  bind_lookup(per_CASH_FLOW_DEFAULT, editor);
  bind_lookup(per_FATURAMENTO_ISOLAR_ST_CAFL_PKEY, editor);
}

void InvoicingSettingsPage::lay_out() {
  frmControl_Panel_Settings& f = editor();
  // This switch goes to tab 1 of the sales tabs, where the orders page also puts its own tab
  // control; the other controls go to tab 2.
  ui::Placement(f.tabSett_Vendas, 1).wide(chk_SELLER_AUTO_LIB_FAT);
  ui::Placement(f.tabSett_Vendas, 2)
      .wide(chk_TORE_DOC_TOTAL_PARCELAS)
      .wide(chk_FAT_FORCE_COD_RESUMIDO)
      .wide(chk_FAT_ALLOW_QTY_OVER)
      .wide(chk_FAT_NAO_AGRUPAR)
      .wide(chk_FAT_CHANGE_SITE)
      .wide(chk_FAT_MEMO_REDESPACHO)
      .field("Conta Fluxo de Caixa de Ingresso padrão para as Duplicatas:", per_CASH_FLOW_DEFAULT)
      .wide(fraISOLAR_ST)
      .field("Valor mínimo de parcela exigido no Orçamento e Pedidos de Venda:",
             txt_FATURAMENTO_PARCELA_MINIMA)
      .field("Almoxarifado padrão na tela de Inclusão Manual de Nota:", cboAlmoxarifados);
  // The frame was placed on the tab above; this second placement works inside it, so these
  // controls belong to the frame and not to the tab.
  ui::Placement(fraISOLAR_ST)
      .wide(chk_FATURAMENTO_ISOLAR_ST)
      .field("Conta Fluxo de Caixa para a duplicata separada:", per_FATURAMENTO_ISOLAR_ST_CAFL_PKEY)
      .field("Número de dias corridos para o vencimento da duplicata a contar da data de emissão:",
             txt_FATURAMENTO_ISOLAR_ST_DIAS_VENCTO);
}

void InvoicingSettingsPage::load() {
  load_check(chk_SELLER_AUTO_LIB_FAT, "SELLER_AUTO_LIB_FAT");
  load_check(chk_FATURAMENTO_ISOLAR_ST, "FATURAMENTO_ISOLAR_ST");
  load_check(chk_TORE_DOC_TOTAL_PARCELAS, "TORE_DOC_TOTAL_PARCELAS");
  load_check(chk_FAT_FORCE_COD_RESUMIDO, "FAT_FORCE_COD_RESUMIDO");
  load_check(chk_FAT_ALLOW_QTY_OVER, "FAT_ALLOW_QTY_OVER");
  load_check(chk_FAT_NAO_AGRUPAR, "FAT_NAO_AGRUPAR");
  load_check(chk_FAT_CHANGE_SITE, "FAT_CHANGE_SITE");
  load_check(chk_FAT_MEMO_REDESPACHO, "FAT_MEMO_REDESPACHO");
  load_lookup(per_CASH_FLOW_DEFAULT);
  load_lookup(per_FATURAMENTO_ISOLAR_ST_CAFL_PKEY);
  txt_FATURAMENTO_ISOLAR_ST_DIAS_VENCTO.SetText(read_setting("FATURAMENTO_ISOLAR_ST_DIAS_VENCTO"));
  txt_FATURAMENTO_PARCELA_MINIMA.SetText(shown_number(read_setting("FATURAMENTO_PARCELA_MINIMA")));
  load_warehouses();
}

// The stored warehouse is chosen; without one, the branch's default warehouse, else the first
// entry. A stored warehouse no longer listed keeps an entry of its own, so that a save leaves
// it as it was until the user picks another.
void InvoicingSettingsPage::load_warehouses() {
  const std::string stored = without_braces(read_setting("ALMX_DEFA_INCLUSAO_MANUAL_NF"));
  // Only this comparison copy is upper-cased. The stored key keeps its case for the entry that may
  // be added below.
  const std::string wanted = vb::UCase(stored.empty() ? Session().BranchWarehouseKey : stored);
  cboAlmoxarifados.Clear();
  int chosen = -1;
  for (const ListRow& row : manual_invoice_warehouses()) {
    // The entry carries the key just as the register gives it, braces included, which is why
    // collect strips them again.
    const int at = ui::add_keyed(cboAlmoxarifados, row.text, row.key);
    // The first match wins, and later rows are still added. The test for an empty wanted key stops
    // a row without a key from being chosen when there is neither a stored nor a branch warehouse.
    if (chosen < 0 && !wanted.empty() && vb::UCase(without_braces(row.key)) == wanted) chosen = at;
  }
  // Applies only to a stored key: with "{w9}" stored and not listed, an entry keyed "w9" is added
  // and chosen. A branch default that isn't listed gets no entry and falls through to the first
  // one.
  if (chosen < 0 && !stored.empty()) {
    chosen = ui::add_keyed(cboAlmoxarifados, unlisted_text(stored), stored);
  }
  // With an empty list chosen stays -1, so nothing is selected. Otherwise the fallback is a real
  // selection, and the next save stores it even if the user never touched the list.
  if (chosen < 0 && cboAlmoxarifados.ListCount() > 0) chosen = 0;
  cboAlmoxarifados.SetListIndex(chosen);
}

void InvoicingSettingsPage::collect(SettingsSave& save) const {
  // Each setting of the page is appended whether or not it changed, so a control that load failed
  // to fill would overwrite its stored value.
  auto& out = save.settings;
  out.push_back(setting("SELLER_AUTO_LIB_FAT", check_value(chk_SELLER_AUTO_LIB_FAT)));
  out.push_back(setting("FATURAMENTO_ISOLAR_ST", check_value(chk_FATURAMENTO_ISOLAR_ST)));
  out.push_back(setting("TORE_DOC_TOTAL_PARCELAS", check_value(chk_TORE_DOC_TOTAL_PARCELAS)));
  out.push_back(setting("FAT_FORCE_COD_RESUMIDO", check_value(chk_FAT_FORCE_COD_RESUMIDO)));
  out.push_back(setting("FAT_ALLOW_QTY_OVER", check_value(chk_FAT_ALLOW_QTY_OVER)));
  out.push_back(setting("FAT_NAO_AGRUPAR", check_value(chk_FAT_NAO_AGRUPAR)));
  out.push_back(setting("FAT_CHANGE_SITE", check_value(chk_FAT_CHANGE_SITE)));
  out.push_back(setting("FAT_MEMO_REDESPACHO", check_value(chk_FAT_MEMO_REDESPACHO)));
  out.push_back(setting("CASH_FLOW_DEFAULT", lookup_value(per_CASH_FLOW_DEFAULT)));
  out.push_back(setting("FATURAMENTO_ISOLAR_ST_CAFL_PKEY",
                        lookup_value(per_FATURAMENTO_ISOLAR_ST_CAFL_PKEY)));
  out.push_back(setting("FATURAMENTO_ISOLAR_ST_DIAS_VENCTO",
                        number_or_zero(txt_FATURAMENTO_ISOLAR_ST_DIAS_VENCTO.Text())));
  out.push_back(
      setting("FATURAMENTO_PARCELA_MINIMA", number_or_zero(txt_FATURAMENTO_PARCELA_MINIMA.Text())));
  // Removes the braces that listed entries may carry, so the stored form is the one load compares
  // with.
  out.push_back(
      setting("ALMX_DEFA_INCLUSAO_MANUAL_NF", without_braces(ui::selected_key(cboAlmoxarifados))));
}

}  // namespace shell
