// The service order form's billing lists and their copies from the cost items, the labour
// appointments, the units to withdraw and the travel costs.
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

// Grid amounts are read back as vb::Currency, so that sums run in fixed-point decimals and not in
// double.
vb::Currency cell_money(const ui::ReportRecordItem& item) { return grid_cells::money(item); }
std::string cell_text(const ui::ReportRecordItem& item) { return grid_cells::text(item); }

}  // namespace

// Billing ---------------------------------------------------------------------------------------

void frmOrdemServico::Totalizar_Faturamento() {
  // Walks the rows of the grid and passes over those with no record behind them, such as group
  // rows.
  const auto sum = [](ui::ReportControl& grid) {
    vb::Currency s;
    for (int r = 0; r < grid.Rows().Count(); ++r)
      if (const ui::ReportRecord* rec = grid.Rows().Row(r).Record())
        s += cell_money(rec->Item(kfSub));
    return s;
  };
  // The discount is cut to two decimals before it is taken off: 7.509 lowers the total by 7.50.
  const vb::Currency products =
      sum(rptFat_Produtos) -
      vb::truncate_to(vb::Currency::from_double(txtFat_Desconto_Produto.Value()), 2);
  const vb::Currency services =
      sum(rptFat_Servicos) -
      vb::truncate_to(vb::Currency::from_double(txtFat_Desconto_Servico.Value()), 2);
  // Kept as numbers beside the captions, which are formatted text and no basis for further sums.
  billing_products_ = products;
  billing_services_ = services;
  panFat_Total_Produtos.SetCaption(standard(products));
  panFat_Total_Servicos.SetCaption(standard(services));
  panFat_Total_Geral.SetCaption(standard(products + services));
  rptFat_Produtos.Populate();
}

void frmOrdemServico::cmdCopy_Produto_Click(int index) {
  if (!task_question("Copiar Definições",
                     "Deseja substituir a relação atual de produtos pelos existentes no grid de "
                     "Custos?"))
    return;
  // The stored keys go with the old lines: those added below start with an empty one.
  rptFat_Produtos.Records().DeleteAll();
  const bool brasevo = Session().DatabaseUpper() == "BRASEVO";
  // Both cells follow the same index, so that a quantity carried out is not paired with a planned
  // price.
  const int qty_cell = index == 0 ? kcQtdeReal : kcQtdePrev;
  const int unit_cell = index == 0 ? kcUnitReal : kcUnitPrev;
  for (int r = 0; r < rptProdutos.Rows().Count(); ++r) {
    const ui::ReportRecord* rec = rptProdutos.Rows().Row(r).Record();
    if (rec == nullptr) continue;
    const std::string product = cell_text(rec->Item(kcProduto));
    if (is_service(product)) continue;
    // For that one database a line needs "S" in this cell to be billed; elsewhere the cell is not
    // looked at.
    if (brasevo && rec->Item(kcORC).Value().text_or_empty() != "S") continue;
    const vb::Currency qty = cell_money(rec->Item(qty_cell));
    const vb::Currency unit = cell_money(rec->Item(unit_cell));
    // The search runs over Records, not Rows: lines added by this loop are found there at once,
    // before the grid is redrawn.
    ui::ReportRecord* same = nullptr;
    for (int b = 0; b < rptFat_Produtos.Records().Count(); ++b)
      if (cell_text(rptFat_Produtos.Records().Record(b).Item(kfProduto)) == product)
        same = &rptFat_Produtos.Records().Record(b);
    if (same != nullptr) {
      if (qty > vb::Currency{}) {
        // Only the quantity grows; the price of the first line holds. A line of 2 at 10.00
        // followed by 3 at 12.00 becomes 5 at 10.00, subtotal 50.00.
        const vb::Currency total = cell_money(same->Item(kfQtde)) + qty;
        set_money(same->Item(kfQtde), total, false);
        // The subtotal is worked out again from the new quantity and cut to two decimals: 1.50 at
        // 3.33 is 4.995 and shows 4.99.
        set_money(same->Item(kfSub), vb::truncate_to(total * cell_money(same->Item(kfUnit)), 2),
                  true);
      }
    } else if (unit > vb::Currency{} && qty > vb::Currency{}) {
      // A product gets its line only from a cost line with both quantity and price above zero. A
      // line without a price is passed over, and a later one with a price can still open the
      // entry.
      add_billing_row(rptFat_Produtos, cell_text(rec->Item(kcCodigo)),
                      cell_text(rec->Item(kcDescricao)), qty, unit, product, "");
    }
  }
  Formata_Itens(rptFat_Produtos);
  Totalizar_Faturamento();
}

void frmOrdemServico::cmdCopy_Servico_Click(int /*index*/) {
  if (!task_question("Copiar Definições",
                     "Deseja substituir a relação atual de serviços pelos existentes no grid de "
                     "Custos?"))
    return;
  rptFat_Servicos.Records().DeleteAll();
  for (int r = 0; r < rptProdutos.Rows().Count(); ++r) {
    const ui::ReportRecord* rec = rptProdutos.Rows().Row(r).Record();
    // The null test comes first and ends the condition there, so Item is not called without a
    // record.
    if (rec == nullptr || !is_service(cell_text(rec->Item(kcProduto)))) continue;
    add_billing_row(rptFat_Servicos, cell_text(rec->Item(kcCodigo)),
                    cell_text(rec->Item(kcDescricao)), cell_money(rec->Item(kcQtdeReal)),
                    cell_money(rec->Item(kcUnitReal)), cell_text(rec->Item(kcProduto)), "");
  }
  Formata_Itens(rptFat_Servicos);
  Totalizar_Faturamento();
}

void frmOrdemServico::cmdFat_Adicionar_Click(bool services) {
  const std::string product = perFat_Produto.Key();
  if (perFat_Produto.Description().empty() || product.empty())
    return task_warning("Preenchido Incorreto!", "Produto não selecionado.");
  // Cut before it is tested, so an entry of 0.009 becomes 0.00 and is refused as a quantity.
  const vb::Currency qty = vb::truncate_to(vb::Currency::from_double(txtFat_Qtde.Value()), 2);
  const vb::Currency price = vb::truncate_to(vb::Currency::from_double(txtFat_Unitario.Value()), 2);
  if (qty <= vb::Currency{}) return task_warning("Preenchido Incorreto!", "Quantidade Inválida!");
  if (price <= vb::Currency{})
    return task_warning("Preenchido Incorreto!", "Preço Unitário Inválido!");
  // The product's kind decides its list, whichever button was pressed.
  const bool service = is_service(product);
  // Unequal flags cover both mistakes, a service sent to the products and a product sent to the
  // services. Past this point services alone can pick the grid.
  if (service != services)
    return task_warning("Preenchido Incorreto!",
                        service ? "Este item é um serviço: adicione-o à lista de serviços."
                                : "Este item é um produto: adicione-o à lista de produtos.");
  ui::ReportControl& grid = services ? rptFat_Servicos : rptFat_Produtos;
  std::string key = billing_tag_;
  for (int b = 0; b < grid.Records().Count(); ++b) {
    const ui::ReportRecord& rec = grid.Records().Record(b);
    if (cell_text(rec.Item(kfProduto)) != product) continue;
    if (!task_question("Produto já inserido!",
                       "Este produto já consta na relação, deseja substituir?"))
      return;
    // The line replaced hands its stored key on, so that saving updates its row.
    if (key.empty()) key = cell_text(rec.Item(kfItem));
    // The record's key has been copied by now; rec refers to the removed record and must not be
    // used after this.
    grid.Records().RemoveAt(b);
    // Leaving at once also keeps the loop from going on with indexes that the removal has shifted.
    break;
  }
  add_billing_row(grid, vb::Trim(perFat_Produto.Code()), vb::Trim(perFat_Produto.Description()),
                  qty, price, product, key);
  Formata_Itens(grid);
  // With the field empty, pressing the button again is refused for want of a product.
  perFat_Produto.ClearField();
  txtFat_Qtde.SetValue(0);
  txtFat_Unitario.SetValue(0);
  Totalizar_Faturamento();
}

void frmOrdemServico::cmdFat_Alterar_Click(bool services) {
  ui::ReportRecord* rec = selected_record(services ? rptFat_Servicos : rptFat_Produtos);
  if (rec == nullptr) return;
  perFat_Produto.SetCode(cell_text(rec->Item(kfCodigo)));
  // Runs the lookup as if the code had been typed, to get the key and description that the add
  // handler requires.
  perFat_Produto.RaiseLookup(ui::kLookupCode);
  billing_tag_ = cell_text(rec->Item(kfItem));
  txtFat_Qtde.SetValue(cell_money(rec->Item(kfQtde)).to_double());
  txtFat_Unitario.SetValue(cell_money(rec->Item(kfUnit)).to_double());
}

void frmOrdemServico::cmdFat_Remover_Click(bool services) {
  ui::ReportControl& grid = services ? rptFat_Servicos : rptFat_Produtos;
  ui::ReportRecord* rec = selected_record(grid);
  if (rec == nullptr) return;
  if (!task_question("Remover Item", "Confirma remoção deste item do faturamento?")) return;
  // Index() gives the position in Records, which can differ from the row's place on screen when
  // the grid is sorted.
  grid.Records().RemoveAt(rec->Index());
  // Has to come before the totals: they walk Rows, where the removed line could otherwise still be
  // counted.
  grid.Populate();
  Totalizar_Faturamento();
}

// Labour ----------------------------------------------------------------------------------------

void frmOrdemServico::Totalizar_MO() {
  vb::Currency hours, value;
  for (int r = 0; r < rptMO.Rows().Count(); ++r)
    if (const ui::ReportRecord* rec = rptMO.Rows().Row(r).Record()) {
      hours += cell_money(rec->Item(kmHoras));
      value += cell_money(rec->Item(kmSub));
    }
  panApontamento_Total_Horas.SetCaption(standard(hours));
  panApontamento_Total_Valor.SetCaption(currency(value));
}

void frmOrdemServico::cmdMO_Adicionar_Click() {
  if (perMO_Tecnico.Description().empty() || perMO_Tecnico.Key().empty())
    return task_warning("Preenchido Incorreto!", "Técnico não selecionado.");
  // Has to stand before the date is dereferenced below, since a picker without a date has no value
  // to give.
  if (!dtpMO_Data.Value())
    return task_warning("Preenchido Incorreto!", "Data do apontamento inválida.");
  const vb::Currency hours = vb::truncate_to(vb::Currency::from_double(txtMO_Horas.Value()), 2);
  const vb::Currency price = vb::truncate_to(vb::Currency::from_double(txtMO_Unitario.Value()), 2);
  if (hours <= vb::Currency{}) return task_warning("Preenchido Incorreto!", "Horas Inválidas!");
  if (price < vb::Currency{})
    return task_warning("Preenchido Incorreto!", "Preço Unitário Inválido!");
  // A new appointment: the fields not set here keep their defaults.
  document::LabourRow row;
  row.employee = perMO_Tecnico.Key();
  row.day = *dtpMO_Data.Value();
  row.hours = hours;
  row.price = price;
  row.memo = vb::Trim(txtMO_Memo.Text());
  add_labour_row(row, perMO_Tecnico.Description());
  Formata_Itens(rptMO);
  // Technician, date and price stay in place, so a further entry for the same person needs only
  // the hours and a note.
  txtMO_Horas.SetValue(0);
  txtMO_Memo.SetText("");
  Totalizar_MO();
}

void frmOrdemServico::cmdMO_Remover_Click() {
  ui::ReportRecord* rec = selected_record(rptMO);
  if (rec == nullptr) return;
  if (!task_question("Remover Apontamento", "Confirma remoção deste registro?")) return;
  rptMO.Records().RemoveAt(rec->Index());
  rptMO.Populate();
  Totalizar_MO();
}

// The selected appointment copied into the entry row; the line stays as it is.
void frmOrdemServico::cmdMO_Alterar_Click() {
  ui::ReportRecord* rec = selected_record(rptMO);
  if (rec == nullptr) return;
  // Mid counts from 1, so the first five characters are dropped: "ABCDE123" gives "123", a form
  // the technician lookup accepts.
  perMO_Tecnico.SetCode(vb::Mid(cell_text(rec->Item(kmEmpl)), 6));
  perMO_Tecnico.RaiseLookup(ui::kLookupCode);
  const vb::Variant& day = rec->Item(kmData).Value();
  // CDate cannot convert Null and would turn Empty into 1899-12-30. In both cases the picker keeps
  // the date it had.
  if (!day.is_null() && !day.is_empty()) dtpMO_Data.SetValue(vb::CDate(day));
  txtMO_Horas.SetValue(cell_money(rec->Item(kmHoras)).to_double());
  txtMO_Unitario.SetValue(cell_money(rec->Item(kmUnit)).to_double());
  txtMO_Memo.SetText(cell_text(rec->Item(kmObs)));
}

void frmOrdemServico::perMO_Tecnico_Search(std::string& key, bool& found, int /*mode*/) {
  const std::string code = vb::Trim(perMO_Tecnico.Code());
  found = false;
  for (int i = 0; i < cboEmployee.ListCount(); ++i) {
    const std::string& k = ui::key_of(cboEmployee, i);
    // Case does not count. For an entry with the key "abcde123", the codes "ABCDE123" and "123"
    // both match, and the first entry that fits wins.
    if (vb::UCase(k) == vb::UCase(code) || vb::UCase(vb::Mid(k, 6)) == vb::UCase(code)) {
      // The key goes back as the list spells it, not as it was typed.
      key = k;
      perMO_Tecnico.SetDescription(cboEmployee.List(i));
      found = true;
      return;
    }
  }
  // With no match both key and description are emptied, and cmdMO_Adicionar_Click then refuses the
  // entry.
  key.clear();
  perMO_Tecnico.SetDescription("");
}

// Withdrawals -----------------------------------------------------------------------------------

void frmOrdemServico::perRet_Produto_Search(std::string& key, bool& found, int mode) {
  product_field_search(perRet_Produto, key, found, mode);
}

void frmOrdemServico::product_field_search(ui::LookupField& field, std::string& key, bool& found,
                                           int mode) {
  const ds::ProductInfo p = searched_product(field, mode);
  found = p.found;
  key = p.key;
  // Written back so that a product picked in the dialog shows its code. When nothing is found the
  // typed text is left alone.
  if (p.found) field.SetCode(p.code);
  field.SetDescription(p.found ? p.description : std::string());
  if (p.found) service_cache_[vb::UCase(p.key)] = p.service;
}

// The product of a product field: the search dialog's choice, or the product of the typed code.
document_store::ProductInfo frmOrdemServico::searched_product(ui::LookupField& field, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Product search;
    if (!search.ShowSearch(false, false, false, false)) return {};
    // The dialog hands over a key while the field holds a code, hence the two different queries.
    return ds::product_by_key(conn(), search.ProductKey());
  }
  return ds::product_by_code(conn(), vb::Trim(field.Code()));
}

void frmOrdemServico::cmdRet_Produto_Adicionar_Click() {
  const std::string product = perRet_Produto.Key();
  if (perRet_Produto.Description().empty() || product.empty())
    return task_warning("Preenchido Incorreto!", "Produto não selecionado.");
  const vb::Currency qty = vb::truncate_to(vb::Currency::from_double(txtRet_Qtde.Value()), 2);
  if (qty <= vb::Currency{}) return task_warning("Preenchido Incorreto!", "Quantidade Inválida!");
  for (int r = 0; r < rptRet_Produto.Records().Count(); ++r)
    if (cell_text(rptRet_Produto.Records().Record(r).Item(krProduto)) == product)
      return task_warning("Preenchido Incorreto!", "Este produto já consta na relação.");
  // The empty first field is the stored key and the empty last one the withdrawn quantity: this
  // line has no stored row and nothing collected yet.
  add_withdrawal_row({"", product, qty, {}}, vb::Trim(perRet_Produto.Code()),
                     vb::Trim(perRet_Produto.Description()));
  Formata_Itens(rptRet_Produto);
  perRet_Produto.ClearField();
  txtRet_Qtde.SetValue(0);
}

void frmOrdemServico::cmdRet_Produto_Remover_Click() {
  ui::ReportRecord* rec = selected_record(rptRet_Produto);
  if (rec == nullptr) return;
  // Tested before the question, so that the user is not asked to confirm a removal that would then
  // be refused.
  if (cell_money(rec->Item(krRetirado)) > vb::Currency{}) {
    ui::MsgBox("Este produto já possui unidades retiradas e não pode ser removido.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  if (!task_question("Remover Produto", "Confirma remoção deste produto da ordem de retirada?"))
    return;
  rptRet_Produto.Records().RemoveAt(rec->Index());
  rptRet_Produto.Populate();
}

// The units to collect proposed for a withdrawal order, after the rows loading put there.
void frmOrdemServico::Load_Retirada_Inicial() {
  for (const ds::ProposedWithdrawal& w : ds::proposed_withdrawals(conn(), key_))
    add_withdrawal_row({"", w.product, w.qty, {}}, w.code, w.description);
  Formata_Itens(rptRet_Produto);
}

// Travel costs ----------------------------------------------------------------------------------

void frmOrdemServico::Totalizar_Deslocamento() {
  // Cuts toward zero to two decimals. It is applied to each control before any sum, so no
  // arithmetic is done in double.
  const auto cut = [](double v) { return vb::truncate_to(vb::Currency::from_double(v), 2); };
  // Kilometres driven, a whole number (halves to even), times the cost of one.
  const vb::Currency km = vb::Round(cut(txtKM_Retorno.Value()) - cut(txtKM_Saida.Value()), 0);
  // With readings of 1200.00 and 1250.50 the distance is 50.50, rounded to 50 as the even
  // neighbour; at 1.25 for a kilometre that gives 62.50.
  const vb::Currency km_total = vb::truncate_to(km * cut(txtCusto_KM_Unit.Value()), 2);
  panCusto_KM_Total.SetCaption(standard(km_total));
  // Each amount is cut on its own before it is added: 1.009 and 2.009 give 3.00, where cutting
  // their sum would give 3.01.
  panCusto_Deslocamento_Total.SetCaption(
      standard(km_total + cut(txtCusto_Deslocamento_Pedagios.Value()) +
               cut(txtCusto_Deslocamento_Outros.Value()) + cut(txtCusto_Alimentacao.Value()) +
               cut(txtCusto_Estadia.Value()) + cut(txtCusto_Outros.Value())));
}

}  // namespace services
