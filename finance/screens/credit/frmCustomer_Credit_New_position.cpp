// The credit-control window's limit tab: the limit history, the position against the limit in
// force, the open titles with their running credit, a new nominal limit and the credit
// analysis print.
#include <memory>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "finance/credit/credit_store.h"
#include "finance/screens/credit/frmCustomer_Credit_New.h"
#include "finance/screens/credit/frmCustomer_Credit_New_Limit.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace finance::credit {
namespace {

constexpr const char* kCreditReport = "Seller_Credit_Limit.rpt";

std::string currency(vb::Currency value) { return vb::Format(db::Value(value), "Currency"); }
std::string standard(vb::Currency value) { return vb::Format(db::Value(value), "Standard"); }

// The item keeps the amount itself as its value; the formatted text is only its caption.
ui::ReportRecordItem& money_item(ui::ReportRecord& r, vb::Currency value) {
  ui::ReportRecordItem& item = r.AddItem(vb::Variant(value));
  item.SetCaption(standard(value));
  return item;
}

ui::ReportRecordItem& date_item(ui::ReportRecord& r, const vb::DateTime& value) {
  ui::ReportRecordItem& item = r.AddItem(vb::Variant(value));
  item.SetCaption(vb::Format(db::Value(value), "dd/mm/yyyy"));
  return item;
}

// The number of the entry's last characters, trimmed: the file name or sort field kept out
// of view behind the blanks.
std::string entry_tail(const std::string& entry, int length) {
  return vb::Trim(vb::Right(entry, length));
}

}  // namespace

// Reloads the whole limit tab: it ends in Carregar_Posicao, which ends in Carregar_Titulos. The
// order matters, as the position is read back from the last row filled here and the titles start
// from the position's `current_`.
void frmCustomer_Credit_New::Carregar_Limites(const std::string& key) {
  ui::BusyPointer busy;
  tabPrincipal.SetTab(0);
  lvwLimites.ClearItems();
  const std::vector<LimitEntry> entries = limits(key);
  for (const LimitEntry& e : entries) {
    ui::ListItem& item =
        lvwLimites.AddItem(-1, "", vb::Format(db::Value(e.date), "dd/mm/yyyy hh:nn"));
    item.SetSubItems(1, e.memo);
    // Zero stands for no limit, here and in the methods below.
    item.SetSubItems(2, e.value > vb::Currency() ? currency(e.value) : "ILIMITADO");
    item.SetSubItems(3, e.user);
    // A plain two-decimal copy of the limit, which Carregar_Posicao parses; the displayed column
    // may hold "ILIMITADO" or a currency sign and cannot serve for that.
    item.SetSubItems(4, e.value.to_fixed(2));
  }
  if (!entries.empty()) {
    // The last entry is the limit in force.
    ui::ListItem& last = lvwLimites.Item(lvwLimites.ItemCount());
    last.SetBold(true);
    last.SetForeColor(ui::RGB(255, 0, 0));
  }
  Carregar_Posicao(key);
}

void frmCustomer_Credit_New::Carregar_Posicao(const std::string& key) {
  const Position p = position(key);
  nominal_ = current_ = vb::Currency();
  // Without any history both figures stay at zero, so the customer reads as unlimited even with
  // titles pending.
  if (lvwLimites.ItemCount() > 0) {
    nominal_ = *vb::Currency::parse(lvwLimites.Item(lvwLimites.ItemCount()).SubItems(4));
    // For example, a limit of 10,000.00 with 6,000.00 pending and 1,500.00 discounted leaves
    // 2,500.00. With a zero limit the result is zero or below whenever titles weigh on it, so its
    // sign means nothing until `limited` is known.
    current_ = nominal_ - p.pending - p.discounted;
  }
  const bool limited = nominal_ > vb::Currency();
  panNominal.SetCaption(limited ? currency(nominal_) : "ILIMITADO");
  panPendente.SetCaption(currency(p.pending));
  panDescontados.SetCaption(currency(p.discounted));
  // A positive credit is shown as an amount. At zero or below, `limited` decides: a limit used up
  // exactly already shows "BLOQUEADO", while a zero limit shows "ILIMITADO".
  panCredito.SetCaption(current_ > vb::Currency() ? currency(current_)
                        : limited                 ? "BLOQUEADO"
                                                  : "ILIMITADO");
  Carregar_Titulos(key);
}

void frmCustomer_Credit_New::Carregar_Titulos(const std::string& key) {
  rptTitulos.Records().DeleteAll();
  const bool limited = nominal_ > vb::Currency();
  // Starts from the credit left now and grows row by row in the order open_titles returns. From
  // 2,500.00, a title with 1,000.00 net and no discount pending shows 3,500.00, and a next one
  // with 500.00 net and 200.00 pending shows 4,200.00.
  vb::Currency running = current_;
  for (const OpenTitle& t : open_titles(key)) {
    // Items are added by position, so their order must match the column constants kEmissao to kKey
    // in the header; both branches of the credit column add exactly one item to keep the later
    // ones in place.
    ui::ReportRecord& r = rptTitulos.Records().Add();
    date_item(r, t.issued);
    r.AddItem(t.document);
    date_item(r, t.due);
    money_item(r, t.value);
    money_item(r, t.net);
    money_item(r, t.discount_pending);
    if (limited) {
      // The credit once this title and those listed before it are paid.
      running += t.net + t.discount_pending;
      money_item(r, running);
    } else {
      r.AddItem("N/A");
    }
    r.AddItem(t.overdue ? "Vencido" : "A Vencer");
    r.AddItem(t.portfolio);
    r.AddItem(t.key);
  }
  rptTitulos.Populate();
}

void frmCustomer_Credit_New::cmdAdicionar_Click() {
  if (!may_change()) return;
  // Only the specific-customer mode needs a selection; in the default mode customer_key() is empty
  // and the limit goes to the default rules.
  if (optEspecifico.Value() && perCustomer.Description().empty()) {
    Voq_Proc::ShowTaskDialog(nullptr, "Seleção Inválida",
                             "Você optou por configurar um cliente específico mas não "
                             "selecionou nenhum.",
                             "", core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconWarning, 0);
    return;
  }
  // Drops an instance left from an earlier use, so the dialog starts with empty fields and
  // `success_` false. Closing it without pressing a button then counts as a refusal.
  Forms().unload<frmCustomer_Credit_New_Limit>();
  frmCustomer_Credit_New_Limit& dialog = Forms().get<frmCustomer_Credit_New_Limit>();
  dialog.ShowModal();
  // The answers are copied out first because the unload below ends the life of `dialog`.
  const bool confirmed = dialog.Success();
  const double typed = dialog.txtValor.Value();
  const std::string memo = vb::Trim(dialog.txtMemo.Text());
  Forms().unload<frmCustomer_Credit_New_Limit>();
  if (!confirmed) return;
  // Further decimals are cut, as the limit is read back with two.
  const vb::Currency value =
      *vb::Currency::parse(Marn_Generic::SqlNumber(db::Value(vb::Currency::from_double(typed)), 2));
  if (value < vb::Currency()) return;  // the dialog takes no negative numbers
  // The test is made on the cut value, so a typed 0.004 has become 0.00 and asks for this
  // confirmation too.
  if (value == vb::Currency() &&
      Voq_Proc::ShowTaskDialog(nullptr, "Limite Irrestrito",
                               "Zerar o limite de crédito irá desabilitar a checagem e liberar "
                               "faturamentos irrestritos. Confirma esta condição?",
                               "", core::kAppTitle, Voq_Proc::kTaskDialogFooter,
                               Voq_Proc::kTaskYesNo, Voq_Proc::kTaskIconWarning,
                               0) != Voq_Proc::kTaskYes)
    return;
  // Kept until the entry is written, since the signing user's key is taken from this same object
  // after it validates.
  Cls_Security security;
  if (!security.ValidateUser(false)) return;
  {
    ui::BusyPointer busy;
    // The entry is signed by the user who confirmed it, who holds the level it asks.
    add_limit(customer_key(), value, memo, security.ValidateUserPkey());
  }
  // Reads the history again, so that the new entry becomes the row in force and the position and
  // running credits follow it.
  Carregar_Limites(customer_key());
}

void frmCustomer_Credit_New::cboType_Click() {
  // Empties the sort choices first, so a report without sort fields of its own does not keep those
  // of the report chosen before.
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {vb::Variant()});
  if (vb::UCase(entry_tail(cboType.Text(), 90)) != vb::UCase(kCreditReport)) return;
  // The values go in threes: the text shown, the report field to sort by, and a number that
  // cmdPrinter_Click reads back through ItemData and hands to AddSortField.
  mod_General_Trevandolio::FillSortCombo(
      cboOrdem,
      {vb::Variant("LIMITE NOMINAL"), vb::Variant("{report_credit_limit.rpcl_limite_nominal}"),
       vb::Variant(1), vb::Variant("TÍTULOS PENDENTES"),
       vb::Variant("{report_credit_limit.rpcl_titulos_pendentes}"), vb::Variant(1),
       vb::Variant("LIMITE ATUAL"), vb::Variant("{report_credit_limit.rpcl_limite_atual}"),
       vb::Variant(5)});
}

void frmCustomer_Credit_New::Analisar_Credito() {
  Marn_Generic::BusyWork busy("Realizando análise de crédito...");
  // Without a described customer the analysis gets an empty key instead of a code.
  const std::string key = perCustomer.Description().empty() ? std::string() : customer_key();
  analyse_credit(key, [&busy](int position, int count) {
    busy.message("Realizando análise de crédito... " + std::to_string(position) + "/" +
                 std::to_string(count));
  });
}

void frmCustomer_Credit_New::cmdPrinter_Click() {
  if (!may_change()) return;
  if (cboType.ListIndex() < 0) {
    ui::MsgBox("Especifique o Tipo de Relatório!", ui::vbOKOnly | ui::vbInformation,
               core::kAppTitle);
    return;
  }
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  const std::string file = entry_tail(cboType.Text(), 100);
  Cls_Crystal report;
  // The analysis has to run before the report opens, because the report prints the rows it leaves
  // under this computer's name. Quotes in that name are doubled so they cannot end the text inside
  // the formula.
  if (vb::UCase(file) == vb::UCase(kCreditReport)) {
    Analisar_Credito();
    // Puts back the printing message, which the analysis replaced with its own progress.
    busy.message("Imprimindo o Relatório ...");
    // Only this workstation's analysis.
    report.SelectionFormula("{report_credit_limit.rpcl_comp_name} = '" +
                            vb::Replace(Session().Computer, "'", "''") + "'");
  }
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(2);
  // The first entry of the combo adds no sort field, nor does a missing direction; the report then
  // keeps its own order.
  if (cboOrdem.ListIndex() > 0 && (optOrder_ASC.Value() || optOrder_DESC.Value()))
    report.AddSortField(entry_tail(cboOrdem.Text(), 100), optOrder_DESC.Value() ? 1 : 0,
                        static_cast<short>(cboOrdem.ItemData(cboOrdem.ListIndex())));
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename(file);
  report.ShowReport(false, false, false);
}

}  // namespace finance::credit
