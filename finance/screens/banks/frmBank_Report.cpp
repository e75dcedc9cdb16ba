/*
 * Turns the choices on the form into a selection formula and two named formulas for a report
 * template. Form_Load fills the lists, whose hidden keys carry the real values: an account key, or
 * a template name. prepare() reads the controls and configures the report object without showing
 * it, and cmdPrint_Click wraps that and the preview in the busy notice.
 */
#include "finance/screens/banks/frmBank_Report.h"

#include "core/data/marn_generic_work.h"
#include "core/data/voq_proc_sql.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "finance/banks/balance_transfer_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::banks {

namespace {

struct Kind {
  const char* caption;
  const char* file;
};
// The file name becomes the key of the entry in cboType; template_name() returns it and prepare()
// adds ".rpt". A new layout needs only a row here and its template.
constexpr Kind kKinds[] = {
    {"Extrato Bancario Simplificado", "Finance_Bank_Account_Moviment_Simple"},
    {"Extrato Bancario Simplificado (Com Cheques)", "Finance_Bank_Account_Moviment_Simple_Mod2"},
    {"Extrato Bancario Analitico", "Finance_Bank_Account_Moviment_Anal"},
    {"Extrato Bancario Sintético", "Finance_Bank_Account_Moviment_Synt"},
    {"Extrato Bancario Sintético com Conta Fluxo Caixa", "Finance_Bank_Account_Moviment_Synt_M2"},
};

// Writes a day as a date literal of the report's formula language: 5 March 2024 becomes
// Date(2024,03,05).
std::string date_call(const vb::DateTime& d) {
  return "Date(" + vb::Format(db::Value(d), "yyyy,mm,dd") + ")";
}

}  // namespace

frmBank_Report::frmBank_Report() : ui::Form("frmBank_Report") {
  SetCaption("Extrato Bancário");
  // The check box makes the end date optional: unticked, Value() is empty and prepare() sets no
  // upper limit.
  dtpFinal.SetCheckBox(true);
  cboType.Click = [this] { cboType_Click(); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  cmdClear.Click = [this] { cmdClear_Click(); };
  cmdClose.Click = [this] { Unload(); };
  dtpFinal.Click = [this] {
    if (!dtpFinal.Value())
      ui::MsgBox(
          "ATENÇÃO! Se você especificar uma data inicial muito antiga o extrato poderá demorar "
          "para ser exibido.",
          ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
  };
  ui::Placement form(*this);
  form.wide(fraTipo).wide(fraConta).row().field(fraNatureza).field(fraPeriodo);
  form.buttons({cmdPrint, cmdClear, cmdClose});
  ui::Placement(fraTipo)
      .field(cboType)
      .row()
      .field("Ordenado por:", cboOrdem)
      .field(optOrder_ASC)
      .field(optOrder_DESC);
  ui::Placement(fraConta).field(cboBank_Account);
  ui::Placement(fraNatureza).field(optConciliado).field(optNaoConciliado).field(optAmbos);
  ui::Placement(fraPeriodo).row().field(dtpInicio).field("a", dtpFinal);
  // Set once the options stand in their frames, each frame a group of its own.
  optOrder_ASC.SetValue(true);
  optConciliado.SetValue(true);
}

void frmBank_Report::Form_Load() {
  Voq_Proc::CenterForm(*this);
  cboBank_Account.Clear();
  // The empty key stands for all accounts: prepare() adds no account condition when it finds it.
  ui::add_keyed(cboBank_Account, "<TODAS AS CONTAS>", "");
  for (const TransferAccount& a : BalanceTransferStore().accounts()) {
    ui::add_keyed(cboBank_Account,
                  Voq_Proc::PadText(a.bank_code + " | " + a.bank_desc, 25, 1) + " | " +
                      Voq_Proc::PadText(a.code, 10, 1) + " | " + Voq_Proc::PadText(a.owner, 20, 1),
                  a.key);
  }
  cboBank_Account.SetListIndex(0);
  dtpInicio.SetValue(vb::DateAdd("d", -10, vb::Date()));
  dtpFinal.SetValue(vb::DateAdd("d", 10, vb::Date()));
  cboType.Clear();
  for (const Kind& k : kKinds) ui::add_keyed(cboType, k.caption, k.file);
  cboType.SetListIndex(0);
}

// Whatever the layout, the order list goes back to its single default entry, and the account and
// period fields are enabled.
void frmBank_Report::cboType_Click() {
  cboOrdem.Clear();
  cboOrdem.AddItem("<ORDENAÇÃO PADRÃO>");
  cboOrdem.SetListIndex(0);
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&cboBank_Account, &dtpInicio, &dtpFinal})
    c->SetEnabled(true);
  Voq_Proc::SafeSetFocus(&cboType);
}

std::string frmBank_Report::template_name() const { return ui::selected_key(cboType); }

void frmBank_Report::prepare(Cls_Crystal& report) const {
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename(template_name() + ".rpt");
  // Conditions are joined as text. The account part ends in "and" because the start date condition
  // always follows it; later parts therefore begin with "and".
  std::string selection;
  const std::string account = ui::selected_key(cboBank_Account);
  if (!account.empty())
    selection += " {Bank_Account.Bacc_Pkey}= '" + Voq_Proc::SqlText(account) + "' and";
  selection += " {Bank_Account_Moviment.Bamo_data_Refe}>= " + date_call(dtpInicio.Date()) + " ";
  const std::optional<vb::DateTime> end = dtpFinal.Value();
  // The limit is the start of the next day, exclusive, so movements with a time of day on the last
  // day still count: an end of 20 March gives < 21 March.
  if (end)
    selection += " and {Bank_Account_Moviment.Bamo_data_Refe} < " +
                 date_call(vb::DateAdd("d", 1, end->date_part()));
  // With optAmbos chosen neither condition is added, so both states are printed.
  if (optConciliado.Value()) selection += " and {Bank_Account_Moviment.Bamo_Conc}=1";
  if (optNaoConciliado.Value()) selection += " and {Bank_Account_Moviment.Bamo_Conc}=0";
  // The inner quotes make the value a text literal in the formula. Without an end date the text
  // stops after " a ".
  report.AddFormula("f_Periodo", "'" + vb::Format(db::Value(dtpInicio.Date()), "dd/mm/yyyy") +
                                     " a " +
                                     (end ? vb::Format(db::Value(*end), "dd/mm/yyyy") : "") + "'");
  // Tells the template which state was selected: '1' reconciled, '2' not reconciled, '3' both.
  report.AddFormula("TipoSaldo", optConciliado.Value()      ? "'1'"
                                 : optNaoConciliado.Value() ? "'2'"
                                                            : "'3'");
  report.SelectionFormula(selection);
}

void frmBank_Report::cmdPrint_Click() {
  Marn_Generic::BeginWork("Emitindo Relatório...");
  try {
    Cls_Crystal report;
    prepare(report);
    report.ShowReport(false, false, false);
  } catch (...) {
    // EndWork has to run on failure as well, or the busy notice would outlast the error; the
    // exception then goes on to the caller.
    Marn_Generic::EndWork();
    throw;
  }
  Marn_Generic::EndWork();
}

// Goes back to all accounts and ten days either side of today, but selects both states, whereas
// the form opens on reconciled ones. The layout chosen is kept.
void frmBank_Report::cmdClear_Click() {
  cboBank_Account.SetListIndex(0);
  optAmbos.SetValue(true);
  dtpInicio.SetValue(vb::DateAdd("d", -10, vb::Date()));
  dtpFinal.SetValue(vb::DateAdd("d", 10, vb::Date()));
}

}  // namespace finance::banks
