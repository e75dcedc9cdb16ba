/*
 * Turns the filters over the customer register into a Crystal selection formula, a descriptive
 * text and a sort, and previews the chosen report. Form_Load fills the lists and leaves no report
 * chosen; picking one runs cboType_Click, which sets the filters and sort choices that apply.
 * Printing then takes one of two paths. Ordinary reports select from the customer table through
 * Build_Selection_Formula, while the two contract-price models first have Gerar_Preco_Contrato
 * build rows for the session and then select those. is_contract_model decides in both places, so
 * the filters offered and the printing agree.
 */
#include "analytics/screens/report_selection/frmCustomer_Report.h"

#include "analytics/report_selection/report_lists_store.h"
#include "analytics/screens/report_selection/contract_price_store.h"
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "forms/screens/reports/report_selection.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace analytics::report_selection {

namespace {

constexpr const char* kAll = "<TODOS>";
constexpr int kEntryWidth = 300;

// Compares in upper case, so the entry "Seller_Contr_Price_Mod1" added by Form_Load matches
// although its letters are mixed.
bool is_contract_model(const std::string& name) {
  const std::string n = vb::UCase(name);
  return n == "SELLER_CONTR_PRICE_MOD1" || n == "SELLER_CONTR_PRICE_MOD2";
}

}  // namespace

frmCustomer_Report::frmCustomer_Report() : ui::Form("frmCustomer_Report") {
  SetCaption("Relatório de Cliente");
  perCliente.SetCodeWidth(6);
  perCliente.SetZeroFill(true);
  perVendedor.SetCodeWidth(7);
  perVendedor.SetZeroFill(true);
  perSegmentos.SetCodeWidth(7);
  dtpBegin.SetCheckBox(true);
  txtCidade.SetMaxLength(60);
  lay_out();
  cboType.Click = [this] { cboType_Click(); };
  cboOrdem.Click = [this] { cboOrdem_Click(); };
  dtpBegin.Change = [this] { dtpBegin_Change(); };
  cmdClear.Click = [this] { cmdClear_Click(); };
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  perCliente.Search = [this](std::string& k, bool& f, int m) {
    customer_request(perCliente, k, f, m, false);
  };
  // Sellers are looked up under company plus site, the lines of business below under the company
  // alone.
  perVendedor.Search = [this](std::string& k, bool& f, int m) {
    register_request(perVendedor, "seller", "sell_pkey", "sell_alia",
                     Session().CompanyCode + Session().SiteCode, k, f, m);
  };
  perSegmentos.Search = [this](std::string& k, bool& f, int m) {
    register_request(perSegmentos, "ramos", "ramo_pkey", "ramo_desc", Session().CompanyCode, k, f,
                     m);
  };
}

void frmCustomer_Report::lay_out() {
  ui::Placement(fraOutros).row().field("Situação", cboStatus).field("Governo", cboComp_Type);
  ui::Placement(fraPeriodo)
      .row()
      .field(optAlterados)
      .field(optCadastrados)
      .field(dtpBegin)
      .field("até", dtpEnd);
  ui::Placement(fraExibir).row().field(chkPeople).field(chkCompany);
  ui::Placement form(*this);
  form.field("Tipo de Relatório:", cboType);
  form.row().field("Ordenado por:", cboOrdem).field(optOrder_ASC).field(optOrder_DESC);
  form.field("Cliente", perCliente);
  form.field("Vendedor", perVendedor);
  form.field("Ramo de Atividade", perSegmentos);
  form.wide(fraOutros);
  form.field("Cidade", txtCidade);
  form.wide(fraPeriodo);
  form.wide(fraExibir);
  form.field("Tipo de Cliente", cboTipoCliente);
  form.buttons({cmdPrinter, cmdClear, cmdClose});
}

void frmCustomer_Report::Form_Load() {
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  Voq_Proc::CenterForm(*this);
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  // Both pickers get today's date before the begin date is cleared, so the form opens without a
  // period condition while the end date already holds today for when a begin date is chosen.
  dtpBegin.SetValue(today);
  dtpEnd.SetValue(today);
  chkPeople.SetValue(1);
  chkCompany.SetValue(1);
  optCadastrados.SetValue(true);
  dtpBegin.SetValue(std::nullopt);
  dtpBegin_Change();

  cboStatus.Clear();
  const std::vector<ListEntry> statuses = customer_statuses();
  if (!statuses.empty()) cboStatus.AddItem(kAll);
  for (const ListEntry& e : statuses) ui::add_keyed(cboStatus, e.text, e.key);
  cboStatus.SetListIndex(statuses.empty() ? -1 : 0);
  cboTipoCliente.Clear();
  cboTipoCliente.AddItem(kAll);
  for (const ListEntry& e : customer_types()) ui::add_keyed(cboTipoCliente, e.text, e.key);
  cboTipoCliente.SetListIndex(0);
  cboComp_Type.Clear();
  cboComp_Type.AddItem(kAll);
  // The key, not the caption, is read back: Build_Selection_Formula turns "1" into the number 1
  // and the other key into 0.
  ui::add_keyed(cboComp_Type, "NÃO GOVERNO", "0");
  ui::add_keyed(cboComp_Type, "GOVERNO", "1");
  cboComp_Type.SetListIndex(0);

  cboType.Clear();
  // The second text of each pair is the report file's base name, to which cmdPrinter_Click appends
  // .rpt. One of these names is also compared there, so renaming an entry means checking that
  // test.
  for (const auto& [caption, name] :
       {std::pair{"Listagem Simplificada de Clientes", "customer"},
        std::pair{"Listagem Simplificada com Vendedor", "customer_simple"},
        std::pair{"Listagem Endereço de Clientes", "customer_all"},
        std::pair{"Listagem de Clientes por Vendedor", "customer_seller"},
        std::pair{"Ficha Cadastral do Cliente", "customer_card"},
        std::pair{"Listagem de Clientes por Cidade - Modelo 1", "customer_city"},
        std::pair{"Listagem de Clientes por Cidade - Modelo 2", "customer_city_mod2"},
        std::pair{"Envelope", "Customer_Envelope"},
        std::pair{"Preço de Contrato Por Cliente", "Seller_Customer_Price"},
        std::pair{"Clientes Por Ramo de Atividade", "customer_ramo"},
        std::pair{"Clientes Produtores Ruais", "Customer_Produtor_Rural"},
        std::pair{"Mala Direta", "Customer_Mala_Direta"}})
    cboType.AddItem(report_entry(caption, name, kEntryWidth));
  // The contract-price models are offered where the upper-case database name contains one of these
  // two texts, at any position.
  const std::string d = Session().DatabaseUpper();
  if (d.find("SOLDRAN") != std::string::npos || d.find("TESKARON") != std::string::npos) {
    cboType.AddItem(
        report_entry("Preço de Contrato (Modelo Interno)", "Seller_Contr_Price_Mod1", kEntryWidth));
    cboType.AddItem(
        report_entry("Preço de Contrato (Modelo Externo)", "Seller_Contr_Price_Mod2", kEntryWidth));
  }
  cboType.SetListIndex(-1);
  cboOrdem_Click();
}

std::string frmCustomer_Report::chosen_report() const {
  return cboType.ListIndex() < 0 ? std::string()
                                 : entry_tail(cboType.List(cboType.ListIndex()), 100);
}

bool frmCustomer_Report::contract_price_model() const { return is_contract_model(chosen_report()); }

void frmCustomer_Report::cboType_Click() {
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  if (contract_price_model()) {
    // These models take the customers alone, since their rows are built from that choice, and
    // their sort list stays empty.
    Habilitar_Filtros(true, false, false, false, false, false, false, false, false, false);
  } else {
    Habilitar_Filtros(true, true, true, true, true, true, true, true, true, true);
    // The choices go in groups of three: caption, report field and a number. A group left
    // incomplete would shift those after it.
    mod_General_Trevandolio::FillSortCombo(
        cboOrdem,
        {vb::Variant("CÓDIGO DO CLIENTE"), vb::Variant("{customer.cust_code}"), vb::Variant(2),
         vb::Variant("RAZÃO SOCIAL"), vb::Variant("{customer.cust_desc}"), vb::Variant(2)});
  }
  // Comes after the list is refilled, because the direction buttons follow what cboOrdem now
  // holds.
  cboOrdem_Click();
}

void frmCustomer_Report::Habilitar_Filtros(bool customer, bool seller, bool segment, bool status,
                                           bool government, bool city, bool period, bool people,
                                           bool company, bool type) {
  // Values are cleared along with the disabling below, because Build_Selection_Formula looks at
  // the values and not at the enabled state.
  if (!customer) perCliente.RemoveAll();
  if (!seller) perVendedor.RemoveAll();
  if (!segment) perSegmentos.RemoveAll();
  // An empty status list has no entry 0 to select.
  if (!status && cboStatus.ListCount() > 0) cboStatus.SetListIndex(0);
  if (!government) cboComp_Type.SetListIndex(0);
  if (!city) txtCidade.SetText("");
  if (!period) dtpBegin.SetValue(std::nullopt);
  if (!people) chkPeople.SetValue(0);
  if (!company) chkCompany.SetValue(0);
  if (!type) cboTipoCliente.SetListIndex(0);
  perCliente.SetEnabled(customer);
  perVendedor.SetEnabled(seller);
  perSegmentos.SetEnabled(segment);
  cboStatus.SetEnabled(status);
  cboComp_Type.SetEnabled(government);
  txtCidade.SetEnabled(city);
  optAlterados.SetEnabled(period);
  optCadastrados.SetEnabled(period);
  dtpBegin.SetEnabled(period);
  chkPeople.SetEnabled(people);
  chkCompany.SetEnabled(company);
  cboTipoCliente.SetEnabled(type);
  // Runs after dtpBegin has its new value and enabled state, since both decide whether the end
  // date is open.
  dtpBegin_Change();
  if (!period) dtpEnd.SetEnabled(false);
  if (Visible()) cboType.SetFocus();
}

void frmCustomer_Report::cboOrdem_Click() {
  sort_direction_follows(cboOrdem, optOrder_ASC, optOrder_DESC);
}

void frmCustomer_Report::dtpBegin_Change() {
  dtpEnd.SetEnabled(dtpBegin.Value().has_value() && dtpBegin.Enabled());
}

std::string frmCustomer_Report::Build_Selection_Formula(const std::string& table) {
  // Holds the open part of a field reference: "customer" gives "{customer.", and each use adds the
  // field name with the closing brace, as in "{customer.cust_pkey}".
  const std::string t = "{" + table + ".";
  SelectionBuilder b;
  // The company's own customer record is never listed.
  b.formula_only("(" + t + "cust_pkey} <> '01000000')");
  b.any_of(t + "cust_pkey}", "", keys_of(perCliente));
  b.any_of(t + "cust_sell_fkey}", "", keys_of(perVendedor));
  if (perSegmentos.ListCount() > 0) {
    b.any_of(t + "cust_ramo_fkey}", "", keys_of(perSegmentos));
    b.formula_only("(not isnull(" + t + "cust_ramo_fkey}) or " + t + "cust_ramo_fkey} <> '')");
  }
  // The city is compared trimmed and in upper case on both sides, so " Recife " finds "RECIFE" and
  // "recife", while a text of blanks adds no condition. It is an equality, so part of a name finds
  // nothing more than a city of exactly that name.
  if (!vb::Trim(txtCidade.Text()).empty())
    b.formula_only("uppercase(trim(" + t + "cust_city})) = " +
                   report_selection::quoted(vb::UCase(vb::Trim(txtCidade.Text()))));
  if (cboStatus.ListIndex() > 0) b.equals(t + "cust_status}", "", ui::selected_key(cboStatus));
  if (cboComp_Type.ListIndex() > 0)
    b.compare(t + "cust_comp_type}", "=", ui::selected_key(cboComp_Type) == "1" ? 1 : 0);
  if (cboTipoCliente.ListIndex() > 0)
    b.equals(t + "cust_cuty_fkey}", "", ui::selected_key(cboTipoCliente));
  // The option chosen decides whether the period applies to cust_upda_date or cust_regi_date. A
  // missing end date makes the period a single day.
  if (const auto start = dtpBegin.Value()) {
    const vb::DateTime end = dtpEnd.Value().value_or(*start);
    if (optAlterados.Value())
      b.period(t + "cust_upda_date}", "", *start, end);
    else if (optCadastrados.Value())
      b.period(t + "cust_regi_date}", "", *start, end);
  }
  const bool people = chkPeople.Value() == 1, company = chkCompany.Value() == 1;
  // One box ticked alone gives a condition: people alone selects 0, companies alone selects 1.
  // Both ticked or both clear add none, so either way this filter lets every customer through.
  if (people != company) b.compare(t + "cust_is___ente}", "=", people ? 0 : 1);
  return b.formula();
}

std::string frmCustomer_Report::status_formula() const {
  std::string text;
  if (cboStatus.ListIndex() > 0) text = cboStatus.List(cboStatus.ListIndex());
  // With a status X and the government entry this gives "X, GOVERNO"; without a status the comma
  // is left out.
  if (cboComp_Type.ListIndex() > 0)
    text += (text.empty() ? "" : ", ") + cboComp_Type.List(cboComp_Type.ListIndex());
  if (const auto start = dtpBegin.Value()) {
    const std::string range =
        " A PARTIR DE: " + shown_date(start) + " ATÉ: " + shown_date(dtpEnd.Value());
    if (optAlterados.Value())
      text += " ALTERADOS" + range;
    else if (optCadastrados.Value())
      text += " CADASTRADOS" + range;
  }
  return report_selection::quoted(text);
}

void frmCustomer_Report::cmdClear_Click() {
  perCliente.RemoveAll();
  perVendedor.RemoveAll();
  perSegmentos.RemoveAll();
  if (cboStatus.ListCount() > 0) cboStatus.SetListIndex(0);
  cboComp_Type.SetListIndex(0);
  dtpBegin.SetValue(std::nullopt);
  dtpBegin_Change();
  txtCidade.SetText("");
  if (Visible() && perCliente.Enabled()) perCliente.SetFocus();
}

void frmCustomer_Report::cmdPrinter_Click() {
  if (!report_chosen(cboType)) return;
  const std::string name = chosen_report();
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  prepare_preview(report, Caption(), name + ".rpt");
  if (is_contract_model(name)) {
    busy.message("Gerando dados...");
    // Has to finish before ShowReport, which reads the rows built here; the session id ties them
    // to the selection formula below.
    Gerar_Preco_Contrato(Session().Connection(), keys_of(perCliente), Session().SessionId);
    busy.message("Imprimindo o Relatório ...");
    // Only the rows this session just built.
    report.SelectionFormula(contract_price_session_formula(Session().SessionId));
  } else {
    report.SelectionFormula(Build_Selection_Formula("customer"));
    // This one report is previewed without the status text; the others outside the contract models
    // receive it.
    if (vb::UCase(name) != "SELLER_CUSTOMER_PRICE")
      report.AddFormula("f_Formula_Status", status_formula());
    add_chosen_sort(report, cboOrdem, optOrder_ASC, optOrder_DESC);
  }
  report.ShowReport(false, false, false);
}

void frmCustomer_Report::cmdClose_Click() { Unload(); }

}  // namespace analytics::report_selection
