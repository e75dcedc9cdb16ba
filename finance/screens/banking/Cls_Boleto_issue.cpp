// The boleto issue: the choice of the collecting account, the banks' first issue and second
// copy, the preview of the bank's template and the PDF.
#include <filesystem>
#include <stdexcept>

#include "core/data/marn_generic_transaction.h"
#include "core/data/mod_general_trevandolio_sql.h"
#include "core/interop/Cls_Interop.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "finance/banking/Cls_Boleto.h"
#include "finance/banking/boleto_store.h"
#include "platform/reports/report.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::banking {

namespace {

// Issues a receivable's boleto and shows or exports it. GeraBoleto settles the collecting account
// and its bank code, then hands over to print_run, which computes numbers and bar code here, or to
// connector_run, which prints what the connector stored on the row. Either way a receivable
// without a boleto account gets a first issue and one that has it gets a second copy of the stored
// data. Both paths fill a Printed and call preview once their database work is done. The account
// and export folder are passed by reference, and the caller sees them change.
enum class Bank { Itau, BB, Bradesco, Santander, HSBC };

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// Wraps a value as a text literal for the selection and the report formulas, after SqlQuote has
// treated its content.
std::string quoted(const std::string& text) {
  return "'" + mod_General_Trevandolio::SqlQuote(text) + "'";
}

// A percentage parameter ("1", "1,5", "0.03") cut to two decimals; 0 when empty.
vb::Currency percentage(const std::string& text) {
  std::string t = vb::Trim(text);
  // A decimal comma becomes a point before parsing, so 1,5 and 1.5 mean the same.
  for (char& c : t)
    if (c == ',') c = '.';
  const std::optional<vb::Currency> c = vb::Currency::parse(t);
  // The raw value counts ten-thousandths, so dividing and multiplying by 100 drops the last two
  // decimals: 1,239 is raw 12390, becomes 12300 and yields 1.23. Text that does not parse counts
  // as zero.
  return c ? vb::Currency::from_raw(c->raw() / 100 * 100) : vb::Currency();
}

// Both raw values carry a factor of 10000, so one is divided out, and 100 turns the percentage
// into a fraction. For 150.00 at 1.5 percent, 1500000 * 15000 / 10000 / 100 is 22500, or 2.25.
// Multiplying first keeps the precision; the rest is cut, not rounded.
vb::Currency share(vb::Currency net, vb::Currency pct) {
  return vb::Currency::from_raw(net.raw() * pct.raw() / 10000 / 100);
}

std::string money_text(vb::Currency c) { return vb::Format(vb::Variant(c), "Currency"); }

// What a run prints, from the first issue or the second copy.
struct Printed {
  BoletoIssue data;
  std::string beneficiary;  // Santander
  std::string agreement;    // Banco do Brasil
  // Filled by build() for the banks computed here and by take_stored() for the connector banks.
  BoletoCode code;
};

// Picks the bank's own composer. An empty result means no valid boleto can be made from this data,
// and print_run then undoes the whole issue.
std::optional<BoletoCode> build(Bank bank, const BoletoSource& s, const Printed& p) {
  switch (bank) {
    case Bank::Itau:
      return Cls_Boleto::Itau(s, p.data.carteira, p.data.our_number);
    case Bank::BB:
      return Cls_Boleto::BB(s, p.data.carteira, p.agreement, p.data.our_number);
    case Bank::Bradesco:
      return Cls_Boleto::Bradesco(s, p.data.carteira, p.data.our_number);
    case Bank::Santander:
      return Cls_Boleto::Santander(s, p.data.carteira, p.data.our_number, p.beneficiary);
    case Bank::HSBC:
      return Cls_Boleto::HSBC(s, p.data.carteira, p.data.our_number, "");
  }
  return std::nullopt;
}

// The bank's boleto data of a first issue, its sequence taken inside the transaction.
void first_issue(Bank bank, BoletoStore& store, const BoletoTitle& t, const std::string& account,
                 Printed& p) {
  BoletoIssue& d = p.data;
  const auto param = [&](const char* key) { return store.parameter(account, key); };
  const std::string year2 = vb::Right(t.year, 2);
  switch (bank) {
    case Bank::Itau: {
      d.carteira = param("itau_400_NumeroCarteira");
      // The sequence is optional here; without one the number is made from the year and the
      // title's code.
      const auto n = store.take_sequence(account, "itau_400_SequencialNossoNum", false, false);
      // Both forms are eight digits when the code fits in six: sequence 1234 gives 00001234, while
      // year 2026 and code 1234 give 26001234.
      d.our_number =
          n ? Voq_Proc::ZeroFill(std::to_string(*n), 8) : year2 + Voq_Proc::ZeroFill(t.code, 6);
      const vb::Currency interest = percentage(param("itau_400_JurosPorDiaAtraso"));
      // The percentage decides whether the text appears; a zero or missing parameter leaves it
      // empty.
      if (interest > vb::Currency())
        d.mora =
            "APOS O VENCIMENTO COBRAR JUROS DE " + money_text(share(t.net, interest)) + " AO DIA";
      const vb::Currency fine = percentage(param("itau_400_Perc_Multa"));
      if (fine > vb::Currency())
        d.multa = "APOS O VENCIMENTO COBRAR MULTA DE " + money_text(share(t.net, fine));
      d.body = param("itau_400_Msg_Boleto_40_Pos");
      break;
    }
    case Bank::BB:
    case Bank::Bradesco: {
      // The two banks share the sequence, interest and fine steps and differ in parameter names
      // and in how the number is built.
      const bool bb = bank == Bank::BB;
      const long long n = *store.take_sequence(
          account, bb ? "bb_400_SequencialNossoNum" : "bdc_400_SequencialNossoNum", true, true);
      if (bb) {
        p.agreement = param("bb_400_NumConvenio");
        // The agreement leads the number and the sequence fills ten digits, so 42 adds 0000000042.
        d.our_number = p.agreement + Voq_Proc::ZeroFill(std::to_string(n), 10);
        d.carteira = param("bb_400_DisplayCarteira");
        d.body = param("bb_400_Obs");
      } else {
        // Mid counts from 1, so this takes the third and fourth characters: 1234567 gives 34.
        d.carteira = vb::Mid(param("bdc_400_idempresa"), 3, 2);
        const std::string number = Voq_Proc::ZeroFill(std::to_string(n), 11);
        // The check digit is computed over the carteira and the eleven digits together, but only
        // the digits and their check digit are kept as the number.
        d.our_number =
            number + Cls_Boleto::Modulo11_Base_7_Nosso_Numero_Bradesco(d.carteira + number);
        d.body = param("bdc_400_msgboleto");
      }
      // Unlike the first case, the amount itself is tested below, so a share cut down to zero
      // prints no interest text.
      const vb::Currency interest =
          share(t.net, percentage(param(bb ? "bb_400_JurosMora" : "bdc_400_PercDiasAtraso")));
      if (interest > vb::Currency())
        d.mora = "APOS O VENCIMENTO COBRAR MORA DE " + money_text(interest) + " AO DIA";
      const vb::Currency fine = share(
          t.net, percentage(param(bb ? "bb_400_PercentualMulta" : "bdc_400_PercentualMulta")));
      // This default stays unless there is a fine above zero and a due date to name in the text.
      d.multa = "DISPENSAR MULTA";
      if (fine > vb::Currency() && t.due)
        d.multa = "APOS " + vb::Format(vb::Variant(*t.due), "dd/mm/yyyy") + " MULTA DE " +
                  money_text(fine);
      break;
    }
    case Bank::Santander: {
      d.carteira = param("bnp_400_NumeroCarteira");
      const auto n = store.take_sequence(account, "bnp_400_SequencialNossoNum", false, false);
      // Both forms have seven digits: the sequence padded to seven, or the two-digit year with the
      // last five characters of the code, so 2026 and 001234 give 2601234.
      const std::string base = n ? Voq_Proc::ZeroFill(std::to_string(*n), 7)
                                 : year2 + Voq_Proc::ZeroFill(vb::Right(t.code, 5), 5);
      // The check digit is appended first and the zeros go in front afterwards, so it remains the
      // last of the thirteen digits.
      d.our_number = Voq_Proc::ZeroFill(base + Cls_Boleto::Modulo11_SANTANDER(base), 13);
      // The interest text comes ready-made from the account's parameters, and no fine text is set
      // for this bank.
      d.mora = vb::UCase(param("bnp_400_Msg_Boleto_Juros"));
      d.body = param("bnp_400_Msg_Boleto_Local");
      break;
    }
    case Bank::HSBC: {
      d.carteira = "1";
      const long long n = *store.take_sequence(account, "hsbc_400_SequencialNossoNum", true, true);
      // The check digit covers the range code and the five-digit sequence. No interest or fine
      // text is set here, which is why print_run turns those formulas off for this bank.
      const std::string prefix =
          param("hsbc_400_CodigoRange") + Voq_Proc::ZeroFill(std::to_string(n), 5);
      d.our_number = prefix + Cls_Boleto::Modulo11_Base_7_Nosso_Numero_HSBC(prefix);
      d.body = param("hsbc_400_Msg_Boleto_Local");
      break;
    }
  }
}

const char* template_of(Bank bank) {
  switch (bank) {
    case Bank::Itau:
      return "boletoitau.rpt";
    case Bank::BB:
      return "boletobb.rpt";
    case Bank::Bradesco:
      return "boletobradesco.rpt";
    // Santander and HSBC share this template.
    default:
      return "boletosantander.rpt";
  }
}

// How a bank's boleto is shown: its template, whether the interest and fine texts and the
// our-number's check digit go to it as formulas of their own, whether only the PDF is wanted.
struct Shape {
  const char* template_name;
  bool texts = true;
  bool check_digit = false;
  // Takes effect only when an export folder is given; without one the preview is shown as usual.
  bool pdf_only = false;
};

// Runs after the issue has been stored, so a failure to write the PDF does not undo the boleto.
void preview(const Shape& shape, const std::string& tore_pkey, const Printed& p,
             std::string& export_folder) {
  BoletoStore store(Session().Connection());
  Cls_Crystal report;
  report.WindowTitle("BOLETO BANCÁRIO - PREVIEW");
  report.WindowState(2);
  report.EMail(store.collection_email(tore_pkey));
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename(shape.template_name);
  // Both keys are needed: one limits the report to this receivable, the other to the account it is
  // collected through.
  report.SelectionFormula("{Account_ToReceive.tore_pkey}=" + quoted(tore_pkey) +
                          " AND {Bank_Account.bacc_pkey} = " + quoted(p.data.account));
  report.AddFormula("f_carteira", quoted(p.data.carteira));
  report.AddFormula("f_codigo_barras", quoted(p.code.bar_code));
  report.AddFormula("f_corpo_boleto", quoted(p.data.body));
  // These formulas are skipped for a template that does not take them.
  if (shape.texts) {
    report.AddFormula("f_msg_mora", quoted(p.data.mora));
    report.AddFormula("f_msg_multa", quoted(p.data.multa));
  }
  report.AddFormula("f_nosso_numero", quoted(p.data.our_number));
  if (shape.check_digit) report.AddFormula("f_nosso_numero_DAC", quoted(p.code.our_number_digit));
  report.AddFormula("f_IPTE", quoted(p.code.line));
  const std::shared_ptr<reports::Report> shown =
      report.ShowReport(false, shape.pdf_only && !export_folder.empty(), false);
  if (export_folder.empty()) return;
  // Completes the folder in the caller's own string, so later calls receive it with the separator.
  if (export_folder.back() != '/' && export_folder.back() != '\\') export_folder += "/";
  if (!shown) return;
  const std::filesystem::path file =
      std::filesystem::path(export_folder) / ("Boleto_" + tore_pkey + ".pdf");
  // The boleto is already issued at this point, so an exception becomes a warning and the run
  // still counts as done.
  try {
    std::error_code ec;
    // The error code overload does not throw when there is no earlier PDF or it cannot be removed.
    std::filesystem::remove(file, ec);
    shown->Export(reports::kExportPdf, file);
  } catch (const std::exception& e) {
    warn("O boleto foi emitido, mas o arquivo PDF não pôde ser gravado em " + file.string() +
         ".\n\n" + e.what());
  }
}

bool print_run(Bank bank, const std::string& tore_pkey, std::string& bacc_pkey,
               std::string& export_folder) {
  db::Connection& conn = Session().Connection();
  BoletoStore store(conn);
  Printed p;
  {
    // The sequence number, the stored issue and the building of the code stand or fall together in
    // this transaction.
    Marn_Generic::TransactionScope tx("Cls_Boleto.Imprimir_Boleto()");
    const std::optional<BoletoTitle> t = store.title(tore_pkey, true);
    // A collection flag without a value lets the title through; only an explicit false refuses it.
    if (!t || !t->has_payment_type || (t->collection && !*t->collection)) return false;
    // An empty boleto account marks a title that has not been issued yet.
    if (t->boleto_account.empty()) {
      p.data.account = vb::Trim(bacc_pkey);
      p.data.bank_key = store.bank_key(p.data.account);
      first_issue(bank, store, *t, p.data.account, p);
      store.issue(tore_pkey, p.data);
    } else {
      // The values follow the declaration order of BoletoIssue, so a field added or moved there
      // has to be matched here.
      p.data = {t->boleto_account, {}, t->carteira, t->our_number, t->body, t->mora, t->multa};
      // The agreement is not among the values taken from the title, so a second copy reads it from
      // the account's parameters again.
      if (bank == Bank::BB) p.agreement = store.parameter(p.data.account, "bb_400_NumConvenio");
      store.second_copy(tore_pkey);
    }
    if (bank == Bank::Santander)
      p.beneficiary = store.parameter(p.data.account, "bnp_400_CodigoCedente");
    // Reads through the same connection, so it sees what issue() has just written though nothing
    // is committed yet.
    const std::optional<BoletoSource> source = Cls_Boleto::Source(conn, tore_pkey, p.data.account);
    const std::optional<BoletoCode> code = source ? build(bank, *source, p) : std::nullopt;
    if (!code) {
      // Rolled back before the message, so the transaction is not held open while the user reads
      // it, and the sequence number taken above is given back.
      tx.rollback();
      warn(
          "O boleto não foi gerado: o título precisa de valor líquido maior que zero e de "
          "vencimento entre 03/07/2000 e 13/10/2049, e a conta corrente, de agência, número e "
          "parâmetros de cobrança válidos para o banco. Nenhum número foi utilizado.");
      return false;
    }
    p.code = *code;
    tx.commit();
  }
  // Reports the account really used, which for a second copy is the stored one and not the one
  // passed in.
  bacc_pkey = p.data.account;
  Shape shape{template_of(bank)};
  shape.texts = bank != Bank::HSBC;
  shape.check_digit = bank == Bank::Itau;
  // One particular database wants only the PDF from this bank.
  shape.pdf_only = bank == Bank::Santander && vb::UCase(Session().Database) == "WEXPOL";
  preview(shape, tore_pkey, p, export_folder);
  return true;
}

// The banks whose boletos the connector companion program issues: it is asked with the
// receivable's key once the receivable names its collecting account, and stores the boleto on
// the receivable's row; this program prints what it stored.
struct ConnectorBank {
  const char* code;
  const char* subject;
  const char* template_name;
};
// A further connector bank needs a row here, a VOQ_CONNECTOR_BOLETO line, and its code in both the
// bank list and the dispatch of GeraBoleto.
constexpr ConnectorBank kConnectorBanks[] = {
    {"756", "SICOOB_BOLETO", "boletosicoob.rpt"}, {"748", "SICREDI_BOLETO", "boletosicredi.rpt"},
    {"637", "SOFISA_BOLETO", "boletosofisa.rpt"}, {"707", "DAYCOVAL_BOLETO", "boletodaycoval.rpt"},
    {"104", "CAIXA_BOLETO", "boletocaixa.rpt"},
};

// Throws for a code outside the table, so a mistyped code shows up at the first call and not when
// building.
const ConnectorBank& connector_bank(std::string_view code) {
  for (const ConnectorBank& b : kConnectorBanks)
    if (code == b.code) return b;
  throw std::invalid_argument("not a connector bank");
}

void take_stored(const BoletoTitle& t, Printed& p) {
  p.data.carteira = t.carteira;
  p.data.body = t.body;
  p.data.mora = t.mora;
  p.data.multa = t.multa;
  // The our-number ends in its check digit.
  const std::string& number = t.our_number;
  // Stored 1234567 splits into 123456 and the digit 7. The empty test matters because size() - 1
  // would wrap around on an empty string.
  p.data.our_number = number.empty() ? "" : number.substr(0, number.size() - 1);
  p.code.our_number_digit = number.empty() ? "" : number.substr(number.size() - 1);
  p.code.bar_code = t.bar_code;
  p.code.line = t.line;
}

bool connector_run(const ConnectorBank& bank, const std::string& tore_pkey, std::string& bacc_pkey,
                   std::string& export_folder) {
  BoletoStore store(Session().Connection());
  const std::optional<BoletoTitle> t = store.title(tore_pkey);
  if (!t || !t->has_payment_type || (t->collection && !*t->collection)) return false;
  Printed p;
  const std::string account = vb::Trim(bacc_pkey);
  // The title was read earlier without a transaction, so mark_issued has the last word: when it
  // fails, the run falls through to the second copy.
  if (t->boleto_account.empty() && store.mark_issued(tore_pkey, account, store.bank_key(account))) {
    p.data.account = account;
    // The mark is committed before the connector starts: it reads the account from the row.
    if (Cls_Boleto::Solicitar_Boleto(bank.subject, tore_pkey)) {
      // Read again because the connector writes its results to the row, which the copy in t
      // predates.
      if (const std::optional<BoletoTitle> issued = store.title(tore_pkey)) take_stored(*issued, p);
    } else {
      // Takes the mark back, so a later run treats the title as not yet issued.
      store.unmark_issued(tore_pkey);
    }
  } else {
    // Issued before, or by another workstation meanwhile: a second copy of what is stored.
    const std::optional<BoletoTitle> stored =
        t->boleto_account.empty() ? store.title(tore_pkey) : t;
    if (!stored) return false;
    p.data.account = stored->boleto_account;
    take_stored(*stored, p);
    // Counted as a second copy only after the stored data was found.
    store.second_copy(tore_pkey);
  }
  bacc_pkey = p.data.account;
  // The check digit goes out as its own formula because take_stored has cut it off the number.
  preview(Shape{bank.template_name, true, true, false}, tore_pkey, p, export_folder);
  return true;
}

// The account the user picks among those configured in the branch.
std::string choose_account(const std::vector<BoletoAccount>& accounts) {
  // Unloading first gives a fresh dialog, with no entries or choice left from an earlier use.
  Forms().unload<frmGeneric_Combo>();
  frmGeneric_Combo& dialog = Forms().get<frmGeneric_Combo>();
  dialog.SetCaption(" Conta Corrente vinculada à cobrança");
  dialog.panMessage.SetCaption(
      "Selecione a conta corrente vinculada à esta cobrança. Somente contas configuradas para "
      "emissão de boletos estarão disponíveis.");
  // Entries are added in the order of the vector, because the chosen list index is used directly
  // as an index into it.
  for (const BoletoAccount& a : accounts) dialog.cboGeneric.AddItem(a.bank_desc + " - " + a.code);
  dialog.ShowModal();
  // The choice is read before the unload destroys the dialog; a cancelled dialog counts as -1.
  const int chosen = dialog.Sucess() ? dialog.cboGeneric.ListIndex() : -1;
  Forms().unload<frmGeneric_Combo>();
  if (chosen < 0 || chosen >= static_cast<int>(accounts.size())) {
    warn(
        "O processo de cobrança foi cancelado e não haverá emissão de boletos. Para emiti-los "
        "novamente, detalhe cada um dos títulos desejados e acione a opção de impressão de "
        "boleto.");
    // With an empty key GeraBoleto finds no bank, prints nothing and returns false.
    return {};
  }
  return accounts[chosen].key;
}

}  // namespace

bool Cls_Boleto::Imprimir_Boleto_ITAU(const std::string& t, std::string& a, std::string& f) {
  return print_run(Bank::Itau, t, a, f);
}
bool Cls_Boleto::Imprimir_Boleto_BB(const std::string& t, std::string& a, std::string& f) {
  return print_run(Bank::BB, t, a, f);
}
bool Cls_Boleto::Imprimir_Boleto_BRADESCO(const std::string& t, std::string& a, std::string& f) {
  return print_run(Bank::Bradesco, t, a, f);
}
bool Cls_Boleto::Imprimir_Boleto_SANTANDER(const std::string& t, std::string& a, std::string& f) {
  return print_run(Bank::Santander, t, a, f);
}
bool Cls_Boleto::Imprimir_Boleto_HSBC(const std::string& t, std::string& a, std::string& f) {
  return print_run(Bank::HSBC, t, a, f);
}

// Sends the receivable's key to the connector under the bank's subject. The id and error strings
// are not looked at afterwards; callers see only success or failure.
bool Cls_Boleto::Solicitar_Boleto(const char* subject, const std::string& tore_pkey) {
  Cls_Interop interop;
  std::string id, error;
  return interop.Send_Message(Cls_Interop::kModuloConector, subject, id, "", tore_pkey, error, "",
                              true);
}

// Defines the print and the request member of one connector bank. NAME is pasted into both member
// names, so the class must declare them, and CODE must be in kConnectorBanks.
#define VOQ_CONNECTOR_BOLETO(NAME, CODE)                                                          \
  bool Cls_Boleto::Imprimir_Boleto_##NAME(const std::string& t, std::string& a, std::string& f) { \
    return connector_run(connector_bank(CODE), t, a, f);                                          \
  }                                                                                               \
  bool Cls_Boleto::Solicitar_Boleto_##NAME(const std::string& t) {                                \
    return Solicitar_Boleto(connector_bank(CODE).subject, t);                                     \
  }
VOQ_CONNECTOR_BOLETO(SICOOB, "756")
VOQ_CONNECTOR_BOLETO(SICREDI, "748")
VOQ_CONNECTOR_BOLETO(SOFISA, "637")
VOQ_CONNECTOR_BOLETO(DAYCOVAL, "707")
VOQ_CONNECTOR_BOLETO(CAIXA, "104")
#undef VOQ_CONNECTOR_BOLETO

bool Cls_Boleto::GeraBoleto(const std::string& tore_pkey, std::string& bacc_pkey,
                            std::string& export_folder) {
  static const char* const kBanks[] = {"033", "341", "001", "237", "756",
                                       "104", "748", "707", "637"};
  BoletoStore store(Session().Connection());
  const std::optional<BoletoTitle> t = store.title(tore_pkey);
  if (!t || !t->has_payment_type || (t->collection && !*t->collection)) return false;
  std::string bank;
  if (!t->boleto_account.empty()) {
    bacc_pkey = t->boleto_account;
    // A stored code outside the list leaves the bank empty, so nothing is dispatched.
    for (const char* b : kBanks)
      if (t->boleto_bank_code == b) bank = b;
  } else if (!vb::Trim(bacc_pkey).empty()) {
    // An account given by the caller is taken without asking the user.
    bank = store.bank_code(vb::Trim(bacc_pkey));
  } else {
    const std::vector<BoletoAccount> accounts = store.configured_accounts(t->site);
    // A single configured account is used silently, several bring up the dialog, and with none the
    // bank stays empty and the result is false.
    if (accounts.size() == 1) {
      bacc_pkey = accounts[0].key;
      bank = accounts[0].bank_code;
    } else if (accounts.size() > 1) {
      bacc_pkey = choose_account(accounts);
      if (!bacc_pkey.empty()) bank = store.bank_code(bacc_pkey);
    }
  }
  // Trimmed in the caller's string, so the print members and the caller work with the same key.
  bacc_pkey = vb::Trim(bacc_pkey);
  bool result = false;
  // A bank code without a branch here prints nothing and leaves the result false.
  if (bank == "033") {
    result = Imprimir_Boleto_SANTANDER(tore_pkey, bacc_pkey, export_folder);
  } else if (bank == "341") {
    result = Imprimir_Boleto_ITAU(tore_pkey, bacc_pkey, export_folder);
  } else if (bank == "001") {
    result = Imprimir_Boleto_BB(tore_pkey, bacc_pkey, export_folder);
  } else if (bank == "237") {
    result = Imprimir_Boleto_BRADESCO(tore_pkey, bacc_pkey, export_folder);
  } else if (bank == "756") {
    result = Imprimir_Boleto_SICOOB(tore_pkey, bacc_pkey, export_folder);
  } else if (bank == "748") {
    result = Imprimir_Boleto_SICREDI(tore_pkey, bacc_pkey, export_folder);
  } else if (bank == "637") {
    result = Imprimir_Boleto_SOFISA(tore_pkey, bacc_pkey, export_folder);
  } else if (bank == "707") {
    result = Imprimir_Boleto_DAYCOVAL(tore_pkey, bacc_pkey, export_folder);
  } else if (bank == "104") {
    result = Imprimir_Boleto_CAIXA(tore_pkey, bacc_pkey, export_folder);
  }
  // The key joins company and bank code, so company 01 and bank 341 give 01341. It depends only on
  // the bank being known, not on the result.
  if (!bank.empty()) store.set_bank(tore_pkey, Session().CompanyCode + bank);
  return result;
}

}  // namespace finance::banking
