/*
 * Splits one total into several instalments and creates a payable or receivable title for each.
 * The rows come from a payment term, from an equal division or from manual additions; split does
 * the arithmetic for the first two and Totalizar_Parcelas shows what has been allotted and what is
 * pending. Saving goes through checks_pass, which demands that nothing is pending, then a
 * confirmation, then generate, which writes the run in a single transaction. The nature returned
 * by Natureza steers the look-ups, the checks and the kind of title created.
 */
#include "finance/screens/titles/dialogs/frmTitulo_Desdobrado.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/dialogs/renegotiation_store.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/screens/titles/dialogs/title_bags.h"
#include "finance/screens/titles/pre_expenses/party_lookups.h"
#include "finance/titles/dialogs/title_dialogs_store.h"
#include "finance/titles/title_store.h"
#include "forms/screens/search/Cls_Search_CashFlow.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace {

const std::string& company() { return Session().CompanyCode; }

// Brings a number in text form to a Currency of two decimals. Text that cannot be parsed counts as
// zero and raises no error, so callers that must tell the two apart test with IsNumeric first.
vb::Currency two(const std::string& text) {
  const auto v = vb::Currency::parse(Marn_Generic::SqlNumber(db::Value(text), 2));
  return v ? *v : vb::Currency();
}

std::string standard(vb::Currency v) { return vb::Format(db::Value(v), "Standard"); }
std::string currency(vb::Currency v) { return vb::Format(db::Value(v), "Currency"); }
std::string day_text(const vb::DateTime& d) { return vb::Format(db::Value(d), "dd/MM/yyyy"); }

vb::DateTime server_today() { return Marn_Generic::GetServerDate().date_part(); }

// Only whole days count, rounded down: 30.9 adds 30 days and -0.5 goes back one day. Working on
// the day number also handles month and year ends.
vb::DateTime days_after(const vb::DateTime& d, double days) {
  return vb::DateTime::from_day_number(d.day_number() + static_cast<long long>(std::floor(days)));
}

void warn(const std::string& message) {
  ui::MsgBox(message, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// A missing value comes back as an empty string. The look-up handlers below rely on that: an empty
// description means the code was not found.
std::string lookup(const char* field, const char* table, const char* key_field,
                   const std::string& key, const std::string& tail = {}) {
  return vb::Trim(Marn_Generic::LookupValue(field, table, key_field, key, tail).text_or_empty());
}

}  // namespace

frmTitulo_Desdobrado::frmTitulo_Desdobrado() : ui::Form("frmTitulo_Desdobrado") {
  SetCaption("Desdobramento de Títulos");
  perSacado_Cedente.SetCodeWidth(6);
  perBanco.SetCodeWidth(3);
  perBancoBaixa.SetCodeWidth(3);
  perFluxoCaixa.SetCodeWidth(4);
  perInstallmenting.SetCodeWidth(3);
  txtDesc.SetMaxLength(60);
  txtDocu_Numb.SetMaxLength(20);
  panTotal_Lancado.SetAlignment(ui::vbRightJustify);
  panTotal_Pendente.SetAlignment(ui::vbRightJustify);
  ui::Placement form(*this);
  form.row()
      .field(fraNatureza)
      .field("Filial Atual:", cboFilial)
      .done()
      .field(lblSacado_Cedente, perSacado_Cedente)
      .row()
      .field("Descrição:", txtDesc)
      .field("Documento:", txtDocu_Numb)
      .done()
      .field(chkParcelas)
      .row()
      .field("Cód. Emissão:", cboMofi_Emissao)
      .field("Data da Emissão:", dtpEmissao)
      .done()
      .row()
      .field("Banco Portador:", perBanco)
      .field("Banco de Baixa:", perBancoBaixa)
      .done()
      .row()
      .field("Fluxo de Caixa:", perFluxoCaixa)
      .field("Valor TOTAL:", txtValor)
      .done()
      .row()
      .field("Carteira:", cboPosition)
      .field("Tipo Pagamento:", cboPayment)
      .done()
      .row()
      .field("Centro de Custo:", cboAccount)
      .field(cmdAccount_Browse)
      .done()
      .field("Condição Pagamento:", perInstallmenting)
      .wide(fraParcelas)
      .buttons({cmdSalvar, cmdSair});
  ui::Placement(fraNatureza).row().field(optPagar).field(optReceber);
  ui::Placement(fraParcelas)
      .wide(rptParcelas)
      .row()
      .field("Total Lançado", panTotal_Lancado)
      .field("Total Pendente", panTotal_Pendente)
      .done()
      .buttons({cmdAdd, cmdRemover, cmdDividir});
  rptParcelas.SetAllowEdit(true);
  optPagar.Click = [this] { nature_changed(); };
  optReceber.Click = [this] { nature_changed(); };
  // A new total only renews the pending amount; the rows keep their values. To spread the new
  // total, the user loads the term or divides again, or edits the rows.
  txtValor.Change = [this] { Totalizar_Parcelas(); };
  // Handles both ways of choosing the party: a typed code and the search window. Without a chosen
  // nature it does nothing, because the nature decides whether the code belongs to a distributor
  // or a customer.
  perSacado_Cedente.Search = [this](std::string& key, bool& found, int mode) {
    const int nature = Natureza();
    if (nature == 0 || (mode != ui::kLookupSearch && mode != ui::kLookupCode)) return;
    if (mode == ui::kLookupCode) {
      // The typed code is padded to six digits before the key is built, so "123" is looked up as
      // the company code followed by "000123".
      perSacado_Cedente.SetCode(Voq_Proc::ZeroFill(perSacado_Cedente.Code(), 6));
      key = company() + perSacado_Cedente.Code();
      perSacado_Cedente.SetDescription(nature == 1
                                           ? lookup("dist_desc", "Distributor", "dist_pkey", key)
                                           : lookup("cust_alia", "Customer", "cust_pkey", key));
    } else if (nature == 1) {
      Cls_Search_Distributor search;
      if (!search.ShowSearch() || search.DistributorKey().empty()) return;
      key = search.DistributorKey();
      perSacado_Cedente.SetCode(lookup("dist_code", "Distributor", "dist_pkey", key));
      perSacado_Cedente.SetDescription(lookup("dist_desc", "Distributor", "dist_pkey", key));
    } else {
      Cls_Search_Customer search;
      if (!search.ShowSearch(false) || search.CustomerKey().empty()) return;
      key = search.CustomerKey();
      // Mid counts from 1, so this drops the first two characters, the company prefix: "01000123"
      // gives "000123". generate puts the company code back in front.
      perSacado_Cedente.SetCode(vb::Mid(key, 3));
      perSacado_Cedente.SetDescription(lookup("cust_alia", "Customer", "cust_pkey", key));
    }
    // The description is the proof that the party exists; checks_pass tests the same field before
    // saving.
    found = !perSacado_Cedente.Description().empty();
  };
  for (ui::CodeDescription* bank : {&perBanco, &perBancoBaixa}) {
    // The pointer is captured by value because the loop variable is gone when the handler runs;
    // what it points to is a member of the form.
    bank->Search = [bank](std::string& key, bool& found, int mode) {
      finance::pre_expenses::bank_lookup(*bank, key, found, mode);
    };
  }
  perFluxoCaixa.Search = [this](std::string& key, bool& found, int mode) {
    const int nature = Natureza();
    if (mode == ui::kLookupSearch) {
      Cls_Search_CashFlow search;
      if (!search.ShowSearch(nature) || search.Cafl_Pkey().empty()) return;
      key = search.Cafl_Pkey();
      perFluxoCaixa.SetCode(lookup("cafl_code", "Cash_Flow", "cafl_pkey", key));
      perFluxoCaixa.SetDescription(lookup("cafl_desc", "Cash_Flow", "cafl_pkey", key));
    } else if (nature != 0) {
      perFluxoCaixa.SetCode(Voq_Proc::ZeroFill(perFluxoCaixa.Code(), 4));
      // The key consists of company, the session's site and the four-digit code. generate builds
      // the same key again, so the two must change together.
      key = company() + Session().SiteCode + perFluxoCaixa.Code();
      // Payables accept only accounts marked 'D' and receivables only those marked 'I'. A code of
      // the other kind yields no description and so counts as not found.
      perFluxoCaixa.SetDescription(
          lookup("cafl_desc", "Cash_Flow", "cafl_pkey", key,
                 nature == 1 ? "AND cafl_natu = 'D'" : "AND cafl_natu = 'I'"));
    }
    found = !perFluxoCaixa.Description().empty();
  };
  perInstallmenting.Search = [this](std::string& key, bool& found, int mode) {
    if (mode == ui::kLookupSearch) {
      Cls_Search_Generic search;
      search.Table = "installmenting";
      search.SearchField = "tall_desc";
      search.ReturnField = "tall_pkey";
      search.ShowSearch("", false);
      if (search.GenericPkey().empty()) return;
      key = search.GenericPkey();
      perInstallmenting.SetCode(lookup("tall_code", "Installmenting", "tall_pkey", key));
    } else {
      // Unlike the party and cash-flow codes, the term code is not padded; it must be typed as it
      // is stored.
      key = company() + perInstallmenting.Code();
    }
    perInstallmenting.SetDescription(lookup("tall_desc", "Installmenting", "tall_pkey", key));
    found = !perInstallmenting.Description().empty();
    // Finding a term fills the grid at once, splitting the total entered at that moment; rows
    // already there are replaced.
    if (found) Carregar_Parcelas(key);
  };
  // A new code empties the grid; the notification of the look-up that loaded it does not.
  perInstallmenting.Change = [this] {
    // Carregar_Parcelas records the code it loaded. While the field still holds that code, a
    // change notification must leave the fresh rows alone.
    if (perInstallmenting.Code() == loaded_term_code_) return;
    loaded_term_code_.clear();
    Format_Grid();
  };
  rptParcelas.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                     ui::ReportRecordItem&, vb::Variant& value,
                                     bool& cancel) { cell_changing(row, column, value, cancel); };
  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdDividir.Click = [this] { cmdDividir_Click(); };
  cmdAccount_Browse.Click = [this] { cmdAccount_Browse_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdSair.Click = [this] { Unload(); };
}

void frmTitulo_Desdobrado::Form_Load() {
  mod_Shared::FillBranchCombo(cboFilial, false);
  Voq_Proc::CenterForm(*this);
  dtpEmissao.SetValue(server_today());
  Format_Grid();
  Totalizar_Parcelas();
  for (const finance::titles::ListEntry& c : finance::titles::issue_codes())
    ui::add_keyed(cboMofi_Emissao, c.text, c.key);
  if (cboMofi_Emissao.ListCount() > 0) cboMofi_Emissao.SetListIndex(0);
  // The blank first entry means no choice. generate relies on it: index 0 gives an empty key, and
  // only higher indexes are read as a code. The payment types below work the same way.
  cboPosition.AddItem("");
  for (const std::string& p : finance::dialogs::position_entries()) cboPosition.AddItem(p);
  cboPosition.SetListIndex(0);
  cboPayment.AddItem("");
  for (const std::string& p : finance::dialogs::payment_type_entries()) cboPayment.AddItem(p);
  cboPayment.SetListIndex(0);
  // The default cost centre lets a payable pass the cost-centre check without opening the
  // allocation dialog. Without a default the list stays empty and the user has to fill it.
  const std::string line = finance::titles::default_cost_centre_line();
  if (!line.empty()) {
    cboAccount.AddItem(line);
    cboAccount.SetListIndex(0);
  }
  optPagar.SetValue(true);
}

// Gives 1 for payables, 2 for receivables and 0 when neither option is set; callers treat 0 as
// nothing chosen.
int frmTitulo_Desdobrado::Natureza() const {
  return optPagar.Value() ? 1 : optReceber.Value() ? 2 : 0;
}

void frmTitulo_Desdobrado::nature_changed() {
  const bool payables = Natureza() == 1;
  lblSacado_Cedente.SetCaption(payables ? "Identificação do Cedente:" : "Identificação do Sacado:");
  // Cost centres apply to payables only, which is also the only nature for which checks_pass
  // requires one.
  cboAccount.SetEnabled(payables);
  cmdAccount_Browse.SetEnabled(payables);
  // Cash-flow accounts belong to one nature, so an account chosen for the other one must not
  // survive the switch.
  perFluxoCaixa.ClearField();
}

// Removes the rows as well as the columns, so whatever the user typed is lost; call it only where
// a new set of rows is to begin.
void frmTitulo_Desdobrado::Format_Grid() {
  rptParcelas.Records().DeleteAll();
  rptParcelas.Columns().DeleteAll();
  rptParcelas.Columns().Add(kDays, "Nº de Dias", 62);
  rptParcelas.Columns().Add(kDue, "Vencimento", 73);
  rptParcelas.Columns().Add(kValue, "Valor", 81).SetAlignment(ui::vbRightJustify);
  rptParcelas.Populate();
}

// Items go in by position, in the order of kDays, kDue and kValue, which the rest of the form uses
// as indexes. The grid is neither repopulated nor totalled here; callers do both once after their
// last row.
void frmTitulo_Desdobrado::add_row(double days, const vb::DateTime& due, vb::Currency value) {
  ui::ReportRecord& r = rptParcelas.Records().Add();
  r.AddItem(static_cast<long long>(std::floor(days)))
      .SetCaption(fmt::format("{}", std::floor(days)));
  r.AddItem(due).SetCaption(day_text(due));
  r.AddItem(value).SetCaption(currency(value));
}

// Sums the rows at two decimals in Currency, free of binary rounding. With a total of 100.00 and
// two rows of 33.33 it shows 66.66 allotted and 33.34 pending; rows above the total make the
// pending amount negative. checks_pass reads that amount back from the caption.
void frmTitulo_Desdobrado::Totalizar_Parcelas() {
  vb::Currency sum;
  for (int i = 0; i < rptParcelas.Records().Count(); ++i)
    sum += two(vb::Format(rptParcelas.Records().Record(i).Item(kValue).Value(), "0.0000"));
  const vb::Currency total = two(fmt::format("{:.4f}", txtValor.Value()));
  panTotal_Lancado.SetCaption(standard(sum));
  panTotal_Pendente.SetCaption(standard(total - sum));
}

// Appends one row for each entry in days, sharing the total among them. The list must not be
// empty, since its size is a divisor; both callers make sure of that.
void frmTitulo_Desdobrado::split(const std::vector<double>& days) {
  const vb::Currency total = two(fmt::format("{:.4f}", txtValor.Value()));
  const long long n = static_cast<long long>(days.size());
  // The division is done in whole cents so that the rows add up exactly. For 100.00 in three
  // parts, cents is 10000 and part is (20000 + 3) / 6 = 3333; the last row gets 10000 - 2 * 3333 =
  // 3334, that is 33.34.
  const long long cents = std::llround(total.to_double() * 100);
  // The part rounded half away from zero; the last row takes what is left.
  const long long part = cents >= 0 ? (2 * cents + n) / (2 * n) : -((-2 * cents + n) / (2 * n));
  // Read once, so that the due dates of the whole run count from the same day.
  const vb::DateTime today = server_today();
  for (long long i = 0; i < n; ++i) {
    const long long value = i + 1 < n ? part : cents - part * (n - 1);
    // Currency's raw unit is a ten-thousandth, so a cent is 100 units: 3333 cents become 333300,
    // or 33.33.
    add_row(days[i], days_after(today, days[i]), vb::Currency::from_raw(value * 100));
  }
}

void frmTitulo_Desdobrado::Carregar_Parcelas(const std::string& term) {
  Format_Grid();
  // Format_Grid has just emptied the grid, so from here on its rows belong to this code; the
  // Change handler compares against it.
  loaded_term_code_ = perInstallmenting.Code();
  const std::vector<double> days = finance::titles::condition_days(term);
  // A term without days leaves the grid empty, and skipping split avoids a division by zero.
  if (!days.empty()) split(days);
  rptParcelas.Populate();
  Totalizar_Parcelas();
}

void frmTitulo_Desdobrado::cmdDividir_Click() {
  if (two(fmt::format("{:.4f}", txtValor.Value())) <= vb::Currency()) {
    warn("Preencha o valor total primeiro.");
    return;
  }
  const std::string answer =
      ui::InputBox("Informe em quantas parcelas deseja desdobrar o valor:", "Desdobramento", "2");
  // Cancelling the box or leaving it empty gives text that is not numeric, and the command ends
  // without a message or any change.
  if (!vb::IsNumeric(db::Value(answer))) return;
  const double n = vb::Val(Marn_Generic::SqlNumber(db::Value(answer), 2));
  // A fractional count such as 2.5 is refused rather than rounded, and the lower limit of 1 keeps
  // split from dividing by zero.
  if (n < 1 || n != std::floor(n) || n > 999) {
    warn("Informe um número inteiro de parcelas, de 1 a 999.");
    return;
  }
  Format_Grid();
  // Zero days for each part makes every instalment due today; the user then sets the real dates in
  // the grid.
  split(std::vector<double>(static_cast<std::size_t>(n), 0.0));
  rptParcelas.Populate();
  Totalizar_Parcelas();
}

void frmTitulo_Desdobrado::cmdAdd_Click() {
  // The new row is worth zero, so the pending amount stays the same until a value is typed into
  // it.
  add_row(0, server_today(), vb::Currency());
  rptParcelas.Populate();
  Totalizar_Parcelas();
}

void frmTitulo_Desdobrado::cmdRemover_Click() {
  if (rptParcelas.SelectedRows().Count() > 0) {
    ui::ReportRecord* record = rptParcelas.SelectedRows().Row(0).Record();
    if (record) rptParcelas.Records().RemoveAt(record->Index());
    rptParcelas.Populate();
  }
  Totalizar_Parcelas();
}

// Checks a typed cell before the grid stores it and keeps days and due date of the row in step.
// Both count from the server's current day, not from the issue date: on 10/03, typing 30 days sets
// the due date to 09/04, and typing 25/03 sets the days to 15.
void frmTitulo_Desdobrado::cell_changing(ui::ReportRow& row, ui::ReportColumn& column,
                                         vb::Variant& value, bool& cancel) {
  ui::ReportRecord* record = row.Record();
  if (!record) return;
  const std::string typed = vb::Trim(value.text_or_empty());
  const vb::DateTime today = server_today();
  switch (column.ItemIndex()) {
    case kDays: {
      if (!vb::IsNumeric(db::Value(typed))) {
        warn("Número de dias inválido!");
        cancel = true;
        return;
      }
      const double days = vb::Val(Marn_Generic::SqlNumber(db::Value(typed), 2));
      // Days are kept whole and rounded down, matching days_after, so that the number shown and
      // the due date agree.
      value = static_cast<long long>(std::floor(days));
      record->Item(kDays).SetCaption(fmt::format("{}", std::floor(days)));
      const vb::DateTime due = days_after(today, days);
      record->Item(kDue).SetValue(due);
      record->Item(kDue).SetCaption(day_text(due));
      break;
    }
    case kDue: {
      if (!vb::IsDate(db::Value(typed))) {
        warn("Data de vencimento inválida!");
        cancel = true;
        return;
      }
      const vb::DateTime due = vb::CDate(db::Value(typed)).date_part();
      value = due;
      record->Item(kDue).SetCaption(day_text(due));
      // A due date before today is accepted and gives a negative number of days.
      const long long days = due.day_number() - today.day_number();
      record->Item(kDays).SetValue(days);
      record->Item(kDays).SetCaption(std::to_string(days));
      break;
    }
    case kValue: {
      // The cell's caption carries the "R$" sign, which may come along with the edited text and
      // has to go before the numeric test.
      std::string number = vb::Trim(vb::Replace(typed, "R$", ""));
      if (!vb::IsNumeric(db::Value(number))) {
        warn("Valor inválido!");
        cancel = true;
        return;
      }
      const vb::Currency v = two(number);
      value = v;
      record->Item(kValue).SetCaption(currency(v));
      // The grid takes over the new value only after this handler returns. Storing it now lets
      // Totalizar_Parcelas count the new amount instead of the old one.
      record->Item(kValue).SetValue(v);
      Totalizar_Parcelas();
      break;
    }
    default:
      break;
  }
}

void frmTitulo_Desdobrado::cmdAccount_Browse_Click() {
  // The allocation receives the total of the whole run, not the amount of one instalment.
  mod_Shared::EditAccountAllocation(cboAccount, two(fmt::format("{:.4f}", txtValor.Value())));
}

bool frmTitulo_Desdobrado::checks_pass() {
  const vb::Currency total = two(fmt::format("{:.4f}", txtValor.Value()));
  // Nothing may be pending in either direction: one cent too few or too many in the rows blocks
  // the saving.
  if (!(total > vb::Currency()) || two(panTotal_Pendente.Caption()) != vb::Currency()) {
    warn(
        "O valor total do título não foi desdobrado completamente ou o valor informado é "
        "inválido.");
    return false;
  }
  const int nature = Natureza();
  if (nature == 0) return false;
  // The description, not the code, is tested, because only a successful look-up fills it; a code
  // that matched nothing is refused here.
  if (perSacado_Cedente.Description().empty()) {
    warn(nature == 1 ? "Preencha corretamente o Cedente do Título."
                     : "Preencha corretamente o Sacado do Título.");
    return false;
  }
  if (vb::Trim(txtDesc.Text()).empty()) {
    warn("Preencha corretamente a Descrição do Título.");
    return false;
  }
  if (vb::Trim(txtDocu_Numb.Text()).empty()) {
    warn("Preencha corretamente o Documento do Título.");
    return false;
  }
  if (cboMofi_Emissao.ListIndex() < 0) {
    warn("Preencha corretamente o Movimednto de Emissão do Título.");
    return false;
  }
  if (nature == 1 && cboAccount.ListCount() == 0) {
    warn("Nenhum Centro de Custo foi definido.");
    return false;
  }
  if (perFluxoCaixa.Description().empty()) {
    warn("Preencha corretamente a Conta Fluxo de Caixa do Título.");
    return false;
  }
  return true;
}

void frmTitulo_Desdobrado::cmdSalvar_Click() {
  if (!checks_pass()) return;
  if (ui::MsgBox("Confirmação geração dos títulos? ATENÇÃO: Após gerados, só será possível "
                 "excluir ou alterá-los separadamente, um a um.",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  // On failure generate has already told the user, and the form stays open with its entries for
  // another attempt.
  if (!generate()) return;
  ui::MsgBox("Títulos gerados com sucesso.", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
  Unload();
}

// Every row's title in one transaction, so a failing row leaves none of the run behind.
bool frmTitulo_Desdobrado::generate() {
  const int nature = Natureza();
  const std::string site = mod_Shared::BranchCodeOf(cboFilial);
  const std::string document = vb::Trim(txtDocu_Numb.Text());
  const std::string description = vb::Trim(txtDesc.Text());
  const std::string party = company() + perSacado_Cedente.Code();
  const std::string issued = day_text(dtpEmissao.Date());
  // Payables are registered at the server's current date and time, receivables at the issue date
  // chosen on the form.
  const std::string registered =
      nature == 1 ? vb::Format(db::Value(Marn_Generic::GetServerDate()), "dd/MM/yyyy hh:mm:ss")
                  : issued;
  const std::string issue_code = ui::selected_key(cboMofi_Emissao);
  const std::string cash_flow = company() + Session().SiteCode + perFluxoCaixa.Code();
  // A bank is optional: without a description the look-up found none, so the title gets an empty
  // key instead of one built from a bare company code.
  const std::string bank = perBanco.Description().empty() ? "" : company() + perBanco.Code();
  const std::string settle_bank =
      perBancoBaixa.Description().empty() ? "" : company() + perBancoBaixa.Code();
  const std::string position =
      cboPosition.ListIndex() > 0 ? company() + vb::Left(cboPosition.Text(), 3) : "";
  const std::string payment = cboPayment.ListIndex() > 0 ? vb::Left(cboPayment.Text(), 3) : "";
  const char* memo = "SISTEMA: Gerado pela ferramenta de desdobramento de título";
  Marn_Generic::TransactionScope tx("frmTitulo_Desdobrado.cmdSalvar_Click()");
  try {
    for (int i = 0; i < rptParcelas.Records().Count(); ++i) {
      ui::ReportRecord& row = rptParcelas.Records().Record(i);
      // Instalments are numbered from 1 in the order of the grid's records, not by due date.
      const std::string k = std::to_string(i + 1);
      // A new engine object for each row keeps anything set for one title from carrying over into
      // the next.
      finance::Cls_FinanceMoviment fm;
      // Taking the title as auto& lets these assignments serve any title type that has the same
      // members.
      const auto fill = [&](auto& t) {
        t.Filial(site);
        // With the box checked, document "1234" becomes "1234/1", "1234/2" and so on; otherwise
        // the titles share one document number and differ by NumeroParcela, "0001", "0002".
        t.Documento = chkParcelas.Value() == 1 ? document + "/" + k : document;
        t.Descricao = description;
        t.DataImpressao = issued;
        t.DataEmissao = registered;
        t.DataVencimento = day_text(row.Item(kDue).Value().to_date());
        t.ValorEmissao = row.Item(kValue).Value().to_currency();
        t.Stde_Fkey = "2";
        t.NumeroParcela = Voq_Proc::ZeroFill(k, 4);
        t.Observacao = memo;
        t.Mofi_Fkey = issue_code;
        t.Cash_Flow_Fkey = cash_flow;
        t.BancoPortador_Fkey = bank;
        t.Baixa_Bank_Fkey = settle_bank;
        t.Position_Fkey = position;
        t.Payment_Type_Fkey = payment;
        t.Auditado = false;
      };
      std::string key;
      const bool added =
          finance::titles::add_title(fm, nature, party, cboAccount, "01001001", fill, key);
      // A refusal without an exception is turned into one, so both kinds of failure reach the same
      // rollback. Its empty text makes the handler show the general message without a detail line.
      if (!added) throw std::runtime_error("");
    }
    // The commit comes after the last row; committing inside the loop would leave earlier titles
    // behind when a later one fails.
    tx.commit();
  } catch (const std::exception& e) {
    // A title the engine refused: none of the run stays.
    tx.rollback();
    warn(std::string("Não foi possível gerar todos os títulos. Nenhum título foi gerado.") +
         (*e.what() ? std::string("\n\n") + e.what() : std::string()));
    return false;
  }
  return true;
}
