/*
 * Fills and prints a payment receipt. The opener installed at the end of the code copies the
 * ticket's data into the form through its setters, shows it modally and unloads it when the user
 * closes it. Printing picks the report by nature, passes the form's values as report formulas and
 * builds a selection formula from conditions that each end in " AND ". The setters have to run
 * before printing, because the print reads the name, value and keys they stored.
 */
#include "finance/screens/dialogs/frmAccount_Ticket.h"

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/marn_generic_validators.h"
#include "finance/dialogs/ticket_store.h"
#include "finance/engine/payment_ticket.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace {

// A text as a literal of the report's formula language: in single quotes, quotes doubled.
std::string literal(const std::string& text) {
  // Without the doubling, a quote inside the text would end the literal early and break the
  // formula: D'OESTE becomes 'D''OESTE'.
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

// Tells whether the session's database is one of those whose reports are selected by title key.
// The comparison is exact, so new entries have to be in upper case.
bool customer_layout() {
  static constexpr const char* kDatabases[] = {"CORVESA", "BB",        "FORNAVIUM", "FORNAVIUM_BB",
                                               "QUIRNA",  "QUIRNA_BB", "DROSVANI",  "DROSVANI_BB",
                                               "FENWA",   "FENWA_BB",  "JQV",       "JQV_BB"};
  const std::string db = Session().DatabaseUpper();
  for (const char* d : kDatabases)
    if (db == d) return true;
  return false;
}

}  // namespace

frmAccount_Ticket::frmAccount_Ticket() : ui::Form("frmAccount_Ticket") {
  SetCaption("Recibo de Pagamento");
  txtObservacao.SetMaxLength(255);
  ui::Placement form(*this);
  form.field("Nome", panRazaoSocial)
      .field("Valor", panValor)
      .field("Por extenso", panExtenso)
      .field("Data", dtpData_Recibo)
      .field("Observação", txtObservacao)
      .field(chkVia)
      .buttons({cmdImprimir, cmdSair});
  cmdImprimir.Click = [this] { cmdImprimir_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };
}

void frmAccount_Ticket::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmAccount_Ticket::Data_Recibo(vb::DateTime d) { dtpData_Recibo.SetValue(d); }

void frmAccount_Ticket::Observacao(const std::string& o) { txtObservacao.SetText(vb::Trim(o)); }

void frmAccount_Ticket::RazaoSocial(const std::string& r) {
  razao_ = vb::Trim(r);
  panRazaoSocial.SetCaption(razao_);
}

// Stores the amount, its caption and its wording together. Printing uses the stored amount and
// wording, so both have to come from the same call to agree.
void frmAccount_Ticket::Valor(vb::Currency v) {
  valor_ = v;
  panValor.SetCaption(vb::Format(db::Value(v), "Currency"));
  extenso_ = Marn_Generic::NumberToWords(v.to_double(), 1, "Real", "Reais", "Centavo", "Centavos");
  panExtenso.SetCaption(extenso_);
}

void frmAccount_Ticket::cmdImprimir_Click() {
  // With the two-copies box unticked, the report is limited to the rows of Recibo_Aux whose Campo1
  // is '0'; ticked, that condition is left out.
  std::string selection = chkVia.Value() == 1 ? "" : "{Recibo_Aux.Campo1} = '0' AND ";
  if (!tore_.empty()) finance::dialogs::set_receipt_site(finance::dialogs::receivable_site(tore_));
  Cls_Crystal report;
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  if (natureza_ == 2) {
    report.Report_Filename("Recibo_ToReceive.rpt");
    report.AddFormula("f_Sacado", literal(razao_));
    // Only the first print takes a number. The flag then makes later prints from the same form
    // read the current number, so a reprint does not use up another one.
    if (!numbered_) {
      number_ = finance::dialogs::take_receipt_number();
      numbered_ = true;
    } else {
      number_ = finance::dialogs::current_receipt_number();
    }
    report.AddFormula("f_Num_Documento", literal(number_));
    if (customer_layout())
      selection += "{Account_ToReceive.tore_pkey} = " + literal(tore_) + " AND ";
  } else {
    report.Report_Filename("Recibo_ToPay.rpt");
    report.AddFormula("f_Sacado", literal(razao_));
    // A payable receipt is selected by its title in the listed databases and by the supplier in
    // the others, so the opener has to supply both keys.
    selection += customer_layout() ? "{Account_ToPay.topa_pkey} = " + literal(topa_) + " AND "
                                   : "{Distributor.dist_pkey} = " + literal(dist_) + " AND ";
  }
  // The value goes in as a bare number with two decimals; the other formulas are texts and need
  // literal().
  report.AddFormula("f_Valor", Marn_Generic::SqlNumber(db::Value(valor_), 2));
  report.AddFormula("f_Extenso", literal(extenso_));
  report.AddFormula("f_Observacao", literal(vb::Trim(txtObservacao.Text())));
  report.AddFormula("f_recibo_data",
                    literal(vb::Format(db::Value(dtpData_Recibo.Date()), "Long Date")));
  // Cuts the five characters of the last " AND ", since a formula may not end in an operator.
  // "{Recibo_Aux.Campo1} = '0' AND " loses its tail, while an empty selection fails the test and
  // stays empty.
  if (vb::UCase(vb::Right(selection, 5)) == " AND ")
    selection = vb::Left(selection, vb::Len(selection) - 5);
  last_selection_ = selection;
  report.SelectionFormula(selection);
  report.ShowReport(false, false, false);
  Marn_Generic::EndWork();
}

void frmAccount_Ticket::cmdSair_Click() { Unload(); }

namespace finance {

void install_payment_ticket() {
  ticket_opener() = [](const PaymentTicket& t) {
    frmAccount_Ticket& f = Forms().renew<frmAccount_Ticket>();
    // The supplier key is passed for nature 1 only, the case that prints the payable report.
    if (t.Natureza == 1) f.Dist_Pkey(t.Dist_Pkey);
    f.Natureza(t.Natureza);
    f.RazaoSocial(t.RazaoSocial);
    f.Data_Recibo(t.Data_Recibo);
    f.Valor(t.Valor);
    f.Observacao(t.Observacao);
    f.Topa_Pkey(t.Topa_Pkey);
    f.Tore_Pkey(t.Tore_Pkey);
    // The call returns when the form is closed, so every setter has to come before it and the
    // unload after it.
    f.ShowModal();
    Forms().unload<frmAccount_Ticket>();
  };
}

}  // namespace finance
