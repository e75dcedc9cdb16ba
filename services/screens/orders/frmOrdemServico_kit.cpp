// The technical-sheet explosion of a cost item: the kit line is completed or replaced by one
// line for each component, priced as the kit dialog says.
#include "core/forms/mod_general_trevandolio_forms_data.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "invoicing/screens/manual_dialogs/kit/frmManual_Document_Boom.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/convert.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "services/orders/os_sql.h"
#include "services/screens/orders/frmOrdemServico.h"
#include "services/screens/orders/os_grid_cells.h"

namespace services {

namespace ds = document_store;
using os_sql::conn;

namespace {

using grid_cells::text;
vb::Currency cell_amount(const ui::ReportRecord& rec, int index) {
  return grid_cells::money(rec, index);
}

}  // namespace

// Guards the button's path: with no selected record, or a product without a technical sheet, the
// explosion dialog does not open. Explodir_Estrutura looks the selection up again for itself, so
// it does not depend on these checks.
void frmOrdemServico::cmdExplodir_Click() {
  if (rptProdutos.SelectedRows().Count() == 0) return;
  const ui::ReportRecord* rec = rptProdutos.SelectedRows().Row(0).Record();
  if (rec == nullptr) return;
  if (!ds::has_technical_sheet(conn(), text(*rec, kcProduto))) {
    ui::MsgBox("O item selecionado não possui ficha técnica para explosão.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  Explodir_Estrutura();
}

// Works in two halves. Up to the withdrawal check nothing in the grid changes, so cancelling the
// dialog, an empty component list or a blocked line leaves the order as it was. After it, the kit
// may go and each component found in the register gets a line.
void frmOrdemServico::Explodir_Estrutura() {
  if (rptProdutos.SelectedRows().Count() == 0) return;
  ui::ReportRecord* kit = rptProdutos.SelectedRows().Row(0).Record();
  if (kit == nullptr || text(*kit, kcProduto).empty()) return;
  const std::string kit_product = text(*kit, kcProduto);
  // The kit's real quantity, not its planned one, multiplies the technical sheet.
  const vb::Currency kit_qty = cell_amount(*kit, kcQtdeReal);
  invoicing::frmManual_Document_Boom dialog;
  dialog.Load();
  dialog.cboMovimenta_Estoque.SetListIndex(0);
  // The choices from here to the CFOP field are blanked and disabled: this explosion reads nothing
  // from them.
  dialog.cboTotaliza.SetListIndex(-1);
  dialog.cboTotaliza.SetEnabled(false);
  for (ui::ComboBox* c :
       {&dialog.cboCST_IPI, &dialog.cboCST_PIS, &dialog.cboCST_COFINS, &dialog.cboImpostos}) {
    c->SetListIndex(-1);
    c->SetEnabled(false);
  }
  dialog.perCFOP.ClearField();
  dialog.perCFOP.SetEnabled(false);
  dialog.Dist_Pkey("");
  dialog.Cust_Pkey(Session().CompanyCode + vb::Trim(perCustomer.Code()));
  dialog.ShowModal();
  if (!dialog.Sucess()) {
    if (dialog.loaded()) dialog.Unload();
    return;
  }
  ui::BusyPointer busy;
  // With no choice or the first entry, the type stays empty; a later entry passes its own key to
  // the explosion.
  const std::string type = dialog.cboTipo_Produto.ListIndex() <= 0
                               ? std::string()
                               : ui::selected_key(dialog.cboTipo_Produto);
  std::vector<Cls_Boom_List> list;
  mod_General_Trevandolio::ExplodeProductKit(list, kit_product, "", kit_qty.to_double(), 1, type,
                                             dialog.chkForcarFantasma.Value() == ui::vbChecked);
  // The dialog's answers are copied before it is unloaded. Stock moves only on an exact "SIM",
  // while the kit line stays unless the answer is exactly "NÃO", so a blank choice keeps it.
  const bool moves_stock = dialog.cboMovimenta_Estoque.Text() == "SIM";
  const bool keep_kit = dialog.cboManter.Text() != "NÃO";
  const std::string price_option = dialog.cboUnitario.Text();
  const bool sum_repeated = dialog.optSomar.Value();
  if (dialog.loaded()) dialog.Unload();
  if (list.empty()) {
    task_warning("Falha na Explosão!",
                 "Não foi possível determinar os itens que compõem este produto. Verifique a ficha "
                 "técnica do mesmo e tente novamente.");
    return;
  }
  // A line to be replaced that has units withdrawn against it would take them along: the
  // explosion stops before changing anything, as the remove button does.
  const auto withdrawn = [&](const ui::ReportRecord& r) {
    // A line without an item key is taken as having no withdrawals, and the database is not asked.
    const std::string item = text(r, kcItem);
    return !item.empty() && ds::withdrawals_of_item(conn(), item) > 0;
  };
  // The kit counts only when it is to be removed. The loop passes over it and checks the other
  // lines whose product is among the components, since those are replaced further down.
  bool blocked = !keep_kit && withdrawn(*kit);
  for (const Cls_Boom_List& c : list)
    for (int r = 0; r < rptProdutos.Records().Count(); ++r) {
      const ui::ReportRecord& line = rptProdutos.Records().Record(r);
      if (&line != kit && text(line, kcProduto) == c.Prod_Pkey && withdrawn(line)) blocked = true;
    }
  if (blocked) {
    ui::MsgBox(
        "O produto possui registro de retirada, não podendo ser removido. Para removê-lo é "
        "necessário registrar a devolução da quantidade retirada.",
        ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  // After this removal the kit pointer must not be used again; the code below works from the
  // values copied earlier.
  if (!keep_kit) rptProdutos.Records().RemoveAt(kit->Index());
  int skipped = 0;
  for (const Cls_Boom_List& c : list) {
    const ds::ProductInfo p = ds::product_by_key(conn(), c.Prod_Pkey);
    if (!p.found) {
      // A component missing from the product register is counted and left out, and the closing
      // message reports how many were.
      ++skipped;
      continue;
    }
    // Cut to two decimals, not rounded: 0.129 becomes 0.12.
    vb::Currency qty = vb::truncate_to(vb::Currency::from_double(c.Qtde), 2);
    // Stays zero when the dialog's price option is neither of the two texts below.
    vb::Currency price;
    if (price_option == "TRAZER DO CADASTRO DO ITEM") price = p.prices[0];
    if (price_option == "TRAZER DA FICHA TÉCNICA") price = vb::truncate_to(c.Unitario, 2);
    // A component already listed ends as one line; summing adds the quantity it had.
    for (int r = rptProdutos.Records().Count() - 1; r >= 0; --r) {
      const ui::ReportRecord& line = rptProdutos.Records().Record(r);
      if (text(line, kcProduto) != p.key) continue;
      if (sum_repeated) qty += cell_amount(line, kcQtdeReal);
      rptProdutos.Records().RemoveAt(r);
    }
    document::CostItemRow row;
    row.product = p.key;
    row.qty = row.qty_prev = qty;
    row.price = row.price_prev = price;
    row.moves_stock = moves_stock;
    row.printed = true;
    row.warranty = chkGarantia.Value() == ui::vbChecked;
    // Remembers the kind now, so that Totalizar_Custos need not query it for this product.
    service_cache_[vb::UCase(p.key)] = p.service;
    add_cost_row(row, p.code, p.description, {}, {});
  }
  // Formata_Itens ends by populating the grid, which rebuilds the rows Totalizar_Custos walks;
  // totalling first would miss the new lines.
  Formata_Itens(rptProdutos);
  Totalizar_Custos();
  if (skipped > 0) {
    task_warning("Explosão de Estrutura!",
                 "A estrutura foi explodida, mas " + std::to_string(skipped) +
                     " componente(s) da ficha técnica não foram encontrados no cadastro de "
                     "produtos e ficaram de fora.");
    return;
  }
  Voq_Proc::ShowTaskDialog(&tskDialog, "Explosão de Estrutura!", "Estrutura explodida com sucesso!",
                           "", core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconInformation, Voq_Proc::kTaskIconInformation);
}

}  // namespace services
