/*
 * Supplies the receivables side of the shared report form, adding filters for seller, invoice
 * date, sales order number and fiscal series. The template table gives each report its
 * FilterGroups, and switch_own_groups turns those flags into enabled or emptied controls. The two
 * add_ methods later read the same controls to build the selection, partly trusting that groups
 * which are off have been emptied. The constructor wires the seller lookup and the link between
 * the two invoice dates.
 */
#include "finance/screens/reports/frmAccount_Report_Toreceive.h"

#include "core/reports/marn_generic_reports.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/reports/report_selection.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace finance::reports {

namespace rs = analytics::report_selection;

namespace {

const TitleReportKind kKind{"frmAccount_Report_Toreceive",
                            "Relatório de Contas à Receber",
                            "tore",
                            "account_toreceive",
                            "I",
                            "fraCliente",
                            "Cliente (Sacado)",
                            "perCliente",
                            "yyyy-mm-dd"};

// Groups: position, settlement, situation, seller, invoice date, series.
constexpr FilterGroups kBasic{true, false, true, false, false, false};
constexpr FilterGroups kSeller{true, false, true, true, false, false};
// Seller reports that also offer the invoice date and the series; kSeller has the seller filter
// alone, and kSeries has the other two without it.
constexpr FilterGroups kSellerSeries{true, false, true, true, true, true};
constexpr FilterGroups kSeries{true, false, true, false, true, true};
constexpr FilterGroups kBank{true, true, false, false, false, false};
constexpr FilterGroups kBankSeller{true, true, false, true, true, true};
constexpr FilterGroups kBankSituation{true, true, true, false, false, false};

}  // namespace

frmAccount_Report_Toreceive::frmAccount_Report_Toreceive() : TitleReportForm(kKind) {
  // The check box lets the start date be empty, which is how the invoice date filter is turned
  // off.
  dtpNF_Emissao_Inicio.SetCheckBox(true);
  perSeller.SetCodeWidth(7);
  txtNossoPedido.SetMaxLength(20);
  lay_out();
  // Seller keys are looked up under company plus site code, while party_search looks up customers
  // under the company code alone.
  perSeller.Search = [this](std::string& k, bool& f, int m) {
    rs::register_request(perSeller, "seller", "sell_pkey", "sell_alia",
                         Session().CompanyCode + Session().SiteCode, k, f, m);
  };
  // The end date has no meaning without a start, so it is enabled only while the start holds a
  // value.
  dtpNF_Emissao_Inicio.Change = [this] {
    dtpNF_Emissao_Fim.SetEnabled(dtpNF_Emissao_Inicio.Value().has_value());
  };
}

void frmAccount_Report_Toreceive::lay_out_own(ui::Placement& form) {
  form.row().field(fraSeller).field(fraEmissao_NF).done();
  form.row().field(fraSerie).field(GroupBox1).done();
  ui::Placement(fraSeller).field(perSeller);
  ui::Placement(fraEmissao_NF).row().field(dtpNF_Emissao_Inicio).field("a", dtpNF_Emissao_Fim);
  ui::Placement(fraSerie).wide(lvwFiscalSeries);
  ui::Placement(GroupBox1).field(txtNossoPedido);
}

void frmAccount_Report_Toreceive::Form_Load() {
  TitleReportForm::Form_Load();
  // Both dates start at today, so a report that offers the invoice date is limited to today's
  // invoices until the user changes or clears the start.
  dtpNF_Emissao_Inicio.SetValue(vb::Date());
  dtpNF_Emissao_Fim.SetValue(vb::Date());
  mod_General_Trevandolio::FillSeriesCombo(lvwFiscalSeries);
}

// The flags in each row decide which filters the user can reach for that report, so a new report
// needs the group whose tables it really contains. The list is built once and returned by
// reference.
const std::vector<TemplateRow>& frmAccount_Report_Toreceive::templates() const {
  static const std::vector<TemplateRow> rows = {
      {"Finance_Account_ToReceive_DateA.rpt", kBasic},
      {"Finance_Account_ToReceive_DateS.rpt", kBasic},
      {"Finance_Account_ToReceive_DateS_M2.rpt", kBasic},
      {"Finance_Account_ToReceive_CustS.rpt", kBasic},
      {"Finance_Account_ToReceive_Cust_Cart.rpt", kSeller},
      {"Finance_Account_ToReceive_CustS_CompVencto.rpt", kBasic},
      {"Finance_Account_ToReceive_SellerS.rpt",
       kSellerSeries,
       {{"VENCIMENTO", "{account_to_receive.tore_due__date}"},
        {"CLIENTE", "{Customer.cust_desc}"},
        {"DOCUMENTO", "{Account_ToReceive.tore_docu_numb}"},
        {"VALOR DE EMISSÃO", "{Account_ToReceive.tore_valu}"}},
       6},
      {"Finance_Account_ToReceive_Seller_CustS.rpt", kSellerSeries},
      {"Finance_Account_ToReceive_Serie_DateS.rpt", kSeries},
      {"Finance_Account_ToReceive_Serie_PaymTypeS.rpt", kSeries},
      {"Finance_Account_ToReceive_MonthA.rpt", kBasic},
      {"Finance_Account_ToReceive_MonthS.rpt", kBasic},
      {"Finance_Account_ToReceive_Synt.rpt", kBasic},
      {"Finance_Account_ToReceive_Synt_Model2.rpt", kSeries},
      {"Finance_Account_Retroative.rpt", kBasic},
      {"Finance_Account_ToReceive_CashFlowS.rpt", kBasic},
      {"Finance_Account_ToReceive_PaymentTypeS.rpt", kBasic},
      {"Finance_Account_ToReceive_CustS_Ext.rpt", kBasic},
      {"Finance_Bank_Account_Moviment_Tore.rpt", kBank},
      {"Finance_Bank_Account_Moviment_Tore_Seller1.rpt", kBankSeller},
      {"Finance_Bank_Account_Moviment_Tore_Seller2.rpt", kBankSeller},
      {"Finance_Bank_Account_Tore_Sint.rpt", kBankSituation},
      {"Finance_Simple_Tore_Sint.rpt", kBasic},
      {"Finance_Account_ToReceive_Simp.rpt", kBasic},
      {"Finance_Credit_Card_Resume_Anal.rpt", kBasic}};
  return rows;
}

// Only warns the user; it changes no filter and switches no group.
void frmAccount_Report_Toreceive::unknown_template() {
  ui::MsgBox("Atenção, relatório sem filtros definidos.", ui::vbOKOnly | ui::vbExclamation,
             core::kAppTitle);
}

void frmAccount_Report_Toreceive::party_search(std::string& key, bool& found, int mode) {
  rs::register_request(perParty, "customer", "cust_pkey", "cust_desc", Session().CompanyCode, key,
                       found, mode, "cust_code");
}

// Works in three steps: enable everything, empty the groups the report does not offer, then set
// the final enabled state. The emptying matters as much as the disabling, because a choice left
// from an earlier report would otherwise still be there. Going from kSellerSeries to kBasic
// removes the chosen sellers, unticks every series and empties the start date.
void frmAccount_Report_Toreceive::switch_own_groups(const FilterGroups& g) {
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &fraSeller, &perSeller, &fraSerie, &lvwFiscalSeries, &fraEmissao_NF,
           &dtpNF_Emissao_Inicio, &dtpNF_Emissao_Fim})
    c->SetEnabled(true);
  if (!g.seller) perSeller.RemoveAll();
  // List items count from 1, so the loop runs up to and including ItemCount.
  if (!g.series)
    for (int i = 1; i <= lvwFiscalSeries.ItemCount(); ++i)
      lvwFiscalSeries.Item(i).SetChecked(false);
  if (!g.invoice_date) dtpNF_Emissao_Inicio.SetValue(std::nullopt);
  fraSeller.SetEnabled(g.seller);
  perSeller.SetEnabled(g.seller);
  fraSerie.SetEnabled(g.series);
  lvwFiscalSeries.SetEnabled(g.series);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&fraEmissao_NF, &dtpNF_Emissao_Inicio,
                                                            &dtpNF_Emissao_Fim})
    c->SetEnabled(g.invoice_date);
}

void frmAccount_Report_Toreceive::add_before_period(rs::SelectionBuilder& b) {
  // The seller list is read without checking whether its frame is enabled; switch_own_groups has
  // to have emptied it for reports without a seller filter.
  b.any_of("{seller.sell_pkey}", "sell_pkey", rs::keys_of(perSeller));
  // The invoice period needs both an enabled frame and a start date. clear_own can put a date back
  // while the frame is off, and this test keeps it out of the selection.
  if (fraEmissao_NF.Enabled())
    if (const std::optional<vb::DateTime> start = dtpNF_Emissao_Inicio.Value())
      b.period("{fiscal_document_out.fiou_date}", "fiou_date", *start, dtpNF_Emissao_Fim.Date());
}

void frmAccount_Report_Toreceive::add_after_situation(rs::SelectionBuilder& b) {
  // The order number belongs to no filter group, so it applies to any report when filled. It
  // matches anywhere in the number: typing 123 gives the pattern *123*, which also finds 51234.
  const std::string order = vb::Trim(txtNossoPedido.Text());
  if (!order.empty())
    b.formula_only("{sell_order.vivi_docu_numb} LIKE " + rs::quoted("*" + order + "*"));
  if (!fraSerie.Enabled()) return;
  // The condition uses each ticked item's tag, not the text the list shows.
  std::vector<std::string> series;
  for (int i = 1; i <= lvwFiscalSeries.ItemCount(); ++i)
    if (lvwFiscalSeries.Item(i).Checked())
      series.push_back(lvwFiscalSeries.Item(i).Tag().text_or_empty());
  b.any_of("{fiscal_document_out.fiou_seri}", "fiou_seri", series);
}

// Resets to today rather than to empty, so the invoice date condition is active again wherever its
// frame is enabled.
void frmAccount_Report_Toreceive::clear_own() {
  dtpNF_Emissao_Inicio.SetValue(vb::Date());
  dtpNF_Emissao_Fim.SetValue(vb::Date());
}

// Finance_Account_Retroative.rpt is listed by the payables form too; this override is what makes
// the receivables builder run for this one.
void frmAccount_Report_Toreceive::build_retroactive(const vb::DateTime& from,
                                                    const vb::DateTime& to,
                                                    const vb::DateTime& position) {
  Marn_Generic::Build_Retroative_ToReceive(from, to, position);
}

}  // namespace finance::reports
