/*
 * Lists order lines for delivery planning and opens the dialogs that act on the selected one.
 * Controls are translated into a ScheduleFilter, the schedule query runs with it, and each record
 * becomes a row whose last two, zero-width columns carry the line and order keys. The toolbar
 * actions take their keys from those columns. Customers and orders are collected in two combo
 * boxes that serve as filter lists, and the chart report uses just the period.
 */
#include "sales/screens/deliveries/frmPedidos_Entrega.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>

#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/regional.h"
#include "platform/vb/strings.h"
#include "sales/screens/deliveries/frmDataEntrega.h"
#include "sales/screens/deliveries/frmSell_Order_Prorrogation_New.h"
#include "sales/screens/order_release/order_release_entries.h"

namespace sales {
namespace {

constexpr int kCustomerWidth = 150;  // the alias is padded to this width, the key follows
constexpr const char* kTodos = "<TODOS>";
// The order matters: Montar_Filtro casts the selected index straight to deliveries::Position, so
// an entry moved here must move in that enumeration too.
constexpr const char* kPositions[] = {kTodos, "Totalmente Entregues", "Totalmente Pendentes",
                                      "Parciais (Emtregues/Pendentes)"};
// Cast by index to deliveries::ScheduleSort in the same way, so both must keep the same order.
constexpr const char* kSorts[] = {"Emissao",       "Entrega",       "Pedido",     "Descrição",
                                  "Qtde Faturada", "Qtde Pendente", "Qtde Pedida"};

// The list fills thousands of cells: dates and amounts are written directly, as Format writes
// "dd/MM/yyyy" and "#,##0.00" under the workstation's separators.
std::string date_text(const db::Value& v) {
  // A missing date leaves the cell blank. change_delivery depends on that: the blank fails IsDate
  // and the dialog starts on today.
  if (v.is_null() || v.is_empty()) return {};
  const vb::DateTime d = v.to_date();
  return fmt::format("{:02}/{:02}/{:04}", d.day(), d.month(), d.year());
}

// Works on whole cents of the absolute value, with null and empty as zero. With point and comma as
// separators, -1234.5 becomes 123450 cents, then whole part 1234 and remainder 50, written as
// -1.234,50.
std::string amount_text(const db::Value& v) {
  const double x = v.is_null() || v.is_empty() ? 0 : v.to_double();
  const long long cents = std::llround(std::fabs(x) * 100);
  const std::string whole = std::to_string(cents / 100);
  const vb::Regional& r = vb::regional();
  // The sign is dropped when the amount rounds to nothing: -0.004 gives 0 cents and prints as
  // zero, not as minus zero.
  std::string out = x < 0 && cents != 0 ? "-" : "";
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // A separator goes before a digit when the digits from it to the end are a multiple of three.
    // In 1234 that holds at index 1, where three digits remain; the test on i keeps 123 from
    // starting with one.
    if (i > 0 && (whole.size() - i) % 3 == 0) out += r.thousands_separator;
    out += whole[i];
  }
  return out + r.decimal_separator + fmt::format("{:02}", cents % 100);
}

void select_last(ui::ComboBox& list) {
  if (list.ListCount() > 0) list.SetListIndex(list.ListCount() - 1);
}

// Does nothing to an empty list. After a removal the last entry becomes the selection, so repeated
// clicks empty the list from its end.
void remove_selected(ui::ComboBox& list) {
  if (list.ListIndex() >= 0) list.RemoveItem(list.ListIndex());
  select_last(list);
}

}  // namespace

frmPedidos_Entrega::frmPedidos_Entrega() : ui::Form("frmPedidos_Entrega") {
  set_mdi_child(true);
  SetCaption("Programação de Entregas");
  // Lets Form_KeyDown see Return and F3 before the focused text box does.
  SetKeyPreview(true);
  tbrPedidos.AddButton(-1, "Detalhes", "Detalhes").SetImage("Detalhes");
  tbrPedidos.AddButton(-1, "Prorrogar", "Alterar Entrega").SetImage("Prorrogar");
  tbrPedidos.AddButton(-1, "Prorrogacao", "Prorrogações").SetImage("Prorrogar_New");
  tbrPedidos.AddButton(-1, "Graficos", "Gráficos").SetImage("Graficos");
  txtCust_Code.SetMaxLength(6);
  txtCust_Desc.SetMaxLength(40);
  txtPedido.SetMaxLength(20);
  // A fixed-width font suits the entries, which are padded with blanks up to the customer key.
  cboCustDist.SetFontName("Courier New");
  // The check box makes the start date optional: unchecked, Value() holds no date, and both the
  // filter and the chart go without a start.
  dtpEmissaoInicio.SetCheckBox(true);
  lvwPedidos.SetView(ui::lvwReport);
  lvwPedidos.SetFullRowSelect(true);
  struct Col {
    const char* title;
    int width, alignment;
  };
  // The order must match the column constants used with SubItems. The two zero-width columns at
  // the end hold keys for the toolbar actions and are not meant to be seen.
  constexpr Col kColumns[] = {
      {"Pedido", 1300, ui::lvwColumnLeft},    {"Emissão", 1100, ui::lvwColumnCenter},
      {"IT", 500, ui::lvwColumnLeft},         {"Produto", 3600, ui::lvwColumnLeft},
      {"Faturado", 1100, ui::lvwColumnRight}, {"Pendente", 1100, ui::lvwColumnRight},
      {"Entrega", 1100, ui::lvwColumnCenter}, {"Pd. Cliente", 1300, ui::lvwColumnCenter},
      {"Unitário", 1100, ui::lvwColumnRight}, {"Vendedor", 1500, ui::lvwColumnLeft},
      {"seli_pkey", 0, ui::lvwColumnLeft},    {"vivi_pkey", 0, ui::lvwColumnLeft}};
  for (const Col& c : kColumns) lvwPedidos.AddColumn(-1, {}, c.title, c.width, c.alignment);

  ui::Placement(*this)
      .wide(tbrPedidos)
      .row()
      .field(fraCliente)
      .field(fraPedido)
      .done()
      .wide(fraFiltros)
      .wide(lvwPedidos);
  ui::Placement(fraCliente)
      .row()
      .field("Código", txtCust_Code)
      .field(txtCust_Desc)
      .done()
      .row()
      .field(cboCustDist)
      .field(cmdOrcCustRemove);
  ui::Placement(fraPedido)
      .row()
      .field("Número", txtPedido)
      .field(cmdAdd)
      .done()
      .row()
      .field(cboPedido)
      .field(cmdPedidoRemove);
  ui::Placement(fraFiltros)
      .row()
      .field(optEmissao)
      .field(optEntrega)
      .field("Período", dtpEmissaoInicio)
      .field("a", dtpEmissaoFinal)
      .done()
      .row()
      .field("Vendedor", cboVendedor)
      .field("Posição", cboPosicao)
      .field("Movimento", cboMovimento)
      .field("Ordem", cboOrderPedido)
      .done()
      .buttons({cmdLimparPedido, cmdRefreshGridPedido});

  cmdRefreshGridPedido.Click = [this] { cmdRefreshGridPedido_Click(); };
  cmdLimparPedido.Click = [this] { cmdLimparPedido_Click(); };
  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdPedidoRemove.Click = [this] { cmdPedidoRemove_Click(); };
  cmdOrcCustRemove.Click = [this] { cmdOrcCustRemove_Click(); };
  tbrPedidos.ButtonClick = [this](ui::ToolbarButton& b) { tbrPedidos_ButtonClick(b); };
}

// The first entry of the seller and movement lists means all and gets no key; Montar_Filtro
// therefore reads a key from index 1 on. The lists must be filled before defaults(), which selects
// their first entries.
void frmPedidos_Entrega::Form_Load() {
  cboVendedor.AddItem(kTodos);
  for (const deliveries::Entry& e : deliveries::sellers()) {
    cboVendedor.AddItem(e.text);
    cboVendedor.SetItemKey(cboVendedor.NewIndex(), e.key);
  }
  cboMovimento.AddItem(kTodos);
  for (const deliveries::Entry& e : deliveries::invoicing_movements()) {
    cboMovimento.AddItem(e.text);
    cboMovimento.SetItemKey(cboMovimento.NewIndex(), e.key);
  }
  for (const char* p : kPositions) cboPosicao.AddItem(p);
  for (const char* s : kSorts) cboOrderPedido.AddItem(s);
  defaults();
}

// Returns to the last fifteen days by issue date, with no customers, orders or other restrictions.
// It serves both the first load and the clear button, and leaves the rows already listed in place
// until the next refresh.
void frmPedidos_Entrega::defaults() {
  optEmissao.SetValue(true);
  dtpEmissaoInicio.SetValue(vb::DateAdd("d", -15, vb::Date()));
  dtpEmissaoFinal.SetValue(vb::Date());
  cboCustDist.Clear();
  cboPedido.Clear();
  // The count is checked because an empty list has no index 0 to select.
  for (ui::ComboBox* list : {&cboVendedor, &cboOrderPedido, &cboPosicao, &cboMovimento})
    if (list->ListCount() > 0) list->SetListIndex(0);
}

deliveries::ScheduleFilter frmPedidos_Entrega::Montar_Filtro() const {
  deliveries::ScheduleFilter f;
  // Each entry is the padded alias followed by the key, so the key starts at position 151, counted
  // from 1 as Mid does. Changing the padding in customer_desc_entered without this offset would
  // cut keys wrongly.
  for (int i = 0; i < cboCustDist.ListCount(); ++i)
    f.customers.push_back(vb::Trim(vb::Mid(cboCustDist.List(i), kCustomerWidth + 1)));
  f.period = optEmissao.Value()   ? deliveries::Period::Emission
             : optEntrega.Value() ? deliveries::Period::Delivery
                                  : deliveries::Period::None;
  f.start = dtpEmissaoInicio.Value();
  f.end = dtpEmissaoFinal.Date();
  // Index 0 is the entry for all and -1 means no selection; both leave the seller key unset. The
  // movement below follows the same rule.
  if (cboVendedor.ListIndex() > 0) f.seller_key = cboVendedor.ItemKey(cboVendedor.ListIndex());
  // With nothing selected the index is -1; max turns it into 0, the first position, instead of
  // casting a negative number. The sort order below is protected likewise.
  f.position = static_cast<deliveries::Position>(std::max(0, cboPosicao.ListIndex()));
  if (cboMovimento.ListIndex() > 0) f.moty_key = cboMovimento.ItemKey(cboMovimento.ListIndex());
  for (int i = 0; i < cboPedido.ListCount(); ++i) f.orders.push_back(cboPedido.List(i));
  f.sort = static_cast<deliveries::ScheduleSort>(std::max(0, cboOrderPedido.ListIndex()));
  return f;
}

void frmPedidos_Entrega::cmdRefreshGridPedido_Click() {
  ui::BusyPointer busy;
  // Cleared before the query runs, so a filter that matches nothing leaves an empty list rather
  // than the previous rows.
  lvwPedidos.ClearItems();
  for (db::Recordset rs = deliveries::schedule(Montar_Filtro()); !rs.EOF_(); rs.MoveNext()) {
    ui::ListItem& line =
        lvwPedidos.AddItem(-1, {}, rs.Fields(0).Value().text_or_empty());  // vivi_docu_numb
    // Fields are read by position, so the column order of the schedule query is part of this code:
    // a column inserted there would shift the values shown here and the keys in positions 9 and
    // 11.
    line.SetSubItems(kEmissao, date_text(rs.Fields(1).Value()));
    line.SetSubItems(kIT, vb::Trim(rs.Fields(10).Value().text_or_empty()));
    line.SetSubItems(kProduto, vb::Trim(rs.Fields(12).Value().text_or_empty()));
    line.SetSubItems(kFaturado, amount_text(rs.Fields(5).Value()));
    line.SetSubItems(kPendente, amount_text(rs.Fields(6).Value()));
    line.SetSubItems(kEntrega, date_text(rs.Fields(2).Value()));
    line.SetSubItems(kPdCliente, vb::Trim(rs.Fields(3).Value().text_or_empty()));
    line.SetSubItems(kUnitario, amount_text(rs.Fields(7).Value()));
    line.SetSubItems(kVendedor, vb::Trim(rs.Fields(8).Value().text_or_empty()));
    line.SetSubItems(kSeliPkey, rs.Fields(9).Value().text_or_empty());
    line.SetSubItems(kViviPkey, rs.Fields(11).Value().text_or_empty());
  }
}

void frmPedidos_Entrega::cmdLimparPedido_Click() { defaults(); }

// A numeric order number is filled with zeros to ten digits, so 1234 is listed as 0000001234;
// other text is kept as typed apart from outer blanks. The box is then emptied and focused again
// for the next number.
void frmPedidos_Entrega::cmdAdd_Click() {
  const std::string typed = vb::Trim(txtPedido.Text());
  txtPedido.SetText(typed);
  if (typed.empty()) return;
  cboPedido.AddItem(vb::IsNumeric(typed) ? Voq_Proc::ZeroFill(typed, 10) : typed);
  select_last(cboPedido);
  txtPedido.SetText("");
  Voq_Proc::SafeSetFocus(&txtPedido);
}

void frmPedidos_Entrega::cmdPedidoRemove_Click() { remove_selected(cboPedido); }

void frmPedidos_Entrega::cmdOrcCustRemove_Click() { remove_selected(cboCustDist); }

// Return in the code box looks the customer up, Return in the name box adds it to the filter list,
// and F3 in the code box opens the search. Setting KeyCode to 0 consumes the key once the customer
// has been handled.
void frmPedidos_Entrega::Form_KeyDown(int& KeyCode, int /*Shift*/) {
  ui::Control* active = ActiveControl();
  if (KeyCode == ui::vbKeyReturn && active == &txtCust_Code) {
    customer_code_entered();
  } else if (KeyCode == ui::vbKeyReturn && active == &txtCust_Desc) {
    customer_desc_entered();
    KeyCode = 0;
  } else if (KeyCode == ui::vbKeyF3 && active == &txtCust_Code) {
    customer_search();
  }
}

// Fills the code to six digits, so 123 becomes 000123, and shows the alias found under the company
// code plus that number. The focus moves on to the name when there is one; for an unknown code it
// stays here so the user can correct it.
void frmPedidos_Entrega::customer_code_entered() {
  if (txtCust_Code.Text().empty()) return;
  txtCust_Code.SetText(Voq_Proc::ZeroFill(txtCust_Code.Text(), 6));
  Voq_Proc::SafeSetFocus(&txtCust_Code);
  const std::string alias = deliveries::customer_alias(Session().CompanyCode + txtCust_Code.Text());
  txtCust_Desc.SetText(alias);
  if (!alias.empty()) Voq_Proc::SafeSetFocus(&txtCust_Desc);
}

void frmPedidos_Entrega::customer_search() {
  Cls_Search_Customer search;
  search.ShowSearch(false);
  const std::string key = search.CustomerKey();
  // A cancelled search changes nothing, and neither does a result that arrives when the code box
  // is no longer the active control.
  if (key.empty() || ActiveControl() != &txtCust_Code) return;
  txtCust_Code.SetText(deliveries::customer_code(key));
  txtCust_Desc.SetText(deliveries::customer_alias(key));
  Voq_Proc::SafeSetFocus(&txtCust_Desc);
}

// Second step of choosing a customer: the key is rebuilt from the company code and the code box,
// and joins the list behind the padded name. A customer already listed is not added twice, but the
// boxes are cleared either way, ready for the next one.
void frmPedidos_Entrega::customer_desc_entered() {
  if (txtCust_Desc.Text().empty()) return;
  const std::string key = Session().CompanyCode + txtCust_Code.Text();
  // The comparison starts at the position of the key, so two customers sharing an alias remain
  // separate entries.
  if (Voq_Proc::FindListItem(key, cboCustDist, kCustomerWidth + 1) < 0) {
    cboCustDist.AddItem(Voq_Proc::PadText(vb::Trim(txtCust_Desc.Text()), kCustomerWidth, 1) + key);
    select_last(cboCustDist);
  }
  txtCust_Code.SetText("");
  txtCust_Desc.SetText("");
  Voq_Proc::SafeSetFocus(&txtCust_Code);
}

void frmPedidos_Entrega::tbrPedidos_ButtonClick(ui::ToolbarButton& button) {
  const std::string& key = button.Key();
  // The chart is handled before the selection test because it needs no order line; the remaining
  // buttons do nothing without one.
  if (key == "Graficos") {
    print_chart();
    return;
  }
  ui::ListItem* line = lvwPedidos.SelectedItem();
  if (line == nullptr) return;
  if (key == "Detalhes")
    show_details(line->SubItems(kViviPkey));
  else if (key == "Prorrogar")
    change_delivery(*line);
  else if (key == "Prorrogacao")
    postponements(line->SubItems(kSeliPkey));
}

void frmPedidos_Entrega::show_details(const std::string& order_key) {
  order_release::show_order_read_only(order_key);
}

// Starts the dialog from the values shown in the row and, once it is hidden, copies its fields
// back, so the row changes without running the query again.
void frmPedidos_Entrega::change_delivery(ui::ListItem& line) {
  auto dialog = std::make_unique<frmDataEntrega>();
  dialog->Load();
  dialog->SetCurrentKey(line.SubItems(kSeliPkey));
  // A line without a delivery date starts the dialog on today.
  const std::string shown = line.SubItems(kEntrega);
  dialog->SetDataEntrega(vb::IsDate(shown) ? vb::CDate(shown) : vb::Date());
  dialog->SetPedidoCliente(line.SubItems(kPdCliente));
  dialog->ShowModal();
  // Both fields are read before Unload, while the dialog still holds them.
  line.SetSubItems(kEntrega, vb::Format(dialog->dtpData.Date(), "dd/MM/yyyy"));
  line.SetSubItems(kPdCliente, vb::Trim(dialog->txtPedidoCliente.Text()));
  if (dialog->loaded()) dialog->Unload();
}

// The dialog gets the key of the order line, not of the order. The row is not refreshed
// afterwards, so a changed date appears with the next refresh.
void frmPedidos_Entrega::postponements(const std::string& item_key) {
  auto dialog = std::make_unique<frmSell_Order_Prorrogation_New>();
  dialog->SetSeli_Pkey(item_key);
  dialog->ShowModal();
  if (dialog->loaded()) dialog->Unload();
}

// Builds the postponement chart from the period alone, after telling the user that the other
// filters do not apply. The period goes into the report twice: as text for its heading and as the
// record selection.
void frmPedidos_Entrega::print_chart() {
  ui::MsgBox(
      "Atenção, o único filtro disponível na tela que será utilizado neste relatório é o de "
      "período inicial e final. Todos os demais serão ignorados.",
      ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename("Seller_Graph_Sell_Order_Iten_Prorrogation.rpt");
  const std::optional<vb::DateTime> start = dtpEmissaoInicio.Value();
  // Without a start date no selection formula is set, and the end date is ignored too.
  if (!start) {
    report.AddFormula("f_periodo", "'Nenhum Período Especificado - Exibindo todas as Ocorrências'");
  } else {
    const vb::DateTime end = dtpEmissaoFinal.Date();
    report.AddFormula("f_periodo", "'" + vb::Format(*start, "dd/MM/yyyy") + " a " +
                                       vb::Format(end, "dd/MM/yyyy") + "'");
    // Postponements registered from the start day through the whole end day.
    report.SelectionFormula("{Sell_Order_Iten_Prorrogation.soip_regi_date} >= DATE(" +
                            vb::Format(*start, "yyyy,MM,dd") +
                            ") AND {Sell_Order_Iten_Prorrogation.soip_regi_date} < DATE(" +
                            vb::Format(vb::DateAdd("d", 1, end), "yyyy,MM,dd") + ")");
  }
  // The formula is set just on a yes; otherwise the report keeps its own default.
  if (ui::MsgBox("Deseja imprimir em branco e preto (ideal para impressoras não coloridas)?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes)
    report.AddFormula("f_branco_preto", "1");
  report.ShowReport(false, false, false);
}

}  // namespace sales
