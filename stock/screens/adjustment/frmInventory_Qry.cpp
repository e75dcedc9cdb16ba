/*
 * Sets the counts of chosen inventories beside the available balances of chosen warehouses, and
 * can turn the differences into adjustment lines. The two "Selecionado" combos serve as lists: all
 * their entries take part, not just the one highlighted. Tabular_Comparativo copies their keys
 * into inventories_ and warehouses_, and Transportar_Ajuste relies on those copies, so it
 * tabulates first. The transfer only fills the list of frmAjuste_Estoque and shows that form; it
 * does not itself post any stock.
 */
#include "stock/screens/adjustment/frmInventory_Qry.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/grid_print.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/screens/common/browser_tools.h"
#include "stock/adjustment/comparison_store.h"
#include "stock/inventory/inventory_store.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/screens/adjustment/frmAjuste_Estoque.h"
#include "stock/screens/commands/warehouse_picker.h"

namespace stock {
namespace {

constexpr const char* kQty = "#,###,##0.0000";
constexpr const char* kMemo = "ATUALIZAÇÃO AUTOMÁTICA VIA CONSULTA DE INVENTÁRIO";

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, Voq_Proc::kMessageTitle);
}

// Stores the unrounded number and gives it a formatted caption, so the display format does not
// alter the value kept in the cell.
ui::ReportRecordItem& number_item(ui::ReportRecord& r, double value, const char* format) {
  ui::ReportRecordItem& item = r.AddItem(value);
  item.SetCaption(vb::Format(vb::Variant(value), format));
  return item;
}

}  // namespace

frmInventory_Qry::frmInventory_Qry() : ui::Form("frmInventory_Qry") {
  SetCaption("Consultas Comparativas");
  ui::Placement(grpAlmoxarifados)
      .row()
      .field(cboAlmoxarifado)
      .field(cmdAlmx_Add)
      .field(cboAlmx_Selecionado)
      .field(cmdAlmx_Limpar);
  ui::Placement(grpInventarios)
      .row()
      .field(cboInventarios)
      .field(cmdInvt_Add)
      .field(cboInvt_Selecionado)
      .field(cmdInvt_Limpar);
  ui::Placement(*this)
      .buttons({cmdAjustar_Disponivel, cmdSair})
      .wide(grpAlmoxarifados)
      .wide(grpInventarios)
      .wide(chkNao_Exibir_Empenhados)
      .buttons({cmdRefreshGrid, cmdRptPreview, cmdExportCSV})
      .wide(rptInv)
      .wide(lblStatus);
  cmdAlmx_Add.Click = [this] { add_choice(cboAlmoxarifado, cboAlmx_Selecionado); };
  cmdInvt_Add.Click = [this] { add_choice(cboInventarios, cboInvt_Selecionado); };
  // Only the list is emptied; the grid and the stored keys keep the earlier choices until the next
  // tabulation.
  cmdAlmx_Limpar.Click = [this] { cboAlmx_Selecionado.Clear(); };
  cmdInvt_Limpar.Click = [this] { cboInvt_Selecionado.Clear(); };
  cmdRefreshGrid.Click = [this] { Tabular_Comparativo(); };
  cmdRptPreview.Click = [this] {
    grid_print::print_grid(rptInv, "Comparativo - Contagens x Almoxarifados");
  };
  cmdExportCSV.Click = [this] {
    // The success message depends on the result of the export; when it returns false nothing is
    // shown here.
    if (registers::browser_tools::export_csv(rptInv))
      Voq_Proc::ShowTaskDialog(&tskDialog, "Exportação Concluída!",
                               "O arquivo CSV foi gerado com sucesso!", "", Voq_Proc::kMessageTitle,
                               Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                               Voq_Proc::kTaskIconInformation, Voq_Proc::kTaskIconInformation);
  };
  cmdAjustar_Disponivel.Click = [this] { cmdAjustar_Disponivel_Click(); };
  cmdSair.Click = [this] { Unload(); };
}

void frmInventory_Qry::Form_Load() {
  LoadCombo_Almoxarifados_New(cboAlmoxarifado, "", {}, "");
  for (const auto& [key, name] : inventory::processes_by_name(Session().Connection()))
    ui::add_keyed(cboInventarios, name, key);
}

void frmInventory_Qry::add_choice(ui::ComboBox& from, ui::ComboBox& to) {
  const int i = from.ListIndex();
  if (i < 0) return warn("Selecione uma opção antes de adicionar.");
  const std::string& key = ui::key_of(from, i);
  // Duplicates are recognised by key, so two entries with the same name but different keys can
  // both be chosen.
  if (ui::find_key(to, key) >= 0) return warn("Esse item já foi selecionado.");
  // Selecting the entry just added makes it visible in the closed combo as confirmation.
  to.SetListIndex(ui::add_keyed(to, from.List(i), key));
}

// Keeps the order of the list. Captions are later taken from the combo in that same order, which
// is what pairs each heading with its figures.
std::vector<std::string> frmInventory_Qry::keys_of(const ui::ComboBox& combo) {
  std::vector<std::string> keys;
  for (int i = 0; i < combo.ListCount(); ++i) keys.push_back(ui::key_of(combo, i));
  return keys;
}

void frmInventory_Qry::Tabular_Comparativo() {
  // At least one inventory is needed, while the warehouse list may be empty. Leaving before
  // BeginWork means there is no working state to end.
  if (cboInvt_Selecionado.ListCount() == 0) return;
  Marn_Generic::BeginWork("Processando...");
  inventories_ = keys_of(cboInvt_Selecionado);
  warehouses_ = keys_of(cboAlmx_Selecionado);
  const auto rows = comparison::tabulate(Session().Connection(), inventories_, warehouses_,
                                         chkNao_Exibir_Empenhados.Value() == 1);
  rptInv.Records().DeleteAll();
  // The columns are rebuilt each time because their number follows the choices: four fixed ones,
  // then one per inventory, then one per warehouse. With two inventories and one warehouse the
  // counts stand at 4 and 5 and the balance at 6.
  rptInv.Columns().DeleteAll();
  int index = 0;
  // index is captured by reference and grows with each call, so the order of the calls fixes the
  // position of each column.
  auto column = [&](const std::string& caption, int width, int alignment, bool visible) {
    auto& c = rptInv.Columns().Add(index++, caption, width);
    c.SetAlignment(alignment);
    c.SetHeaderAlignment(alignment);
    c.SetVisible(visible);
  };
  column("Código", 10, ui::vbLeftJustify, true);
  column("Descrição", 20, ui::vbLeftJustify, true);
  // This column and the next are hidden but still take a cell in each record, for the reserved
  // quantity and the product key; dropping either cell would shift the counts that follow.
  column("", 10, ui::vbRightJustify, false);
  column("ivt1_prod_fkey", 10, ui::vbRightJustify, false);
  for (int i = 0; i < cboInvt_Selecionado.ListCount(); ++i)
    column(vb::Trim(cboInvt_Selecionado.List(i)), 10, ui::vbRightJustify, true);
  for (int i = 0; i < cboAlmx_Selecionado.ListCount(); ++i)
    column(vb::Trim(cboAlmx_Selecionado.List(i)), 10, ui::vbRightJustify, true);
  for (const comparison::Row& row : rows) {
    ui::ReportRecord& r = rptInv.Records().Add();
    r.AddItem(row.code);
    r.AddItem(row.description);
    number_item(r, row.reserved, kQty);
    r.AddItem(row.product);
    for (double v : row.counts) number_item(r, v, kQty);
    for (double v : row.available) number_item(r, v, kQty);
  }
  rptInv.Populate();
  lblStatus.SetCaption(std::to_string(rows.size()) + " itens na listagem...");
  Marn_Generic::EndWork();
}

void frmInventory_Qry::cmdAjustar_Disponivel_Click() {
  // Exactly one of each is required because the transfer reads only the first count and the first
  // balance of a row, and the first warehouse in the list.
  if (cboInvt_Selecionado.ListCount() != 1 || cboAlmx_Selecionado.ListCount() != 1)
    return warn(
        "Para usar esta opção é necessário escolher somente 1 almoxarifado que será atualizado e 1 "
        "inventário que será utilizado como fonte.");
  if (Voq_Proc::ShowTaskDialog(
          &tskDialog, "Atualizar Disponível",
          "Confirma atualização do SALDO DISPONÍVEL conforme contagem abaixo ONDE HOUVER "
          "diferenças?",
          "", Voq_Proc::kMessageTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo, 0,
          0) != Voq_Proc::kTaskYes)
    return;
  Transportar_Ajuste();
}

void frmInventory_Qry::Transportar_Ajuste() {
  // The lines come from the process and warehouse chosen now, read afresh: never from a grid
  // tabulated earlier with other choices.
  Tabular_Comparativo();
  // Opened after Tabular_Comparativo has ended its own working state, so the two do not nest.
  Marn_Generic::BeginWork("Transportando produtos...");
  const std::string warehouse = ui::key_of(cboAlmx_Selecionado, 0);
  const std::string warehouse_name = vb::Trim(cboAlmx_Selecionado.List(0));
  // Unloaded first so that the lines go into a newly loaded form and do not mix with rows or
  // choices from an earlier use.
  Forms().unload<frmAjuste_Estoque>();
  frmAjuste_Estoque& form = Forms().get<frmAjuste_Estoque>();
  // Loaded before its fields are set, so that its own start-up does not overwrite them and its
  // warehouse list can be searched.
  form.Load();
  const int index = ui::find_key(form.cboAlmoxarifado, warehouse);
  // Empty when the adjustment form does not offer this warehouse; the rows then get no warehouse
  // key, and their cost stays at 0.
  const std::string target = index >= 0 ? warehouse : std::string();
  if (index >= 0) form.cboAlmoxarifado.SetListIndex(index);
  form.optMov_Ajustar_Disponivel.SetValue(true);
  form.chkLimpar_Memo.SetValue(0);
  form.txtMemo.SetText(kMemo);
  const vb::DateTime now = Marn_Generic::GetServerDate();
  // Uses the keys stored by the tabulation above and the same check box, but the figures come from
  // this second read and not from the grid cells.
  const auto rows = comparison::tabulate(Session().Connection(), inventories_, warehouses_,
                                         chkNao_Exibir_Empenhados.Value() == 1);
  Cls_Stock stock;
  for (const comparison::Row& row : rows) {
    // Equal figures need no line. A count of 10 against 12 available gives a line with quantity
    // 10, the balance to reach, not the difference of -2.
    if (row.available.front() == row.counts.front()) continue;
    double average = 0, last = 0;
    // GetCusto returns both costs through its last two arguments; only the average goes into the
    // row.
    if (!target.empty()) stock.GetCusto(row.product, target, average, last);
    // The cells must follow the order of frmAjuste_Estoque::Column. The empty strings hold the
    // places of the lot and the document, so that the later cells do not move up.
    ui::ReportRecord& r = form.rptEstoque.Records().Add();
    r.AddItem(row.code);
    r.AddItem(row.description);
    r.AddItem(form.optMov_Ajustar_Disponivel.Caption());
    number_item(r, row.counts.front(), "#,###,###0.0000");
    r.AddItem(std::string());
    number_item(r, average, "#,###,###0.0000");
    // now is read once before the loop, so all the lines carry the same date and time.
    r.AddItem(now).SetCaption(vb::Format(vb::Variant(now), "dd/MM/yyyy"));
    r.AddItem(warehouse_name);
    r.AddItem(std::string());
    r.AddItem(std::string(kMemo));
    r.AddItem(row.product);
    r.AddItem(target);
  }
  form.rptEstoque.Populate();
  // The working state ends before the form is shown, so the user gets it ready for input.
  Marn_Generic::EndWork();
  form.Show();
}

}  // namespace stock
