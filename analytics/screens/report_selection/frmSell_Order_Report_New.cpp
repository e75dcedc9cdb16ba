/*
 * Runs the sales-order report screen: it offers the reports the current database is entitled to,
 * enables the filters each one uses, and prints the chosen one through Crystal. Picking a type
 * resets the sort list and passes through Habilitar_Filtros, which empties the filters that do not
 * apply, because Montar_Filtro reads the controls' values and not their enabled state. Printing
 * resolves the report file, fills the work tables some reports read, builds the selection formula
 * and only then opens the preview. Work-table rows are tied to the session, the workstation or a
 * tag, so the selection must carry the same mark that the preparation step was given.
 */
#include "analytics/screens/report_selection/frmSell_Order_Report_New.h"

#include <algorithm>
#include <cctype>

#include "analytics/report_selection/corvesa_maps.h"
#include "analytics/report_selection/sell_order_report_store.h"
#include "analytics/report_selection/sell_order_work_tables.h"
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/reports/marn_generic_reports.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/marn_generic_forms_reports.h"
#include "core/services/installed_service.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/engine/Cls_FinanceMoviment_TORE.h"
#include "platform/db/connection.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/order_print_services.h"
#include "sales/sell_orders/quenda_services.h"

namespace analytics::report_selection {

namespace {

constexpr const char* kForm = "frmSell_Order_Report_New";
constexpr const char* kAll = "<TODOS>";
constexpr int kEntryWidth = 200;
// This name serves twice: as the report file and as the name of the setting that lists the users
// who may see the report, so changing it affects both.
constexpr const char* kCostModel2 = "Seller_Sell_Order_Emitidos_Seller_anal_custo_m2.rpt";

// Report names are compared without regard to case because the same file is spelled differently in
// places, for example Seller_synt_prop in the catalogue and Seller_Synt_Prop in the filter table.
bool same(std::string_view a, std::string_view b) { return vb::UCase(a) == vb::UCase(b); }

bool any_same(std::string_view file, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return same(file, n); });
}

// The user keys the setting lists, split at anything that cannot be part of a key, so that a
// user is admitted by the whole key and never because it is part of a longer one.
bool listed_user(const std::string& listing, const std::string& user) {
  // A blank user key is refused at once. Otherwise the key is compared exactly, including its
  // case, with each word of the listing.
  if (vb::Trim(user).empty()) return false;
  std::string word;
  // The loop runs one step past the end and supplies a space there, so the last word is also
  // compared. With "ANA;ANA2" the words tested are ANA and then ANA2, and a user AN matches
  // neither.
  for (std::size_t i = 0; i <= listing.size(); ++i) {
    const unsigned char c = i < listing.size() ? listing[i] : ' ';
    if (std::isalnum(c) || c == '_' || c == '-' || c == '.') {
      word += static_cast<char>(c);
    } else {
      if (!word.empty() && word == vb::Trim(user)) return true;
      word.clear();
    }
  }
  return false;
}

constexpr const char* kProfitability = "Quenda_Seller_Rentabilidade_M2R1.rpt";
constexpr const char* kDeliveries = "Quenda_Seller_Disponivel_Entrega.rpt";

// A rate typed in answer to `prompt`, proposed from the setting; an empty answer (Cancel too)
// reads as 0.
double ask_rate(const char* prompt, const char* setting) {
  const std::string answer =
      ui::InputBox(prompt, core::kAppTitle, Marn_Generic::GetSetting(setting));
  return vb::Val(Marn_Generic::SqlNumber(db::Value(answer), 2));
}

// Both the preparation of the proportional work table and the later rewrite of the selection ask
// this function, so a report added here gets the two steps together.
bool proportional_report(const std::string& file) {
  return any_same(file, {"Seller_Sell_Order_Emitidos_Seller_synt_prop.rpt",
                         "Seller_Sell_Order_Emitidos_Seller_Anal_Prop.rpt",
                         "Seller_Sell_Order_Emitidos_Prof_Synt_Prop.rpt"});
}

bool rebate_report(const std::string& file) {
  return any_same(file, {"Vendas_Rebate_Sint_01.rpt", "Vendas_Rebate_Sint_02.rpt",
                         "Vendas_Rebate_Anal_01.rpt"});
}

// A date typed into a prompt: asked again while the answer is no date; nullopt when the user
// cancels.
std::optional<vb::DateTime> ask_date(const char* prompt, const char* title,
                                     const vb::DateTime& proposed) {
  // A blank answer counts as a cancel and ends the loop, while any other text that is no date
  // brings the message and the prompt again. The result carries no time of day.
  for (;;) {
    const std::string answer = ui::InputBox(prompt, title, shown_date(proposed));
    if (vb::Trim(answer).empty()) return std::nullopt;
    if (vb::IsDate(vb::Variant(answer))) return vb::CDate(vb::Variant(answer)).date_part();
    ui::MsgBox("Data inválida.", ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  }
}

// "{table.field}" replaced everywhere in the formula.
std::string replace_field(std::string formula, const std::string& from, const std::string& to) {
  // Start 1 and count -1 cover the whole formula, and the text comparison finds the field whatever
  // its case.
  return vb::Replace(formula, from, to, 1, -1, vb::vbTextCompare);
}

}  // namespace

// Maps a report file to the filters that make sense for it. The name is looked up in one list
// after another and the first match decides; a name in no list, or the empty name when nothing is
// chosen, gets the default set at the end.
SellOrderFilters sell_order_filters_of(const std::string& file) {
  // The flags are given by position here and in the lists below, so reordering the members of
  // SellOrderFilters would silently change what each report enables.
  const SellOrderFilters all{true, true, true, true, true, true, true, true, true};
  if (any_same(
          file,
          {"Seller_Sell_Order_Pendentes.rpt", "Seller_Sell_Order_Pendentes_Entrega.rpt",
           "Seller_Sell_Order_Pendentes_Tipo_Produto.rpt",
           "Seller_Sell_Order_Pendentes_Carrier.rpt", "Seller_Sell_Order_Pendentes_Simple.rpt",
           "Seller_sell_Order_Emitidos_cust_anal.rpt", "Seller_sell_order_Emitidos_Ramo_synt.rpt",
           "Seller_Sell_Order_Emitidos_Seller_anal.rpt",
           "Seller_Sell_Order_Emitidos_Seller_synt.rpt",
           "Seller_Sell_Order_Emitidos_Seller_Synt_Prop.rpt",
           "Seller_Sell_Order_Emitidos_Seller_Anal_Prop.rpt",
           "Seller_Sell_Order_Emitidos_Prof_synt.rpt", "Seller_Sell_Order_Emitidos_Synt.rpt",
           "Seller_Sell_Order_Emitidos_Carrier.rpt", "Seller_Sell_Order_Open.rpt",
           "Order_Sheet.rpt", "Seller_Sell_Order_Pendentes_Entrega_Mod2.rpt",
           "Seller_Sell_Order_Pendentes_Entrega_Mod3.rpt",
           "Seller_Sell_Order_Pendentes_Entrega_Mod4.rpt"}))
    return all;
  if (any_same(file,
               {"Seller_Sell_Order_Seller_Comis.rpt", "Seller_Sell_Order_Seller_Proporcional.rpt",
                "Seller_Sell_Order_Resume.rpt", "Quenda_Seller_Disponivel_Entrega.rpt",
                "Quenda_Seller_Rentabilidade_M2R1.rpt", "Tirnaldo_Sell_Order_Finance.rpt",
                "Vonquist_Sell_Order_Finance.rpt"}))
    return {true, true, false, true, true, false, false, true, true};
  if (same(file, kCostModel2)) return {true, true, true, true, true, false, false, false, true};
  if (any_same(file, {"Vendas_Rebate_Sint_01.rpt", "Vendas_Rebate_Sint_02.rpt",
                      "Vendas_Rebate_Anal_01.rpt"}))
    return {true, true, true, false, true, false, false, false, false};
  // Printing one order needs just its number, so the number fields are the one filter switched on
  // here.
  if (same(file, frmSell_Order_Report_New::kSingleOrder)) {
    SellOrderFilters only_numbers;
    only_numbers.numbers = true;
    return only_numbers;
  }
  return {};
}

frmSell_Order_Report_New::frmSell_Order_Report_New() : ui::Form(kForm) {
  SetCaption("Relatório de Pedidos de Venda");
  perCliente.SetCodeWidth(6);
  perVendedor.SetCodeWidth(7);
  perProduto.SetCodeWidth(14);
  // With the check box the start date can be left out, in which case its Value() is empty and
  // Montar_Filtro writes no period condition.
  dtpEmissaoInicio.SetCheckBox(true);
  txtPedido_Inicial.SetMaxLength(10);
  txtPedido_Final.SetMaxLength(10);
  lay_out();
  wire();
}

void frmSell_Order_Report_New::lay_out() {
  // The two date options go inside their frame first, and the frame as a whole then takes its
  // place in the period row below.
  ui::Placement(fraData).row().field(optEmissao).field(optEntrega);
  ui::Placement form(*this);
  form.field("Tipo de Relatório:", cboType);
  form.row().field("Ordenado por:", cboOrdem).field(optOrder_ASC).field(optOrder_DESC);
  form.row().field("Período", dtpEmissaoInicio).field("a", dtpEmissaoFinal).field(fraData);
  form.field("Cliente", perCliente);
  form.field("Vendedor", perVendedor);
  form.field("Produto", perProduto);
  form.row().field("Movimento Específico", cboMovimentType).field("Tipo de Pedido", cboTipoPedido);
  form.row().field("Filial", cboFilial).field("Tipo", cboTipo);
  form.field("Canal de Relacionamento Específico", cboCanal);
  form.field("Ramo de Atividade Específico", cboRamo);
  form.row().field("Intervalo de Pedido - De:", txtPedido_Inicial).field("Até:", txtPedido_Final);
  form.buttons({cmdPrinter, cmdClear, cmdClose});
}

// Connects the controls to the methods. Each handler captures the form's address, so the form must
// stay where it is in memory for as long as its controls can raise events.
void frmSell_Order_Report_New::wire() {
  cboType.Click = [this] { cboType_Click(); };
  cboOrdem.Click = [this] { cboOrdem_Click(); };
  dtpEmissaoInicio.Change = [this] { dtpEmissaoInicio_Click(); };
  txtPedido_Inicial.LostFocus = [this] { txtPedido_LostFocus(txtPedido_Inicial); };
  txtPedido_Final.LostFocus = [this] { txtPedido_LostFocus(txtPedido_Final); };
  cmdClear.Click = [this] { cmdClear_Click(); };
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  perCliente.Search = [this](std::string& k, bool& f, int m) { customer_search(k, f, m); };
  perVendedor.Search = [this](std::string& k, bool& f, int m) { seller_search(k, f, m); };
  perProduto.Search = [this](std::string& k, bool& f, int m) { product_search(k, f, m); };
}

// Fills the lists and sets the starting values. The dates come from the server, so a wrong clock
// on the workstation does not shift the proposed period.
void frmSell_Order_Report_New::Form_Load() {
  Voq_Proc::CenterForm(*this);
  mod_Shared::FillBranchCombo(cboFilial, true);
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  dtpEmissaoInicio.SetValue(today);
  dtpEmissaoFinal.SetValue(today);
  optEmissao.SetValue(true);

  // This list and the three after it share one layout that Montar_Filtro relies on: entry 0 means
  // no condition, entry 1 is a special case and the keyed entries start at 2. Inserting another
  // fixed entry would shift the meaning of the indexes there.
  cboMovimentType.Clear();
  cboMovimentType.AddItem(kAll);
  cboMovimentType.AddItem("<MOVIMENTOS DE VENDA>");
  for (const ListEntry& e : invoicing_movement_types())
    ui::add_keyed(cboMovimentType, e.text, e.key);
  cboMovimentType.SetListIndex(0);

  cboTipoPedido.Clear();
  cboTipoPedido.AddItem(kAll);
  cboTipoPedido.AddItem("<SEM TIPO DEFINIDO>");
  for (const ListEntry& e : order_positions()) ui::add_keyed(cboTipoPedido, e.text, e.key);
  cboTipoPedido.SetListIndex(0);

  cboCanal.Clear();
  cboCanal.AddItem(kAll);
  cboCanal.AddItem("<SEM CANAL DEFINIDO>");
  for (const ListEntry& e : sales_channels()) ui::add_keyed(cboCanal, e.text, e.key);
  cboCanal.SetListIndex(0);

  cboRamo.Clear();
  cboRamo.AddItem(kAll);
  cboRamo.AddItem("<SEM RAMO DEFINIDO>");
  for (const ListEntry& e : lines_of_business()) ui::add_keyed(cboRamo, e.text, e.key);
  cboRamo.SetListIndex(0);

  fill_catalogue();

  // Unlike the keyed lists, this one is filtered by its visible text. The blank first entry
  // therefore means no condition on the item type.
  cboTipo.Clear();
  cboTipo.AddItem("");
  for (const std::string& t : order_item_types()) cboTipo.AddItem(t);
  cboTipo.SetListIndex(0);

  // The sort list must be filled before cboOrdem_Click runs, because the direction options are set
  // from its current choice.
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  cboOrdem_Click();
}

// Builds the report list from the database name. Three databases have a closed list of their own,
// and the others share the general list, to which some of them add entries. Each entry joins the
// caption and the file name in one string, from which chosen_file later takes the name back.
void frmSell_Order_Report_New::fill_catalogue() {
  cboType.Clear();
  const std::string d = Session().DatabaseUpper();
  const auto add = [this](const char* caption, const char* file) {
    cboType.AddItem(report_entry(caption, file, kEntryWidth));
  };
  if (d == "QUILM") {
    add("Order Sheet", "Order_Sheet.rpt");
    add("Customer Shipping Report", "Seller_Sell_Order_Pendentes_Tipo_Produto.rpt");
    add("Shipments per Customer", "Seller_sell_Order_Emitidos_cust_anal.rpt");
  } else if (d == "QIX_SOVRENA") {
    add("Relatório de Vendas Sintético - Pedido", "Vendas_Rebate_Sint_01.rpt");
    add("Relatório de Vendas Sintético - Vendedor", "Vendas_Rebate_Sint_02.rpt");
    add("Relatório de Vendas Analítico", "Vendas_Rebate_Anal_01.rpt");
  } else if (vb::Left(d, 13) == "QUENDA_CAMBUI") {
    add("QUENDA - Rentabilidade dos Pedidos Emitidos Mod 2",
        "Quenda_Seller_Rentabilidade_M2R1.rpt");
    add("QUENDA - Pedidos Disponíveis para Entrega", "Quenda_Seller_Disponivel_Entrega.rpt");
  } else {
    const bool ruvo = d == "RUVO";
    if (d == "TIRNALDO")
      add("TIRNALDO - Fechamento por Cliente e Período", "Tirnaldo_Sell_Order_Finance.rpt");
    else if (d == "VONQUIST")
      add("VONQUIST - Fechamento por Cliente e Período", "Vonquist_Sell_Order_Finance.rpt");
    add("Pedido Impresso", kSingleOrder);
    add("Pedidos PENDENTES por Cliente", "Seller_Sell_Order_Pendentes.rpt");
    add("Pedidos PENDENTES por Entrega", "Seller_Sell_Order_Pendentes_Entrega.rpt");
    add("Pedidos PENDENTES por Entrega (Modelo 2)", "Seller_Sell_Order_Pendentes_Entrega_Mod2.rpt");
    if (ruvo) {
      add("Pedidos PENDENTES por Entrega (Modelo 3)",
          "Seller_Sell_Order_Pendentes_Entrega_Mod3.rpt");
      add("Pedidos PENDENTES por Entrega (Modelo 4)",
          "Seller_Sell_Order_Pendentes_Entrega_Mod4.rpt");
    }
    add("Pedidos PENDENTES por Tipo de Produto", "Seller_Sell_Order_Pendentes_Tipo_Produto.rpt");
    add("Pedidos PENDENTES por Transportadora", "Seller_Sell_Order_Pendentes_Carrier.rpt");
    add("Pedidos PENDENTES - Lista Simplificada", "Seller_Sell_Order_Pendentes_Simple.rpt");
    add("Pedidos EMITIDOS por Cliente com Valores", "Seller_sell_Order_Emitidos_cust_anal.rpt");
    add("Pedidos EMITIDOS Sintético por Ramo de Atividade",
        "Seller_sell_order_Emitidos_Ramo_synt.rpt");
    add("Pedidos EMITIDOS por Vendedor Analítico", "Seller_Sell_Order_Emitidos_Seller_anal.rpt");
    add("Pedidos EMITIDOS por Vendedor Analítico (Proporcional)",
        "Seller_Sell_Order_Emitidos_Seller_Anal_Prop.rpt");
    // The entry appears only for users whose whole key is in the setting named after the report
    // file; for everyone else it is left out of the list.
    if (listed_user(Marn_Generic::GetSetting(kCostModel2), Session().UserKey))
      add("Pedidos EMITIDOS por Vendedor Analítico - Custo Modelo 2", kCostModel2);
    add("Pedidos EMITIDOS por Vendedor Sintético", "Seller_Sell_Order_Emitidos_Seller_synt.rpt");
    add("Pedidos EMITIDOS por Vendedor Sintético (Proporcional)",
        "Seller_Sell_Order_Emitidos_Seller_synt_prop.rpt");
    add("Pedidos EMITIDOS Sintético", "Seller_Sell_Order_Emitidos_Synt.rpt");
    add("Pedidos EMITIDOS por Canal", "Seller_Sell_Order_Emitidos_Canal.rpt");
    add("Pedidos EMITIDOS por Transportadora", "Seller_Sell_Order_Emitidos_Carrier.rpt");
    add("Pedidos EMITIDOS por Profissional Participante Analítico",
        "Seller_Sell_Order_Emitidos_Prof_synt.rpt");
    add("Pedidos EMITIDOS por Profissional Participante Analítico (Proporcional)",
        "Seller_Sell_Order_Emitidos_Prof_Synt_Prop.rpt");
    add("Pedidos EMITIDOS por Profissional Participante Sintético",
        "Seller_Sell_Order_Emitidos_Prof_synt_2.rpt");
    add("Pedidos EM ABERTO com Valores", "Seller_Sell_Order_Open.rpt");
    if (ruvo) {
      add("Pedidos de Venda por Vendedor - Comissão", "Seller_Sell_Order_Seller_Comis.rpt");
      add("Vendas Proporcionais por Vendedor", "Seller_Sell_Order_Seller_Proporcional.rpt");
    }
    // Two entries open the same file and differ only in caption. cmdPrinter_Click looks for APENAS
    // PENDENTES in the entry to tell them apart, so that wording must stay in the second caption
    // and out of the first.
    add("Resumo da Posição de Pedidos", "Seller_Sell_Order_Resume.rpt");
    add("Resumo da Posição de Pedidos (APENAS PENDENTES)", "Seller_Sell_Order_Resume.rpt");
    if (pallet_firm(d)) {
      add("Mapa de Venda", "Mapa_Vendas.rpt");
      add("Mapa Diário de Movimento", "Mapa_Diario.rpt");
    }
  }
  // No report is chosen at the start, and cmdPrinter_Click refuses to print until one is.
  cboType.SetListIndex(-1);
}

// Takes the file name from the end of the selected entry, or returns an empty string when nothing
// is selected. Montar_Filtro and the type click both depend on it.
std::string frmSell_Order_Report_New::chosen_file() const {
  if (cboType.ListIndex() < 0) return {};
  return entry_tail(cboType.List(cboType.ListIndex()), 100);
}

// Adapts the form to the chosen report. The sort list is reset first, so that a sort field offered
// for the previous report cannot remain for one that does not have it.
void frmSell_Order_Report_New::cboType_Click() {
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  const std::string file = chosen_file();
  Habilitar_Filtros(sell_order_filters_of(file));
  // These three delivery models also offer a sort by the delivery date of the item.
  if (any_same(file, {"Seller_Sell_Order_Pendentes_Entrega_Mod2.rpt",
                      "Seller_Sell_Order_Pendentes_Entrega_Mod3.rpt",
                      "Seller_Sell_Order_Pendentes_Entrega_Mod4.rpt"}))
    mod_General_Trevandolio::FillSortCombo(
        cboOrdem,
        {vb::Variant("ENTREGA"), vb::Variant("{sell_order_iten.seli_deli_date}"), vb::Variant(5)});
  // Called after the sort list has its final content, so that the direction options match it.
  cboOrdem_Click();
  // Entry 0 makes Montar_Filtro write no branch condition, so this report starts without one.
  if (same(file, "Seller_Sell_Order_Emitidos_Prof_synt_2.rpt") && cboFilial.Enabled())
    cboFilial.SetListIndex(0);
}

// Empties every filter that does not apply before disabling it. A value left in a disabled control
// would still reach the formula, because Montar_Filtro never asks whether a control is enabled.
void frmSell_Order_Report_New::Habilitar_Filtros(const SellOrderFilters& on) {
  if (!on.customers) perCliente.RemoveAll();
  if (!on.sellers) perVendedor.RemoveAll();
  if (!on.products) perProduto.RemoveAll();
  if (!on.movement) cboMovimentType.SetListIndex(0);
  // Switching one date option off selects the other, so the period still has a date to act on. If
  // both are off, the issue option is set last and Montar_Filtro tests it first, so the
  // registration date is used.
  if (!on.issue_date) optEntrega.SetValue(true);
  if (!on.delivery_date) optEmissao.SetValue(true);
  if (!on.item_type) cboTipo.SetListIndex(0);
  if (!on.position) cboTipoPedido.SetListIndex(0);
  if (!on.numbers) {
    txtPedido_Inicial.SetText("");
    txtPedido_Final.SetText("");
  }
  perCliente.SetEnabled(on.customers);
  perVendedor.SetEnabled(on.sellers);
  perProduto.SetEnabled(on.products);
  optEmissao.SetEnabled(on.issue_date);
  optEntrega.SetEnabled(on.delivery_date);
  cboMovimentType.SetEnabled(on.movement);
  cboTipo.SetEnabled(on.item_type);
  cboTipoPedido.SetEnabled(on.position);
  txtPedido_Inicial.SetEnabled(on.numbers);
  txtPedido_Final.SetEnabled(on.numbers);
  // The focus is moved only when the form is already on screen, since this can also run while it
  // is hidden.
  if (Visible()) cboType.SetFocus();
}

void frmSell_Order_Report_New::cboOrdem_Click() {
  sort_direction_follows(cboOrdem, optOrder_ASC, optOrder_DESC);
}

// The end date is editable only while a start date is ticked. Its old value stays in the control
// but does no harm to the formula, which looks at the end only when there is a start.
void frmSell_Order_Report_New::dtpEmissaoInicio_Click() {
  dtpEmissaoFinal.SetEnabled(dtpEmissaoInicio.Value().has_value());
}

// Pads a numeric order number with zeros to ten digits, so that 1234 becomes 0000001234 with six
// zeros in front. The range is compared as text, where an unpadded 9 would sort after 0000000010.
// Blank text and text with any other character are left as typed.
void frmSell_Order_Report_New::txtPedido_LostFocus(ui::TextBox& box) {
  const std::string text = vb::Trim(box.Text());
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
    return;
  box.SetText(text.size() >= 10 ? text : std::string(10 - text.size(), '0') + text);
}

void frmSell_Order_Report_New::customer_search(std::string& key, bool& found, int mode) {
  customer_request(perCliente, key, found, mode, true);
}

// The seller search is limited by the company and site codes of the session joined into one key.
void frmSell_Order_Report_New::seller_search(std::string& key, bool& found, int mode) {
  register_request(perVendedor, "seller", "sell_pkey", "sell_alia",
                   Session().CompanyCode + Session().SiteCode, key, found, mode);
}

void frmSell_Order_Report_New::product_search(std::string& key, bool& found, int mode) {
  product_request(perProduto, key, found, mode);
}

// Builds the filter twice in one pass: the Crystal formula is returned, and the matching SQL
// condition replaces whatever `sql` held. Each condition names the report field and then the SQL
// column; those given an empty column concern tables other than sell_order and sell_order_iten.
// `commission` matters only to the two commission reports, and a blank `rebate_tag` adds nothing.
std::string frmSell_Order_Report_New::Montar_Filtro(SqlCondition& sql, bool commission,
                                                    const std::string& rebate_tag) {
  SelectionBuilder b;
  const std::string file = chosen_file();
  if (cboFilial.ListIndex() > 0)
    b.equals("{sell_order.vivi_site}", "vivi_site", mod_Shared::BranchCodeOf(cboFilial));
  b.any_of("{sell_order.vivi_cust_fkey}", "vivi_cust_fkey", keys_of(perCliente));
  // These two reports take the seller from the commission table and not from the order. With
  // `commission` false they get no seller condition at all.
  if (any_same(file, {"Seller_Sell_Order_Seller_Comis.rpt",
                      "Seller_Sell_Order_Seller_Proporcional.rpt"})) {
    if (commission)
      b.any_of("{RUVO_Report_Sell_Order_Comission_Seller.ruvorp_sell_fkey}", "",
               keys_of(perVendedor));
  } else {
    b.any_of("{sell_order.vivi_sell_fkey}", "vivi_sell_fkey", keys_of(perVendedor));
  }
  b.any_of("{sell_order_iten.seli_prod_fkey}", "seli_prod_fkey", keys_of(perProduto));
  if (const std::string type = vb::Trim(cboTipo.Text()); !type.empty())
    b.equals("{sell_order_iten.seli_tipo}", "seli_tipo", type);
  // Entry 1 stands for the whole group of sale movements, so it becomes a list of keys, while a
  // later entry gives its single key. Entry 0 adds nothing.
  if (cboMovimentType.ListIndex() == 1)
    b.any_of("{sell_order.vivi_moty_fkey}", "vivi_moty_fkey", sale_movement_types());
  else if (cboMovimentType.ListIndex() > 1)
    b.equals("{sell_order.vivi_moty_fkey}", "vivi_moty_fkey", ui::selected_key(cboMovimentType));
  const auto start = dtpEmissaoInicio.Value();
  // An empty end date falls back to the start, so a start of 5 May alone selects that one day. The
  // blank date is reached only without a start, and then it is not used.
  const vb::DateTime end = dtpEmissaoFinal.Value().value_or(start.value_or(vb::DateTime{}));
  if (start) {
    // The rebate reports go by the invoice date whatever date option is selected, which is why
    // this test comes before the option buttons.
    if (Session().DatabaseUpper() == "QIX_SOVRENA" &&
        any_same(file, {"Vendas_Rebate_Sint_01.rpt", "Vendas_Rebate_Sint_02.rpt",
                        "Vendas_Rebate_Anal_01.rpt"}))
      b.period("{Fiscal_Document_Out.fiou_date}", "", *start, end);
    else if (optEmissao.Value())
      b.period("{sell_order.vivi_regi_date}", "vivi_regi_date", *start, end);
    else if (optEntrega.Value())
      b.period("{sell_order_iten.seli_deli_date}", "seli_deli_date", *start, end);
  }
  // Entry 1 looks for orders with no position recorded, which needs a null test because an
  // equality never matches a null. The channel and the line of business below work the same way.
  if (cboTipoPedido.ListIndex() == 1)
    b.is_null("{sell_order.vivi_sopo_fkey}", "vivi_sopo_fkey");
  else if (cboTipoPedido.ListIndex() > 1)
    b.equals("{sell_order.vivi_sopo_fkey}", "vivi_sopo_fkey", ui::selected_key(cboTipoPedido));
  if (cboCanal.ListIndex() == 1)
    b.is_null("{sell_order.vivi_cana_fkey}", "vivi_cana_fkey");
  else if (cboCanal.ListIndex() > 1)
    b.equals("{sell_order.vivi_cana_fkey}", "vivi_cana_fkey", ui::selected_key(cboCanal));
  if (cboRamo.ListIndex() == 1)
    b.is_null("{customer.cust_ramo_fkey}", "");
  else if (cboRamo.ListIndex() > 1)
    b.equals("{customer.cust_ramo_fkey}", "", ui::selected_key(cboRamo));
  // The tag limits the report to the rows of one preparation run. Its braces are removed before
  // the comparison, so {AB12} is looked for as AB12.
  if (!rebate_tag.empty())
    b.equals("{Report_Vendas_Rebate.rptvr_tag}", "",
             vb::Replace(vb::Replace(rebate_tag, "{", ""), "}", ""));
  b.text_range("{sell_order.vivi_docu_numb}", "vivi_docu_numb", vb::Trim(txtPedido_Inicial.Text()),
               vb::Trim(txtPedido_Final.Text()));
  // Any report whose file name contains PENDENTE keeps only rows with a quantity still pending.
  // The test uses a formula inside the report, marked by the @, so it has no SQL counterpart and
  // each such report must define f_QtdePendente.
  if (vb::UCase(file).find("PENDENTE") != std::string::npos) b.formula_only("{@f_QtdePendente}>0");
  sql = b.sql();
  return b.formula();
}

// Puts the filters back to their neutral entries and the period to today's server date, and leaves
// no report chosen.
void frmSell_Order_Report_New::cmdClear_Click() {
  perCliente.RemoveAll();
  perVendedor.RemoveAll();
  perProduto.RemoveAll();
  cboMovimentType.SetListIndex(0);
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  dtpEmissaoInicio.SetValue(today);
  dtpEmissaoFinal.SetValue(today);
  // The end date may be disabled from an earlier unticked start. Now that the start has a value
  // again, this call makes the end editable.
  dtpEmissaoInicio_Click();
  cboType.SetListIndex(-1);
  if (perCliente.Enabled() && Visible()) perCliente.SetFocus();
  cboTipo.SetListIndex(0);
  cboTipoPedido.SetListIndex(0);
  cboCanal.SetListIndex(0);
  cboRamo.SetListIndex(0);
  txtPedido_Inicial.SetText("");
  txtPedido_Final.SetText("");
}

// Prints one order, identified by the first number field alone. A blank or unknown number ends
// with a message before any report is opened.
void frmSell_Order_Report_New::print_single_order() {
  const std::string number = vb::Trim(txtPedido_Inicial.Text());
  if (number.empty()) {
    ui::MsgBox(
        "É necessário informar o número do pedido a ser impresso no campo de Pedido Inicial!",
        ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  const std::string key = order_key_by_number(number);
  if (key.empty()) {
    ui::MsgBox("Pedido não encontrado!", ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  // When an order print routine is installed it takes over completely, and the standard Crystal
  // form below is used only without one.
  if (const auto& print = sales::order_print_services().print_order) {
    std::string folder;
    print(key, false, folder);
    return;
  }
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle("Pedido de Venda - PREVIEW");
  report.WindowState(2);
  report.Report_Filename("Seller_Sell_Order.rpt");
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.SelectionFormula("{Sell_Order.vivi_pkey} = " + report_selection::quoted(key));
  report.ShowReport(false, false, false);
}

// Prints the chosen report in a fixed order: check the choice, ask for what the report needs, fill
// its work tables, build the selection, adjust it to the report and show the preview. The work
// tables must be filled before ShowReport, which reads them.
void frmSell_Order_Report_New::cmdPrinter_Click() {
  if (cboType.ListIndex() < 0) {
    ui::MsgBox("Especifique o Tipo de Relatório!", ui::vbOKOnly | ui::vbInformation,
               core::kAppTitle);
    return;
  }
  // A single order has its own path and must leave here, before the report list's customization
  // and the general filters come into play.
  if (entry_tail(cboType.List(cboType.ListIndex()), 50) == kSingleOrder) {
    print_single_order();
    return;
  }
  const std::string chosen = chosen_file();
  const std::string d = Session().DatabaseUpper();
  // The daily map asks its own period before anything starts.
  std::optional<vb::DateTime> map_start, map_end;
  // The result is kept because it decides three steps: the prompts, the preparation and the
  // selection. The two optional dates are read later only under this same flag, so they always
  // hold a value there. Cancelling either prompt leaves before any work starts.
  const bool daily_map = same(chosen, "Mapa_Diario.rpt") && pallet_firm(d);
  if (daily_map) {
    const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
    map_start = ask_date("Informe a Data INICIAL de Apuração: ", "Data Inicial", today);
    if (!map_start) return;
    map_end = ask_date("Informe a Data FINAL de Apuração: ", "Data Final", *map_start);
    if (!map_end) return;
  }
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  std::string formula, query, order, file, before, after;
  // From here on the branches test the `file` obtained with this call, whereas Montar_Filtro reads
  // the selected entry again through chosen_file.
  Marn_Generic::GetReportCustomization(cboType, kForm, formula, query, order, file, before, after);
  const auto start = dtpEmissaoInicio.Value();
  // The preparation routines need real dates even when no start is ticked, so the start falls back
  // to the server's date and an empty end falls back to the start.
  const vb::DateTime first = start.value_or(Marn_Generic::GetServerDate()).date_part();
  const vb::DateTime last = dtpEmissaoFinal.Value().value_or(first).date_part();
  db::Connection& conn = Session().Connection();
  // The rates are typed during the preparation but printed by formulas added much later, after the
  // request object is gone, so they are kept here.
  std::pair<double, double> profitability_rates;  // order charges, interest
  // The rebate preparation receives this variable, and Montar_Filtro reads it afterwards to select
  // that run's rows. The preparation must therefore come first.
  std::string tag;
  SqlCondition filter_sql;
  if (same(file, "Seller_Sell_Order_Resume.rpt")) {
    busy.message("Preparando dados...");
    // This early call is made for its SQL condition, which the position table is built from; the
    // formula it returns is not needed yet.
    Montar_Filtro(filter_sql, true, "");
    Gerar_Posicao_Pedidos(
        conn,
        vb::UCase(cboType.List(cboType.ListIndex())).find("APENAS PENDENTES") != std::string::npos,
        filter_sql, Session().Computer);
  } else if (daily_map) {
    Gerar_Mapa_Diario_Mod2(
        conn, *map_start, *map_end, Session().SessionId, [&busy](long n, long count) {
          busy.message("Processando produto " + std::to_string(n) + " de " + std::to_string(count));
        });
  } else if (rebate_report(file) && d == "QIX_SOVRENA") {
    Marn_Generic::Build_Report_Vendas_Rebate(
        first, last, cboFilial.ListIndex() > 0 ? mod_Shared::BranchCodeOf(cboFilial) : "", tag,
        false, [](std::string& invoice) {
          finance::Cls_FinanceMoviment_TORE(Session().Connection()).Calcular_Rebate_Nota(invoice);
        });
  } else if (proportional_report(file)) {
    Gerar_Vendas_Proporcional(conn, first, last, Session().SessionId);
  } else if (same(file, kDeliveries)) {
    busy.message("Preparando dados...");
    // require_installed is given the routine this report depends on, and what it returns is called
    // at once with the period and the branch, blank for no particular one.
    core::require_installed(sales::quenda_services().delivery_availability,
                            "O preparo deste relatório", "a rotina da instalação não foi instalada",
                            "frmSell_Order_Report_New.cmdPrinter_Click()")(
        first, last, cboFilial.ListIndex() > 0 ? mod_Shared::BranchCodeOf(cboFilial) : "", {});
  } else if (same(file, kProfitability)) {
    // The permission is checked before any rate is asked or any row is prepared.
    if (!sales::profitability_user(Session().UserKey)) {
      // Ended by hand, because the object would otherwise last until the return, after the message
      // has been answered.
      busy.end();
      ui::MsgBox("Acesso negado.", ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
      return;
    }
    sales::ProfitabilityRequest r;
    r.interest_rate = ask_rate("Entre com o %Juros a.m:", "QUENDA_RENTAB_JUROS");
    r.order_charges = ask_rate("Entre com o %Encargos (Encomenda):", "QUENDA_RENTAB_ENCARGOS");
    r.ready_delivery_charges =
        ask_rate("Entre com o %Encargos (Pronta Entrega):", "QUENDA_RENTAB_ENCARGOS_SHOW_ROOM");
    r.first_day = first;
    r.last_day = last;
    r.site = cboFilial.ListIndex() > 0 ? mod_Shared::BranchCodeOf(cboFilial) : "";
    // Follows the layout of the movement list: VENDA for the group entry, the key for a single
    // movement and blank for no restriction.
    r.movement_type = cboMovimentType.ListIndex() == 1  ? "VENDA"
                      : cboMovimentType.ListIndex() > 1 ? ui::selected_key(cboMovimentType)
                                                        : "";
    profitability_rates = {r.order_charges, r.interest_rate};
    core::require_installed(sales::quenda_services().profitability, "O preparo deste relatório",
                            "a rotina da instalação não foi instalada",
                            "frmSell_Order_Report_New.cmdPrinter_Click()")(
        r, [](long, long) { ui::DoEvents(); });
  }
  busy.message("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(2);
  // Built after the preparation so that the rebate tag is known. Other reports pass a blank tag
  // and get no tag condition.
  const std::string filter = Montar_Filtro(filter_sql, true, rebate_report(file) ? tag : "");
  // The report list's formula comes first; a custom query of the list keeps the form's
  // filters as the selection of its rows.
  report.SelectionFormula(formula.empty()            ? filter
                          : vb::Trim(filter).empty() ? formula
                                                     : formula + " AND " + filter);
  // The list's own sort is used only as the tail of its custom query; without a query it is
  // ignored.
  if (!query.empty()) report.SQLQuery(order.empty() ? query : query + " ORDER BY " + order);
  // The subreport gets the same selection as the main report, so this must follow the line that
  // sets it.
  if (any_same(file, {"Tirnaldo_Sell_Order_Finance.rpt", "Vonquist_Sell_Order_Finance.rpt"}))
    report.SubRpt_SelectionFormula(report.SelectionFormula());
  // The position rows were prepared under this computer's name, so the matching condition is added
  // to keep out those of other workstations.
  if (same(file, "Seller_Sell_Order_Resume.rpt")) {
    const std::string own = position_workstation_formula(Session().Computer);
    report.SelectionFormula(vb::Trim(report.SelectionFormula()).empty()
                                ? own
                                : report.SelectionFormula() + " AND " + own);
  } else if (same(file, "Mapa_Vendas.rpt") && pallet_firm(d)) {
    // The sales map also reads a second database, reached on the same server with the same user
    // and password; only the database name differs.
    db::Connection sister(db::ConnectionParams{conn.params().server,
                                               sister_database(conn.params().database),
                                               conn.params().user, conn.params().password});
    Gerar_Mapa_Vendas(conn, sister, first, last, Session().SessionId);
    for (const auto& [name, value] : sales_map_opening(conn, first, Session().SessionId))
      report.AddFormula(name, value);
    // Replaces the general filter with the period and the session. The end is exclusive and one
    // day later, so for a last day of 31 January the test is before 1 February and orders with a
    // time of day on the 31st are kept.
    report.SelectionFormula("{sell_order.vivi_regi_date} >= " + formula_date(first) +
                            " AND {sell_order.vivi_regi_date} < " +
                            formula_date(vb::DateTime::from_day_number(last.day_number() + 1)) +
                            " AND {Report_Corvesa_Vendas.rvda_sessa_id} = " +
                            report_selection::quoted(Session().SessionId));
  } else if (daily_map) {
    // The period was already applied when the rows were prepared, so the session alone selects
    // them.
    report.SelectionFormula("{Report_Corvesa_Diario.rdia_sessa_id} = " +
                            report_selection::quoted(Session().SessionId));
  } else if (same(file, kProfitability)) {
    // This report reads the seller and the branch from its work table, so the fields Montar_Filtro
    // wrote for sell_order are exchanged for those. The names must match the ones used there, or
    // the replacement finds nothing.
    std::string own = replace_field(filter, "{sell_order.vivi_sell_fkey}",
                                    "{Report_Quenda_Rentabilidade.rpar_sell_fkey}");
    report.SelectionFormula(
        replace_field(own, "{sell_order.vivi_site}", "{Report_Quenda_Rentabilidade.rpar_site}"));
    report.AddFormula("f_taxa_encargos",
                      Marn_Generic::SqlNumber(db::Value(profitability_rates.first), 2));
    report.AddFormula("f_taxa_valor_presente",
                      Marn_Generic::SqlNumber(db::Value(profitability_rates.second), 2));
  } else if (proportional_report(file)) {
    std::string own = replace_field(filter, "{sell_order.vivi_sell_fkey}",
                                    "{Report_Vendas_Proporcional.rpvpr_sell_fkey}");
    own = replace_field(own, "{sell_order.vivi_site}", "{Report_Vendas_Proporcional.rpvpr_filial}");
    // The session condition is added even when the filter is blank, so rows prepared by other
    // sessions stay out.
    own = (vb::Trim(own).empty() ? std::string() : own + " AND ") +
          "{Report_Vendas_Proporcional.rpvpr_sessa_id} = " +
          report_selection::quoted(Session().SessionId);
    report.SelectionFormula(own);
  } else if (same(file, "Seller_Sell_Order_Emitidos_Prof_synt_2.rpt") && cboFilial.Enabled()) {
    cboFilial.SetListIndex(0);
  }
  add_chosen_sort(report, cboOrdem, optOrder_ASC, optOrder_DESC);
  report.Report_Filename(file);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.AddFormula("f_Periodo", period_formula(dtpEmissaoInicio.Value(), dtpEmissaoFinal.Value()));
  report.ShowReport(false, false, false);
}

void frmSell_Order_Report_New::cmdClose_Click() { Unload(); }

}  // namespace analytics::report_selection
