// The service order form's lists: the grids' columns and rows, the cost items' editing, totals,
// filters and discounts, and the checks of the grids' in-place edits.
#include "core/forms/voq_proc_forms_results.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock_Report.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "services/orders/os_document_store.h"
#include "services/orders/os_sql.h"
#include "services/screens/orders/frmOrdemServico.h"
#include "services/screens/orders/os_grid_cells.h"

namespace services {

namespace ds = document_store;
using os_sql::conn;

namespace {

using grid_cells::currency;
using grid_cells::selected_record;
using grid_cells::set_money;
using grid_cells::standard;

vb::Currency cell_money(const ui::ReportRecordItem& item) { return grid_cells::money(item); }
std::string cell_text(const ui::ReportRecordItem& item) { return grid_cells::text(item); }
// A typed amount: "1.234,56", "1234.56" or "12,5"; nullopt when it is no number.
std::optional<vb::Currency> typed_amount(const vb::Variant& v) {
  // A value that is already a number skips the text parsing and is only cut to two decimals.
  if (v.is_number()) return vb::truncate_to(vb::CCur(v), 2);
  std::string t = vb::Trim(v.text_or_empty());
  if (t.empty()) return std::nullopt;
  // Whichever separator comes last is the decimal one. In "1.234,56" the comma is last, so the
  // point is dropped and the comma becomes a point, giving 1234.56. In "1,234.56" the commas are
  // dropped instead. A lone point is read as decimal, so "1.234" becomes 1.23.
  const auto comma = t.rfind(','), point = t.rfind('.');
  if (comma != std::string::npos && (point == std::string::npos || comma > point)) {
    t = vb::Replace(t, ".", "");
    t = vb::Replace(t, ",", ".");
  } else {
    t = vb::Replace(t, ",", "");
  }
  const auto parsed = vb::Currency::parse(t);
  if (!parsed) return std::nullopt;
  return vb::truncate_to(*parsed, 2);
}

// One column of a grid. A width of 0 marks a hidden column, used for the keys that the rows carry
// without showing them.
struct ColumnShape {
  const char* caption;
  int width;
  int alignment;
  bool editable;
};

// Rebuilds a grid from nothing, dropping its records as well as its columns, so it must run before
// rows are loaded. Columns are numbered from 0 in the order given, and that order has to agree
// with the cell constants used to fill and read the rows.
void columns(ui::ReportControl& grid, std::initializer_list<ColumnShape> shapes) {
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  int i = 0;
  for (const ColumnShape& s : shapes) {
    ui::ReportColumn& c = grid.Columns().Add(i++, s.caption, s.width, s.width > 0);
    c.SetAlignment(s.alignment);
    c.SetEditable(s.editable);
    c.SetSortable(false);
    if (s.width == 0) c.SetVisible(false);
  }
  // Editing is opened for the whole grid here and narrowed by each column's editable mark. Sorting
  // is off for the grid and for each column.
  grid.SetAllowEdit(true);
  grid.SetEditOnClick(true);
  grid.SetAllowColumnSort(false);
  grid.Populate();
}

constexpr int L = ui::vbLeftJustify, R = ui::vbRightJustify, C = ui::vbCenter;

}  // namespace

// Lays out the form's grids and then connects the checks on typed values. The column order here,
// the cell constants and the add_*_row methods form one contract: moving a column means changing
// them together. The untitled columns at the end of a layout are the hidden ones.
void frmOrdemServico::set_up_grids() {
  columns(rptProdutos, {{"Código", 70, L, false},
                        {"Lote", 70, L, false},
                        {"Descrição", 190, L, false},
                        {"Qtde Real", 60, R, true},
                        {"Unitário Real", 75, R, true},
                        {"SubTotal Real", 75, R, false},
                        {"ES", 28, C, true},
                        {"ORÇ", 32, C, true},
                        {"GRT", 32, C, true},
                        {"Qtde Prev", 60, R, true},
                        {"Unitário Prev", 75, R, true},
                        {"SubTotal Prev", 75, R, false},
                        {"Qtde Remetida", 60, R, false},
                        {"Qtde Pendente", 60, R, false},
                        {"Qtde Empenhada", 60, R, false},
                        {"Observações", 110, L, true},
                        {"", 0, L, false},
                        {"", 0, L, false}});
  // The batch column shows only in serial-number stock mode, but its cell exists in either mode
  // and add_cost_row fills it.
  rptProdutos.Columns().Find(kcLote)->SetVisible(
      Marn_Generic::GetSetting("ESTOQUE_MODO_NUM_SERIE") == "1");
  // Hides the unbroken run of columns from the flags to the remarks, the planned figures included.
  // It relies on those cell constants being consecutive, so a column inserted between them is
  // hidden too.
  if (Session().DatabaseUpper() == "QIX_SOVRENA")
    for (int i = kcES; i <= kcObs; ++i) rptProdutos.Columns().Find(i)->SetVisible(false);
  // Products and services to be billed share one layout, which lets add_billing_row and the edit
  // handlers treat both grids alike.
  for (ui::ReportControl* g : {&rptFat_Produtos, &rptFat_Servicos})
    columns(*g, {{"Código", 110, L, false},
                 {"Descrição", 300, L, false},
                 {"Qtde", 90, R, true},
                 {"Unitário", 100, R, true},
                 {"SubTotal", 100, R, false},
                 {"", 0, L, false},
                 {"", 0, L, false}});
  columns(rptMO, {{"Técnico", 220, L, false},
                  {"Data", 90, C, true},
                  {"Horas", 80, R, true},
                  {"Unitário", 90, R, true},
                  {"SubTotal", 90, R, false},
                  {"Observações", 260, L, true},
                  {"", 0, L, false},
                  {"", 0, L, false}});
  columns(rptRet_Produto, {{"Código", 110, L, false},
                           {"Descrição", 300, L, false},
                           {"A Retirar", 90, R, true},
                           {"Retirado", 90, R, true},
                           {"", 0, L, false},
                           {"", 0, L, false}});
  columns(rptCRM, {{"Início", 120, C, false},
                   {"Ult. Alteração", 120, C, false},
                   {"Assunto", 320, L, false},
                   {"Responsável", 150, L, false},
                   {"Proprietário", 120, L, false},
                   {"", 0, L, false}});
  columns(rptNota_Fiscal, {{"Nota Fiscal", 110, L, false},
                           {"Emissão", 110, C, false},
                           {"Valor", 110, R, false},
                           {"Status", 70, C, false},
                           {"", 0, L, false}});
  columns(rptFotos, {{"Foto", 300, L, false}});
  columns(rptTopa, {{"Emissão", 90, C, false},
                    {"Documento", 110, C, false},
                    {"Descrição", 250, L, false},
                    {"Vencimento", 90, C, false},
                    {"Beneficiário", 250, L, false},
                    {"Valor", 100, C, false},
                    {"", 0, L, false}});
  // These lists are for reading only. This has to follow columns(), which switches editing on for
  // the grids it sets up.
  for (ui::ReportControl* g : {&rptCRM, &rptNota_Fiscal, &rptFotos, &rptTopa})
    g->SetAllowEdit(false);
  // One handler serves all the editable grids, so each callback captures its own grid pointer for
  // grid_changing to tell them apart. The pointer is captured by value because the loop variable
  // is gone by the time an edit happens.
  for (ui::ReportControl* g :
       {&rptProdutos, &rptFat_Produtos, &rptFat_Servicos, &rptMO, &rptRet_Produto})
    g->ValueChanging = [this, g](ui::ReportRow&, ui::ReportColumn& column, ui::ReportRecordItem&,
                                 vb::Variant& value,
                                 bool& cancel) { grid_changing(*g, column, value, cancel); };
}

// Rows ----------------------------------------------------------------------------------------

void frmOrdemServico::add_cost_row(const document::CostItemRow& r, const std::string& code,
                                   const std::string& description, vb::Currency sent,
                                   vb::Currency reserved) {
  // Adds the record without populating the grid or updating totals. The caller does both once its
  // lines are in, which spares a redraw for each line.
  ui::ReportRecord& rec = rptProdutos.Records().Add();
  // The cells must all exist before they are filled, because the assignments below reach them by
  // index.
  for (int i = 0; i < kcCostColumns; ++i) rec.AddItem();
  rec.Item(kcCodigo).SetValue(code);
  rec.Item(kcLote).SetValue(r.lot);
  rec.Item(kcDescricao).SetValue(description);
  set_money(rec.Item(kcQtdeReal), r.qty, false);
  set_money(rec.Item(kcUnitReal), r.price, true);
  // Subtotals are cut to two decimals, not rounded: 1.25 at 3.35 is 4.1875 and shows as 4.18.
  // grid_edited uses the same rule, so editing a line does not shift its cents.
  set_money(rec.Item(kcSubReal), vb::truncate_to(r.qty * r.price, 2), true);
  // Flags are held as the letters S and N, the same ones grid_changing accepts and Filtrar_Itens
  // compares.
  rec.Item(kcES).SetValue(std::string(r.moves_stock ? "S" : "N"));
  rec.Item(kcORC).SetValue(std::string(r.printed ? "S" : "N"));
  rec.Item(kcGRT).SetValue(std::string(r.warranty ? "S" : "N"));
  set_money(rec.Item(kcQtdePrev), r.qty_prev, false);
  set_money(rec.Item(kcUnitPrev), r.price_prev, true);
  set_money(rec.Item(kcSubPrev), vb::truncate_to(r.qty_prev * r.price_prev, 2), true);
  set_money(rec.Item(kcRemetida), sent, false);
  // What is still to be sent: a real quantity of 10 with 4 sent leaves 6. grid_edited works it out
  // again when the line is edited.
  set_money(rec.Item(kcPendente), r.qty - sent, false);
  set_money(rec.Item(kcEmpenhada), reserved, false);
  rec.Item(kcObs).SetValue(r.memo);
  rec.Item(kcProduto).SetValue(r.product);
  // The stored item's key, empty when the row came without one. cmdCusto_Remover_Click uses it to
  // look for withdrawals.
  rec.Item(kcItem).SetValue(r.key);
}

// Serves both billing grids. Like add_cost_row it leaves populating and totalling to the caller.
void frmOrdemServico::add_billing_row(ui::ReportControl& grid, const std::string& code,
                                      const std::string& description, vb::Currency qty,
                                      vb::Currency price, const std::string& product,
                                      const std::string& key) {
  ui::ReportRecord& rec = grid.Records().Add();
  for (int i = 0; i < kfColumns; ++i) rec.AddItem();
  rec.Item(kfCodigo).SetValue(code);
  rec.Item(kfDescricao).SetValue(description);
  set_money(rec.Item(kfQtde), qty, false);
  set_money(rec.Item(kfUnit), price, true);
  set_money(rec.Item(kfSub), vb::truncate_to(qty * price, 2), true);
  rec.Item(kfProduto).SetValue(product);
  rec.Item(kfItem).SetValue(key);
}

void frmOrdemServico::add_labour_row(const document::LabourRow& r, const std::string& technician) {
  ui::ReportRecord& rec = rptMO.Records().Add();
  for (int i = 0; i < kmColumns; ++i) rec.AddItem();
  rec.Item(kmTecnico).SetValue(technician);
  // The cell's value stays a date and only its caption is text, so the day can be read back
  // without parsing. grid_edited renews the caption after an edit.
  rec.Item(kmData).SetValue(vb::Variant(r.day));
  rec.Item(kmData).SetCaption(vb::Format(vb::Variant(r.day), "dd/MM/yyyy"));
  set_money(rec.Item(kmHoras), r.hours, false);
  set_money(rec.Item(kmUnit), r.price, true);
  set_money(rec.Item(kmSub), vb::truncate_to(r.hours * r.price, 2), true);
  rec.Item(kmObs).SetValue(r.memo);
  rec.Item(kmEmpl).SetValue(r.employee);
  rec.Item(kmKey).SetValue(r.key);
}

// Both quantities are plain numbers with no price or subtotal, so this grid has no total to keep
// up.
void frmOrdemServico::add_withdrawal_row(const document::WithdrawalRow& r, const std::string& code,
                                         const std::string& description) {
  ui::ReportRecord& rec = rptRet_Produto.Records().Add();
  for (int i = 0; i < krColumns; ++i) rec.AddItem();
  rec.Item(krCodigo).SetValue(code);
  rec.Item(krDescricao).SetValue(description);
  set_money(rec.Item(krRetirar), r.to_collect, false);
  set_money(rec.Item(krRetirado), r.collected, false);
  rec.Item(krProduto).SetValue(r.product);
  rec.Item(krKey).SetValue(r.key);
}

// Shades the cells of the editable columns so the user can see where typing is possible. It walks
// the rows, not the records, so a record has to be populated into the grid before it can be
// shaded.
void frmOrdemServico::Formata_Itens(ui::ReportControl& grid) {
  const long grey = core::Cor_Editavel();
  for (int c = 0; c < grid.Columns().Count(); ++c) {
    ui::ReportColumn& column = grid.Columns().Column(c);
    // Read-only columns keep their background. Below, rows without a record and records with too
    // few cells are passed over.
    if (!column.Editable()) continue;
    for (int r = 0; r < grid.Rows().Count(); ++r)
      if (ui::ReportRecord* rec = grid.Rows().Row(r).Record();
          rec != nullptr && column.ItemIndex() < rec->ItemCount())
        rec->Item(column.ItemIndex()).SetBackColor(grey);
  }
  grid.Populate();
}

// Gives the row index of the first line with this product and serial number, or -1. Both texts
// must match exactly, including letter case. It reads the cost item cells, so it suits only a grid
// with that layout.
int frmOrdemServico::IsInList_Rpt_Serie(ui::ReportControl& grid, const std::string& product,
                                        const std::string& serial) {
  for (int r = 0; r < grid.Rows().Count(); ++r) {
    const ui::ReportRecord* rec = grid.Rows().Row(r).Record();
    if (rec != nullptr && rec->Item(kcProduto).Value().text_or_empty() == product &&
        rec->Item(kcLote).Value().text_or_empty() == serial)
      return r;
  }
  return -1;
}

// Tells services from products, asking the database once for a product and then answering from
// service_cache_. The cache is keyed in upper case, so everything that reads or fills it must
// convert the key first.
bool frmOrdemServico::is_service(const std::string& product) {
  const std::string key = vb::UCase(product);
  const auto it = service_cache_.find(key);
  if (it != service_cache_.end()) return it->second;
  const auto kinds = ds::service_kinds(conn(), {product});
  // A product the query does not return counts as not a service, and that answer is cached too.
  // The count test comes first because at() throws on a missing key.
  const bool service = kinds.count(key) != 0 && kinds.at(key);
  service_cache_[key] = service;
  return service;
}

// Totals, filters and discounts ----------------------------------------------------------------

void frmOrdemServico::Totalizar_Custos() {
  // The first letter is r for real or p for planned, the second p for products or s for services.
  vb::Currency rp, rs, pp, ps;
  std::vector<std::string> unknown;
  for (int r = 0; r < rptProdutos.Rows().Count(); ++r)
    if (const ui::ReportRecord* rec = rptProdutos.Rows().Row(r).Record();
        rec != nullptr && !service_cache_.count(vb::UCase(cell_text(rec->Item(kcProduto)))))
      unknown.push_back(cell_text(rec->Item(kcProduto)));
  // Every product's kind is read once, for all the rows at a time.
  if (!unknown.empty()) {
    const auto kinds = ds::service_kinds(conn(), unknown);
    for (const std::string& p : unknown) {
      // Products absent from the result are stored as false, so is_service finds an answer for
      // each row below and runs no query of its own.
      const auto it = kinds.find(vb::UCase(p));
      service_cache_[vb::UCase(p)] = it != kinds.end() && it->second;
    }
  }
  for (int r = 0; r < rptProdutos.Rows().Count(); ++r) {
    const ui::ReportRecord* rec = rptProdutos.Rows().Row(r).Record();
    if (rec == nullptr) continue;
    const bool service = is_service(cell_text(rec->Item(kcProduto)));
    (service ? rs : rp) += cell_money(rec->Item(kcSubReal));
    (service ? ps : pp) += cell_money(rec->Item(kcSubPrev));
  }
  // The general discount is an amount of money, not a percentage, and comes off the real and the
  // planned total alike. Products of 100 and services of 50 with a discount of 10 give 140; the
  // separate product and service figures stay undiscounted.
  const vb::Currency g =
      vb::truncate_to(vb::Currency::from_double(txtOS_Desconto_Geral.Value()), 2);
  total_real_ = rp + rs - g;
  total_prev_ = pp + ps - g;
  panOS_Produtos.SetCaption(standard(rp));
  panOS_Produtos_Prev.SetCaption(standard(pp));
  panOS_Servicos.SetCaption(standard(rs));
  panOS_Servicos_Prev.SetCaption(standard(ps));
  panOS_Total.SetCaption(standard(rp + rs - g));
  panOS_Total_Prev.SetCaption(standard(pp + ps - g));
  // The general panels repeat the real figures; the planned ones are not shown there.
  panOS_Produtos_Geral.SetCaption(standard(rp));
  panOS_Servicos_Geral.SetCaption(standard(rs));
  panOS_Total_Geral.SetCaption(standard(rp + rs - g));
}

// Applies the filter options and locks the buttons that change cost lines while a filter is on.
// Those commands search the grid's rows, where a filtered-out line does not appear, so a duplicate
// could go unnoticed. For a superseded order the buttons stay off whatever the filter.
void frmOrdemServico::filter_Click() {
  const bool all = optRP_Todos.Value() && optImpresso_Todos.Value();
  for (ui::CommandButton* b :
       {&cmdCusto_Adicionar, &cmdCusto_Alterar, &cmdCusto_Remover, &cmdGrade_Extin, &cmdExplodir})
    b->SetEnabled(all && !superseded_);
  // Each argument says that an option is not chosen. With "all" chosen both flags of a pair are
  // true, which Filtrar_Itens takes as no filter.
  Filtrar_Itens(!optRP_Realizado.Value(), !optRP_Previsto.Value(), !optImpresso_Nao.Value(),
                !optImpresso_Sim.Value());
}

void frmOrdemServico::Filtrar_Itens(bool bNao_Realizado, bool bNao_Previsto, bool bNao_Impresso_Nao,
                                    bool bNao_Impresso_Sim) {
  ui::ReportRecords& records = rptProdutos.Records();
  // A quantity is tested only when exactly one flag of the pair is set. Choosing planned sets
  // bNao_Realizado alone, so the planned quantity decides; choosing real picks the real quantity.
  // With both or neither set, -1 turns the test off.
  const int qty_cell = bNao_Realizado && !bNao_Previsto   ? kcQtdePrev
                       : bNao_Previsto && !bNao_Realizado ? kcQtdeReal
                                                          : -1;
  // Holds the print flag to hide, or stays empty for no such filter. A line whose flag cell is
  // blank matches neither letter and remains visible.
  std::string hidden_flag;
  if (bNao_Impresso_Nao && !bNao_Impresso_Sim) hidden_flag = "N";
  if (bNao_Impresso_Sim && !bNao_Impresso_Nao) hidden_flag = "S";
  for (int i = 0; i < records.Count(); ++i) {
    ui::ReportRecord& rec = records.Record(i);
    bool visible = true;
    // A line with nothing in the chosen quantity is hidden. Both tests can only hide, so a line
    // must pass the two of them to be seen.
    if (qty_cell >= 0 && cell_money(rec.Item(qty_cell)) <= vb::Currency{}) visible = false;
    if (!hidden_flag.empty() && cell_text(rec.Item(kcORC)) == hidden_flag) visible = false;
    rec.SetVisible(visible);
  }
  // Populating makes the new visibility take effect in the rows. The totals come after it and
  // therefore follow the lines on display.
  rptProdutos.Populate();
  Totalizar_Custos();
}

// Lowers the unit prices of the listed rows, real or planned according to bReal, with one
// percentage for services and another for products. It starts from the price now in the cell, so
// repeated discounts build up: 100.00 less 10% twice ends at 81.00, not 80.00.
void frmOrdemServico::Aplicar_Desconto(double dServicos, double dProdutos, bool bReal) {
  // Chosen together so that price, quantity and subtotal come from the same side, real or planned.
  const int unit = bReal ? kcUnitReal : kcUnitPrev, qty = bReal ? kcQtdeReal : kcQtdePrev,
            sub = bReal ? kcSubReal : kcSubPrev;
  // A percentage outside 0..100 would turn prices negative: it is held to that range.
  const auto held = [](double p) { return p < 0 ? 0.0 : p > 100 ? 100.0 : p; };
  const vb::Currency services = vb::Currency::from_double(held(dServicos));
  const vb::Currency products = vb::Currency::from_double(held(dProdutos));
  for (int r = 0; r < rptProdutos.Rows().Count(); ++r) {
    ui::ReportRecord* rec = rptProdutos.Rows().Row(r).Record();
    if (rec == nullptr) continue;
    const bool service = is_service(cell_text(rec->Item(kcProduto)));
    const vb::Currency p = service ? services : products;
    const vb::Currency old_unit = cell_money(rec->Item(unit));
    // The unit price is rounded with halves away from zero, unlike the truncated subtotals
    // elsewhere: 3.33 less 50% is 1.665 and becomes 1.67. A percentage of 0 leaves a two-decimal
    // price unchanged.
    const vb::Currency new_unit = vb::round_half_away(
        old_unit * (vb::Currency::from_units(1) - p / vb::Currency::from_units(100)), 2);
    set_money(rec->Item(unit), new_unit, true);
    set_money(rec->Item(sub), new_unit * cell_money(rec->Item(qty)), true);
  }
  rptProdutos.Populate();
  Totalizar_Custos();
}

void frmOrdemServico::cmdAplicar_Desconto_Produtos_Click() {
  const std::string answer = ui::InputBox("Informe o percentual de desconto a ser aplicado.",
                                          "Desconto sobre Produtos", "0");
  // An empty or unreadable answer counts as 0 percent. The question about real or planned prices
  // still follows, and the discount then changes nothing.
  const double p = typed_amount(vb::Variant(answer)).value_or(vb::Currency{}).to_double();
  const int real = ui::MsgBox("Clique em:\n\nSIM: Unitário REAL\nNÃO: Unitário PREVISTO",
                              ui::vbYesNo | ui::vbQuestion, core::kAppTitle);
  // Services come first in the argument list, so the 0 keeps them out. Answering no applies the
  // percentage to the planned prices.
  Aplicar_Desconto(0, p, real == ui::vbYes);
}

void frmOrdemServico::cmdAplicar_Desconto_Servicos_Click() {
  const std::string answer = ui::InputBox("Informe o percentual de desconto a ser aplicado.",
                                          "Desconto sobre Serviços", "0");
  const double p = typed_amount(vb::Variant(answer)).value_or(vb::Currency{}).to_double();
  const int real = ui::MsgBox("Clique em:\n\nSIM: Unitário REAL\nNÃO: Unitário PREVISTO",
                              ui::vbYesNo | ui::vbQuestion, core::kAppTitle);
  // The reverse of the product button: the percentage goes to services, and products get 0.
  Aplicar_Desconto(p, 0, real == ui::vbYes);
}

// Cost item entry -------------------------------------------------------------------------------

void frmOrdemServico::txtCusto_Change() {
  const vb::Currency q = vb::truncate_to(vb::Currency::from_double(txtCusto_Qtde.Value()), 2);
  const vb::Currency u = vb::truncate_to(vb::Currency::from_double(txtCusto_Unitario.Value()), 2);
  panCusto_Subtotal.SetCaption(standard(vb::truncate_to(q * u, 2)));
}

// Completes the entry fields once a product is found: stock and print choices, price list and unit
// price. When nothing is found, the key and description are cleared, and an empty description is
// what cmdCusto_Adicionar_Click refuses.
void frmOrdemServico::perCusto_Produto_Search(std::string& key, bool& found, int mode) {
  db::Connection& c = conn();
  const ds::ProductInfo p = searched_product(perCusto_Produto, mode);
  found = p.found;
  if (!found) {
    key.clear();
    perCusto_Produto.SetDescription("");
    return;
  }
  key = p.key;
  // The kind came with the product, so is_service can answer for it without a query.
  service_cache_[vb::UCase(p.key)] = p.service;
  perCusto_Produto.SetCode(p.code);
  perCusto_Produto.SetDescription(p.description);
  const bool force = Marn_Generic::GetSetting("ERP_OS_FORCE_STOCK") == "1";
  const bool moves = panMoty_Mov_estoque.Tag() == "1";
  // Entry 0 means yes and entry 1 no. A service defaults to no whatever the setting says; a
  // product defaults to yes when either the setting or the panel's tag is "1".
  cboCusto_Estoque.SetListIndex(!p.service && (force || moves) ? 0 : 1);
  cboCusto_Print.SetListIndex(0);
  const std::string customer = customer_key();
  // Without a customer the price list already chosen stays.
  if (!customer.empty()) {
    const int contract = ui::find_key(cboPreco, "CONTRATO");
    // A contract price above zero wins over the customer's default list. Otherwise that list is
    // chosen, with numbers below 1 read as list 1, and the first entry is taken when the list is
    // not among those offered.
    if (ds::contract_price(c, customer, p.key) > vb::Currency{}) {
      cboPreco.SetListIndex(contract);
    } else {
      const int list = ds::customer_default_list(c, customer);
      const int at = ui::find_key(cboPreco, std::to_string(list < 1 ? 1 : list));
      cboPreco.SetListIndex(at < 0 ? 0 : at);
    }
  }
  // The field takes the key only when the look-up returns: the price is read for it here.
  txtCusto_Unitario.SetValue(list_price(p.key).to_double());
}

// Dropping the stored item's key matters most here: a leftover one would give the next line added
// the identity of an earlier item.
void frmOrdemServico::perCusto_Produto_Reset() {
  cost_item_tag_.clear();
  txtCusto_Qtde.SetValue(0);
  txtCusto_Unitario.SetValue(0);
  // The empty choice gives an empty text, which cmdCusto_Adicionar_Click turns into a blank flag
  // cell. Warranty instead starts from the order's own warranty box.
  cboCusto_Estoque.SetListIndex(-1);
  cboCusto_Print.SetListIndex(-1);
  cboCusto_Garantia.SetListIndex(chkGarantia.Value() == ui::vbChecked ? 0 : 1);
  panLote.SetCaption("");
  txtCusto_Memo.SetText("");
}

void frmOrdemServico::cboPreco_Click() {
  // Without a product the choice goes back to the first list and the price stays.
  if (perCusto_Produto.Description().empty() || perCusto_Produto.Key().empty()) {
    // Tested first so that a choice already at the first entry is not set again, which also stops
    // any repeat if setting it raises this event.
    if (cboPreco.ListIndex() > 0) cboPreco.SetListIndex(0);
    return;
  }
  // With no list selected the typed price is left alone.
  if (cboPreco.ListIndex() < 0) return;
  txtCusto_Unitario.SetValue(list_price(perCusto_Produto.Key()).to_double());
}

// The product's price in the list chosen in cboPreco, found by the entry's list number.
vb::Currency frmOrdemServico::list_price(const std::string& product) {
  const std::string list = ui::selected_key(cboPreco);
  // The contract of the customer code shown; an empty field asks for the company's code alone.
  if (list == "CONTRATO")
    return ds::contract_price(conn(), Session().CompanyCode + vb::Trim(perCustomer.Code()),
                              product);
  // Lists run from 1 to 10 and the prices from index 0, so list 3 reads prices[2]. An empty or
  // non-numeric key converts to 0 and, like a number above 10, gives a price of zero.
  const int n = std::atoi(list.c_str());
  if (n < 1 || n > 10) return {};
  return ds::product_by_key(conn(), product).prices[n - 1];
}

// Checks the entry, settles repeated products and then adds the line. Each refusal returns before
// the grid is touched, so the user can correct the fields and try again.
void frmOrdemServico::cmdCusto_Adicionar_Click() {
  const std::string product = perCusto_Produto.Key();
  if (perCusto_Produto.Description().empty() || product.empty())
    return task_warning("Preenchido Incorreto!", "Produto não selecionado.");
  // The limits are tested on the truncated values, so a quantity of 0.009 becomes 0 and is
  // refused.
  const vb::Currency qty = vb::truncate_to(vb::Currency::from_double(txtCusto_Qtde.Value()), 2);
  const vb::Currency price =
      vb::truncate_to(vb::Currency::from_double(txtCusto_Unitario.Value()), 2);
  if (qty <= vb::Currency{}) return task_warning("Preenchido Incorreto!", "Quantidade Inválida!");
  const bool serial_mode = Marn_Generic::GetSetting("ESTOQUE_MODO_NUM_SERIE") == "1";
  const bool service = is_service(product);
  // A negative price is refused in any case. A zero price passes, except for a product that is not
  // a service in serial-number mode.
  if (price < vb::Currency{} || (price == vb::Currency{} && serial_mode && !service))
    return task_warning("Preenchido Incorreto!", "Preço Unitário Inválido!");
  const ds::ProductInfo info = ds::product_by_key(conn(), product);
  if (Session().DatabaseUpper() == "QIX_SOVRENA") {
    // Here the first price list is the floor, but a price of exactly zero is let through.
    if (price != vb::Currency{} && price < info.prices[0])
      return task_warning("Preenchido Incorreto!", "Preço Unitário Inválido!");
  } else if (vb::Left(vb::UCase(Session().CustomizationId), 7) == "ONDRESA") {
    const vb::Currency reference = list_price(product);
    // The discount is measured against the list chosen in cboPreco: 170 on a list price of 200 is
    // 15%. With no list price it stays zero, which also avoids dividing by zero.
    vb::Currency discount;
    if (reference > vb::Currency{})
      discount = vb::round_half_away(
          (vb::Currency::from_units(1) - price / reference) * vb::Currency::from_units(100), 2);
    const vb::Currency maximum =
        typed_amount(vb::Variant(Marn_Generic::GetSetting("VIVI_MAX_DESCONTO")))
            .value_or(vb::Currency{});
    // A setting that is missing, unreadable or zero means no ceiling.
    if (maximum > vb::Currency{} && discount > maximum) {
      Cls_Security security;
      security.AddPendencia("O desconto concedido (" + standard(discount) +
                                "%) excede o máximo permitido (" + standard(maximum) + "%).",
                            1, "PEDIDO: LIBERA DESCONTO EXCEDIDO");
      std::string event;
      // A discount above the ceiling needs the pending release to be granted; otherwise the line
      // is not added.
      if (!security.VerifyPendencias("", "", "", event)) return;
    }
  }
  const std::string lot = vb::Trim(panLote.Caption());
  if (serial_mode) {
    // In serial mode the same product may appear again under another number; only the pair of
    // product and number must be unique. Services are exempt.
    if (IsInList_Rpt_Serie(rptProdutos, product, lot) >= 0 && !service) {
      ui::MsgBox("Já existe este produto com mesmo Código e mesmo Número de Série.",
                 ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
      return;
    }
  } else {
    // Outside serial mode the product alone is compared, and the question is asked once, for the
    // first match. The search ends there because a removal leaves the row list out of step with
    // the records.
    for (int r = 0; r < rptProdutos.Rows().Count(); ++r) {
      ui::ReportRecord* rec = rptProdutos.Rows().Row(r).Record();
      if (rec == nullptr || cell_text(rec->Item(kcProduto)) != product) continue;
      if (task_question("Produto já inserido!",
                        "Este produto já consta na relação, deseja substituir?"))
        rptProdutos.Records().RemoveAt(rec->Index());
      break;
    }
  }
  document::CostItemRow row;
  // Set by cmdCusto_Alterar_Click when an existing line is being changed, so that the new row
  // keeps the stored item's key.
  row.key = cost_item_tag_;
  row.product = product;
  row.lot = lot;
  // A line entered here starts with its planned figures equal to the real ones; later edits in the
  // grid can part them.
  row.qty = row.qty_prev = qty;
  row.price = row.price_prev = price;
  row.moves_stock = vb::Left(cboCusto_Estoque.Text(), 1) == "S";
  row.printed = vb::Left(cboCusto_Print.Text(), 1) == "S";
  row.warranty = vb::Left(cboCusto_Garantia.Text(), 1) == "S";
  row.memo = vb::Trim(txtCusto_Memo.Text());
  add_cost_row(row, vb::Trim(perCusto_Produto.Code()), vb::Trim(perCusto_Produto.Description()), {},
               {});
  // An empty flag choice shows an empty cell, saved as false.
  ui::ReportRecord& added = rptProdutos.Records().Record(rptProdutos.Records().Count() - 1);
  const std::pair<int, ui::ComboBox*> flags[] = {
      {kcES, &cboCusto_Estoque}, {kcORC, &cboCusto_Print}, {kcGRT, &cboCusto_Garantia}};
  for (const auto& [cell, combo] : flags) added.Item(cell).SetValue(vb::Left(combo->Text(), 1));
  // The new record must become a row before Formata_Itens can shade it, hence a populate ahead of
  // the one that method ends with.
  rptProdutos.Populate();
  Formata_Itens(rptProdutos);
  perCusto_Produto.ClearField();
  Totalizar_Custos();
  // Focus moves only when the form is showing and tab 2 is selected, as a control that is not on
  // display cannot take it.
  if (Visible() && tabOS.Tab() == 2) perCusto_Produto.SetFocus();
}

// Loads the selected line into the entry fields. The line itself stays in the grid; outside serial
// mode, cmdCusto_Adicionar_Click later finds it by its product and offers to replace it.
void frmOrdemServico::cmdCusto_Alterar_Click() {
  ui::ReportRecord* rec = selected_record(rptProdutos);
  if (rec == nullptr) return;
  const bool serial_mode = Marn_Generic::GetSetting("ESTOQUE_MODO_NUM_SERIE") == "1";
  const std::string lot = cell_text(rec->Item(kcLote));
  perCusto_Produto.SetCode(serial_mode && !lot.empty() ? lot : cell_text(rec->Item(kcCodigo)));
  // The look-up has to come first: it proposes the product's own price, stock and print choices,
  // which the line's values below then overwrite. In the other order the line's price and flags
  // would be lost.
  perCusto_Produto.RaiseLookup(ui::kLookupCode);
  cost_item_tag_ = cell_text(rec->Item(kcItem));
  panLote.SetCaption(lot);
  txtCusto_Qtde.SetValue(cell_money(rec->Item(kcQtdeReal)).to_double());
  txtCusto_Unitario.SetValue(cell_money(rec->Item(kcUnitReal)).to_double());
  // Only "S" selects yes; a blank flag cell comes back as no.
  cboCusto_Estoque.SetListIndex(cell_text(rec->Item(kcES)) == "S" ? 0 : 1);
  cboCusto_Print.SetListIndex(cell_text(rec->Item(kcORC)) == "S" ? 0 : 1);
  cboCusto_Garantia.SetListIndex(cell_text(rec->Item(kcGRT)) == "S" ? 0 : 1);
}

void frmOrdemServico::cmdCusto_Remover_Click() {
  ui::ReportRecord* rec = selected_record(rptProdutos);
  if (rec == nullptr) return;
  const std::string item = cell_text(rec->Item(kcItem));
  // A line without a stored key needs no query. Where units have been withdrawn the line must stay
  // until their return is recorded.
  if (!item.empty() && ds::withdrawals_of_item(conn(), item) > 0) {
    ui::MsgBox(
        "O produto possui registro de retirada, não podendo ser removido. Para removê-lo é "
        "necessário registrar a devolução da quantidade retirada.",
        ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  if (!task_question("Remover Produto", "Confirma remoção deste produto ou serviço?")) return;
  // Uses the record's own index, which can differ from the row's position. Only the grid and its
  // totals change at this point.
  rptProdutos.Records().RemoveAt(rec->Index());
  rptProdutos.Populate();
  Totalizar_Custos();
}

// Grid edits ------------------------------------------------------------------------------------

void frmOrdemServico::grid_changing(ui::ReportControl& grid, ui::ReportColumn& column,
                                    vb::Variant& value, bool& cancel) {
  const int cell = column.ItemIndex();
  // The grid is compared as well as the cell number, since different grids reuse the same numbers
  // for other columns.
  const bool flag_cell = &grid == &rptProdutos && (cell == kcES || cell == kcORC || cell == kcGRT);
  if (flag_cell) {
    const std::string v = vb::UCase(vb::Trim(value.text_or_empty()));
    if (v != "S" && v != "N") {
      ui::MsgBox("Informe S (sim) ou N (não).", ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
      cancel = true;
      return;
    }
    // Stores the trimmed capital letter, so " s" becomes "S" and matches the exact comparisons in
    // Filtrar_Itens.
    value = vb::Variant(v);
    return;
  }
  const bool text_cell =
      (&grid == &rptProdutos && cell == kcObs) || (&grid == &rptMO && cell == kmObs);
  if (text_cell) return;
  if (&grid == &rptMO && cell == kmData) {
    if (!vb::IsDate(value)) {
      ui::MsgBox("Entre com uma data válida.", ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
      cancel = true;
      return;
    }
    // Stored as a real date, not as typed text, so that grid_edited can format it.
    value = vb::Variant(vb::CDate(value));
    return;
  }
  const std::optional<vb::Currency> amount = typed_amount(value);
  // Quantities and prices of every list must be numbers above zero; a planned quantity or
  // price and a collected quantity may be zero.
  const bool zero_allowed =
      (&grid == &rptProdutos && (cell == kcQtdePrev || cell == kcUnitPrev || cell == kcUnitReal)) ||
      (&grid == &rptRet_Produto && cell == krRetirado);
  // The amount is already cut to two decimals, so "0,009" counts as zero and is refused where zero
  // is not allowed. A cost item's real unit price is among the cells that may be zero, but its
  // real quantity is not.
  if (!amount || *amount < vb::Currency{} || (!zero_allowed && *amount == vb::Currency{})) {
    ui::MsgBox("Entre com um número válido superior a zero.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    cancel = true;
    return;
  }
  // Hands back the parsed amount in place of the text, so the cell holds a number whichever
  // decimal separator was typed.
  value = vb::Variant(*amount);
}

// Brings the rest of the line up to date once a value is in the cell. It expects values that
// grid_changing has already checked, and does no checking itself.
void frmOrdemServico::grid_edited(ui::ReportControl& grid, ui::ReportRow& row,
                                  ui::ReportColumn& column, ui::ReportRecordItem& item) {
  ui::ReportRecord* rec = row.Record();
  if (rec == nullptr) return;
  const int cell = column.ItemIndex();
  if (item.Value().is_number()) {
    const bool as_currency =
        (&grid == &rptProdutos && (cell == kcUnitReal || cell == kcUnitPrev)) ||
        ((&grid == &rptFat_Produtos || &grid == &rptFat_Servicos) && cell == kfUnit) ||
        (&grid == &rptMO && cell == kmUnit);
    // Writes the number back through set_money to give it the cell's format, as currency for unit
    // prices and as a plain number for quantities and hours.
    set_money(item, cell_money(item), as_currency);
  }
  if (&grid == &rptMO && cell == kmData) item.SetCaption(vb::Format(item.Value(), "dd/MM/yyyy"));
  if (&grid == &rptProdutos) {
    // Both subtotals and the pending quantity are worked out again whichever cell changed, so
    // there is no need to follow which depends on which. Real quantity 3 at 2.50 gives 7.50.
    set_money(
        rec->Item(kcSubReal),
        vb::truncate_to(cell_money(rec->Item(kcQtdeReal)) * cell_money(rec->Item(kcUnitReal)), 2),
        true);
    set_money(
        rec->Item(kcSubPrev),
        vb::truncate_to(cell_money(rec->Item(kcQtdePrev)) * cell_money(rec->Item(kcUnitPrev)), 2),
        true);
    set_money(rec->Item(kcPendente),
              cell_money(rec->Item(kcQtdeReal)) - cell_money(rec->Item(kcRemetida)), false);
    Totalizar_Custos();
  } else if (&grid == &rptFat_Produtos || &grid == &rptFat_Servicos) {
    set_money(rec->Item(kfSub),
              vb::truncate_to(cell_money(rec->Item(kfQtde)) * cell_money(rec->Item(kfUnit)), 2),
              true);
    Totalizar_Faturamento();
  } else if (&grid == &rptMO) {
    set_money(rec->Item(kmSub),
              vb::truncate_to(cell_money(rec->Item(kmHoras)) * cell_money(rec->Item(kmUnit)), 2),
              true);
    Totalizar_MO();
  }
  // Populating comes last so that the grid shows the recalculated cells. The withdrawal grid
  // reaches this point with only its number reformatted, as it has no subtotal.
  grid.Populate();
}

}  // namespace services
