/*
 * Lets the user pick a voucher report, customers, item situation and issue period, and turns them
 * into the selection formula of a Crystal preview. The constructor lays out the controls and wires
 * their events to the handlers; Form_Load then fills the lists and sets the dates to the server's
 * day. Choosing a type resets the sort list and switches the filters through Habilitar_Filtros. On
 * print, cmdPrinter_Click reads the controls through Make_CrystalFormula, so the controls
 * themselves carry the state between the steps.
 */
#include "analytics/screens/report_selection/frmBuyer_Report.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "forms/screens/reports/report_selection.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace analytics::report_selection {

frmBuyer_Report::frmBuyer_Report() : ui::Form("frmBuyer_Report") {
  SetCaption("Relatórios de Vale");
  perCustomer.SetCodeWidth(6);
  perCustomer.SetZeroFill(true);
  dtpBegin.SetCheckBox(true);
  ui::Placement(fraEmissao).row().field(dtpBegin).field("até", dtpEnd);
  ui::Placement form(*this);
  form.field("Tipo de Relatório:", cboType);
  form.row().field("Ordenado por:", cboOrdem).field(optOrder_ASC).field(optOrder_DESC);
  form.field("Clientes", perCustomer);
  form.field("Situação", cboSituacao);
  form.wide(fraEmissao);
  form.buttons({cmdPrinter, cmdClear, cmdClose});
  cboType.Click = [this] { cboType_Click(); };
  cboOrdem.Click = [this] { cboOrdem_Click(); };
  dtpBegin.Change = [this] { dtpBegin_Change(); };
  cmdClear.Click = [this] { cmdClear_Click(); };
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  perCustomer.Search = [this](std::string& k, bool& f, int m) {
    customer_request(perCustomer, k, f, m, false);
  };
}

void frmBuyer_Report::Form_Load() {
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  Voq_Proc::CenterForm(*this);
  // The period starts as a single day, today by the server's clock and not the workstation's, with
  // the time cut off.
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  dtpBegin.SetValue(today);
  dtpEnd.SetValue(today);
  cboSituacao.Clear();
  for (const char* s : {"<TODOS>", "Total ou Parcialmente Pendentes",
                        "Total ou Parcialmente Faturados", "Total ou Parcialmente Cancelados"})
    cboSituacao.AddItem(s);
  cboSituacao.SetListIndex(0);
  cboType.Clear();
  cboType.AddItem(
      report_entry("Emitidos por Cliente e Vendedor - Analítico", "Seller_Buyer_Anal", 300));
  cboType.SetListIndex(0);
  cboOrdem_Click();
}

void frmBuyer_Report::cboType_Click() {
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  cboOrdem_Click();
  Habilitar_Filtros(true, true, true);
}

void frmBuyer_Report::Habilitar_Filtros(bool customer, bool situation, bool period) {
  // A filter that is switched off is emptied as well, because Make_CrystalFormula reads the values
  // without asking whether a control is enabled.
  if (!customer) perCustomer.RemoveAll();
  if (!situation) cboSituacao.SetListIndex(0);
  if (!period) dtpBegin.SetValue(std::nullopt);
  perCustomer.SetEnabled(customer);
  cboSituacao.SetEnabled(situation);
  dtpBegin.SetEnabled(period);
  // Must follow the SetEnabled call above, since it reads dtpBegin.Enabled() to decide on the end
  // date.
  dtpBegin_Change();
  if (Visible()) cboType.SetFocus();
}

void frmBuyer_Report::cboOrdem_Click() {
  sort_direction_follows(cboOrdem, optOrder_ASC, optOrder_DESC);
}

void frmBuyer_Report::dtpBegin_Change() {
  dtpEnd.SetEnabled(dtpBegin.Value().has_value() && dtpBegin.Enabled());
}

std::string frmBuyer_Report::Make_CrystalFormula() {
  SelectionBuilder b;
  // Without a begin date there is no period condition; without an end date the period is the begin
  // day alone.
  if (const auto start = dtpBegin.Value())
    b.period("{Buyer_Account.buac_regi_date}", "", *start, dtpEnd.Value().value_or(*start));
  b.any_of("{Buyer_Account.buac_cust_fkey}", "", keys_of(perCustomer));
  // The index follows the order in which Form_Load adds the entries, so both must change together;
  // entry 0 adds no condition. The cases overlap: an item of 10 with 3 cancelled and 4 billed
  // gives 7 < 10 and matches all three, while 4 cancelled and 6 billed gives 10 < 10 and is no
  // longer pending.
  switch (cboSituacao.ListIndex()) {
    case 1:
      b.formula_only(
          "({Buyer_Account_Iten.buai_qty_cancelado} + {Buyer_Account_Iten.buai_qty_fechado} <"
          " {Buyer_Account_Iten.buai_qty})");
      break;
    case 2:
      b.formula_only("{Buyer_Account_Iten.buai_qty_fechado} > 0");
      break;
    case 3:
      b.formula_only("{Buyer_Account_Iten.buai_qty_cancelado} > 0");
      break;
    default:
      break;
  }
  return b.formula();
}

void frmBuyer_Report::cmdClear_Click() {
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  dtpBegin.SetValue(today);
  dtpEnd.SetValue(today);
  // Called directly, so that the end date's state is right even if SetValue raises no Change.
  dtpBegin_Change();
  perCustomer.RemoveAll();
  cboSituacao.SetListIndex(0);
}

void frmBuyer_Report::cmdPrinter_Click() {
  if (!report_chosen(cboType)) return;
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  // The entry holds the report's base name behind its caption, so the extension is added here.
  prepare_preview(report, Caption(), entry_tail(cboType.List(cboType.ListIndex()), 80) + ".rpt");
  report.AddFormula("f_Periodo", period_formula(dtpBegin.Value(), dtpEnd.Value()));
  report.SelectionFormula(Make_CrystalFormula());
  report.ShowReport(false, false, false);
}

void frmBuyer_Report::cmdClose_Click() { Unload(); }

}  // namespace analytics::report_selection
