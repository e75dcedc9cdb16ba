/*
 * Builds the record selection for the chosen report model and previews the report through
 * Cls_Crystal. The model's file name, kept as the key of its cboType entry, steers the rest: it
 * names the .rpt, picks the table the selection filters and decides whether the statement's
 * formulas are sent. The first entry of cboSerie and of cboEstacao is taken as "no filter", so the
 * order in which Form_Load fills them matters.
 */
#include "sales/screens/counter_sale/cash_desk/frmCash_Report.h"

#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/cash_desk/cash_desk_store.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/screens/counter_sale/cash_desk/cash_amounts.h"

namespace sales::cash_desk {

namespace {

// The first entry is the default. A model added here with a file other than kSummaryModel is
// filtered on Invoice_Moviment_Day and is sent the "sub_extrato" formulas, so its report has to
// fit both.
const struct {
  const char* title;
  const char* file;
} kModels[] = {
    {"Movimento de Caixa Analítico", "Seller_Moviment_Day"},
    {"Movimento de Caixa Analítico com Extrato", "Seller_Moviment_Day_Mod2"},
    {"Movimento de Caixa Sintético com Extrato", "Seller_Moviment_Day_Mod3"},
    {"Movimento de Caixa Sintético por Vendedor com Extrato", "Seller_Moviment_Day_Mod4"},
    {"Movimento de Caixa Sintético por Vendedor - Resumo", frmCash_Report::kSummaryModel},
};

// Year, month and day go in as separate numbers, so the formula does not depend on a regional date
// format.
std::string formula_date(vb::DateTime d) { return "DATE(" + vb::Format(d, "yyyy,MM,dd") + ")"; }

}  // namespace

frmCash_Report::frmCash_Report() : ui::Form("frmCash_Report") {
  SetCaption("Relatórios de Caixa");
  for (ui::ComboBox* c : {&cboType, &cboOrdem, &cboSerie, &cboEstacao})
    c->SetStyle(ui::vbComboDropdownList);
  optOrder_ASC.SetValue(true);
  ui::Placement(*this)
      .field("Tipo de Relatório:", cboType)
      .row()
      .field("Ordenado por:", cboOrdem)
      .field(optOrder_ASC)
      .field(optOrder_DESC)
      .done()
      .row()
      .field("Período de:", dtpBegin)
      .field("até:", dtpEnd)
      .done()
      .field("Série Fiscal:", cboSerie)
      .field("Estação de Trabalho:", cboEstacao)
      .buttons({cmdPrinter, cmdClear, cmdClose});
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
  cmdClear.Click = [this] {
    dtpBegin.SetValue(vb::Date());
    dtpEnd.SetValue(vb::Date());
  };
  cmdClose.SetCancel(true);
  cmdClose.Click = [this] { Unload(); };
}

void frmCash_Report::Form_Load() {
  Voq_Proc::CenterForm(*this);
  dtpBegin.SetValue(vb::Date());
  dtpEnd.SetValue(vb::Date());
  cboType.Clear();
  for (const auto& m : kModels) ui::add_keyed(cboType, m.title, m.file);
  cboType.SetListIndex(0);
  mod_Shared::FillSeriesComboByBranch(cboSerie, true, {});
  cboSerie.SetListIndex(0);
  cboEstacao.Clear();
  // The empty key does not reach the selection, because index 0 skips the station condition.
  ui::add_keyed(cboEstacao, "<TODOS>", {});
  for (const CashStation& s : cash_stations()) ui::add_keyed(cboEstacao, s.text, s.key);
  cboEstacao.SetListIndex(0);
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
}

std::string frmCash_Report::model() const { return ui::selected_key(cboType); }

std::string frmCash_Report::Make_CrystalFormula() const {
  const vb::DateTime begin = dtpBegin.Value().value_or(vb::Date()).date_part();
  // The limit is the day after the last one, not included, so rows timed late on the last day are
  // kept: the 1st to the 31st runs up to, but not into, the next 1st. A blank date counts as
  // today.
  const vb::DateTime after = vb::DateAdd("d", 1, dtpEnd.Value().value_or(vb::Date()).date_part());
  std::string f;
  // The summary filters the outgoing documents themselves, by status and sale type; the series and
  // station choices do not affect it.
  if (vb::UCase(model()) == vb::UCase(kSummaryModel)) {
    f = "({Fiscal_Document_Out.fiou_date} >= " + formula_date(begin) +
        " AND {Fiscal_Document_Out.fiou_date} < " + formula_date(after) +
        ") AND {Fiscal_Document_Out.fiou_stat} = '4' AND {Moviment_Type.moty_venda} = True AND ";
  } else {
    f = "({Invoice_Moviment_Day.invd_data_regi} >= " + formula_date(begin) +
        " AND {Invoice_Moviment_Day.invd_data_regi} < " + formula_date(after) + ") AND ";
    // Rows without a series are kept whichever one is chosen. The series is the first character of
    // the entry's text, so the entries must begin with it.
    if (cboSerie.ListIndex() > 0)
      f += "(ISNULL({Invoice_Moviment_Day.invd_seri}) or {Invoice_Moviment_Day.invd_seri} = '" +
           formula_text(vb::Left(cboSerie.Text(), 1)) + "') AND ";
    if (cboEstacao.ListIndex() > 0)
      f += "({Invoice_Moviment_Day.invd_csac_fkey} = '" +
           formula_text(ui::selected_key(cboEstacao)) + "') AND ";
  }
  // The conditions end in "AND ", and its four characters are cut here. A new condition must end
  // the same way, or the cut would eat into it.
  return vb::Trim(f.substr(0, f.size() - 4));
}

std::string frmCash_Report::statement_account() const {
  if (cboEstacao.ListIndex() > 0) {
    const std::string key = ui::selected_key(cboEstacao);
    for (const CashStation& s : cash_stations())
      if (s.key == key) return s.account;
  }
  return cash_bank_account(Session().Computer);
}

void frmCash_Report::cmdPrinter_Click() {
  Marn_Generic::BeginWork("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename(model() + ".rpt");
  report.SelectionFormula(Make_CrystalFormula());
  if (vb::UCase(model()) != vb::UCase(kSummaryModel)) {
    const std::string account = statement_account();
    const vb::DateTime begin = dtpBegin.Value().value_or(vb::Date()).date_part();
    // The statement opens with the balance at the end of the day before: a period starting on the
    // 10th asks for the balance at 23:59:59 on the 9th. Without an account it opens at zero.
    const vb::Currency previous =
        account.empty()
            ? vb::Currency()
            : finance::Cls_FinanceMoviment().GetSaldo(
                  account, 3, vb::Format(vb::DateAdd("d", -1, begin), "yyyy-MM-dd") + " 23:59:59");
    // The quotes make it a text formula, so the report receives the amount already formatted and
    // not as a number.
    report.AddSubRpt_Formula("sub_extrato", "f_saldo_anterior",
                             "'" + currency_text(previous) + "'");
    report.AddSubRpt_Formula("sub_extrato", "f_bacc_fkey", "'" + formula_text(account) + "'");
    report.AddSubRpt_Formula("sub_extrato", "f_data_inicio",
                             "date(" + vb::Format(begin, "yyyy,MM,dd") + ")");
    // Here the end is the last day itself, unlike the day after it that Make_CrystalFormula uses
    // as its limit.
    report.AddSubRpt_Formula(
        "sub_extrato", "f_data_fim",
        "date(" + vb::Format(dtpEnd.Value().value_or(vb::Date()), "yyyy,MM,dd") + ")");
  }
  report.ShowReport(false, false, false);
  Marn_Generic::EndWork();
}

}  // namespace sales::cash_desk
