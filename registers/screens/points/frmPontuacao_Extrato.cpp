/*
 * Shows the points entries of one beneficiary and lets the user add, remove and print them. A
 * look-up that finds a beneficiary notes the code in listed_code_, enables the commands and runs
 * cmdRefresh_Click, which rebuilds the rows and both balances from statement_. Adding and removing
 * write through the same store and then refresh, so the screen is not patched by hand. Each row
 * carries its entry key and invoice item key in hidden columns, and removal works from these.
 * Printing ignores the rows and hands the report the code and start date as formulas.
 */
#include "registers/screens/points/frmPontuacao_Extrato.h"

#include <fmt/format.h>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/regional.h"
#include "platform/vb/strings.h"

namespace registers {

namespace {

// Only the entry box uses this mask; the list and the balances go through points_text, so a change
// of format has to be made in both.
constexpr const char* kPointsFormat = "#,###,##0";
constexpr ui::Color kCreditColor = 0xFF0000;  // blue (BGR)
constexpr ui::Color kDebitColor = 0x0000FF;   // red

// Points as "#,###,##0" shows them: rounded half away from zero to whole points, with the
// workstation's thousands mark. Written out here because a statement lists thousands of lines.
std::string points_text(vb::Currency points) {
  const std::int64_t raw = points.raw();
  const std::int64_t half = vb::Currency::kScale / 2;
  // Half a unit is added with the sign of the amount because the division truncates toward zero:
  // 2.5 becomes 3 and -2.5 becomes -3. An amount of -0.4 gives 0 and so shows no minus sign.
  const std::int64_t units = (raw >= 0 ? raw + half : raw - half) / vb::Currency::kScale;
  const std::string digits = std::to_string(units < 0 ? -units : units);
  std::string out = units < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A mark goes before a digit when the digits left, itself included, are a multiple of three:
    // in 1234567 before the 2 and the 5. The test on i keeps 123456 from starting with a mark.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += vb::regional().thousands_separator;
    out += digits[i];
  }
  return out;
}

std::string entry_date_text(vb::DateTime date) {
  return fmt::format("{:02}/{:02}/{:04}", vb::Day(date), vb::Month(date), vb::Year(date));
}

}  // namespace

frmPontuacao_Extrato::frmPontuacao_Extrato() : ui::Form("frmPontuacao_Extrato") {
  SetCaption("Extrato de Pontuação");
  perBeneficiario.SetCodeWidth(5);
  dtpInicio.SetCheckBox(true);
  txtHistorico.SetMaxLength(512);
  txtPontos.SetFormat(kPointsFormat);
  lvwExtrato.SetView(ui::lvwReport);
  lvwExtrato.SetFullRowSelect(true);
  lvwExtrato.AddColumn(-1, "", "Emissão", 1200, ui::lvwColumnLeft);
  lvwExtrato.AddColumn(-1, "", "Histórico", 5200, ui::lvwColumnLeft);
  lvwExtrato.AddColumn(-1, "", "Nota", 1200, ui::lvwColumnCenter);
  lvwExtrato.AddColumn(-1, "", "Pontos", 1200, ui::lvwColumnRight);
  // The two columns of width 0 keep the keys with the row; cmdRemove_Click reads them as sub-items
  // 4 and 5, so moving columns means changing those indexes too.
  lvwExtrato.AddColumn(-1, "", "poex_pkey", 0, ui::lvwColumnLeft);
  lvwExtrato.AddColumn(-1, "", "poex_fiot_fkey", 0, ui::lvwColumnLeft);
  for (ui::Panel* p : {&panSaldo, &panSaldoTotal}) p->SetAlignment(ui::vbRightJustify);

  perBeneficiario.Search = [this](std::string& k, bool& f, int m) {
    perBeneficiario_Search(k, f, m);
  };
  perBeneficiario.Change = [this] { perBeneficiario_Change(); };
  perBeneficiario.Reset = [this] { perBeneficiario_Change(); };
  cmdRefresh.Click = [this] { cmdRefresh_Click(); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdRemove.Click = [this] { cmdRemove_Click(); };
  txtPontos.KeyPress = [this](int& k) { txtPontos_KeyPress(k); };
  SetKeyPreview(true);

  ui::Placement form(*this);
  form.wide(fraLabel0).wide(fraLabel1);
  ui::Placement top(fraLabel0);
  top.field(perBeneficiario)
      .row()
      .field(panLabel0, dtpInicio)
      .done()
      .buttons({cmdRefresh, cmdPrint});
  ui::Placement list(fraLabel1);
  list.row().field(dtpDate).field(txtHistorico).field(txtPontos).field(cmdAdd);
  list.buttons({cmdRemove}).wide(lvwExtrato);
  list.row().field(panLabel27, panSaldo).field(panLabel1, panSaldoTotal);
}

void frmPontuacao_Extrato::Form_Load() {
  Voq_Proc::CenterForm(*this);
  dtpDate.SetValue(vb::Date());
  // The statement starts whole; ticked, the start date offers today.
  dtpInicio.SetValue(vb::Date());
  dtpInicio.SetValue(std::nullopt);
  panSaldo.SetCaption("0");
  panSaldoTotal.SetCaption("0");
  enable_commands(false);
}

// Enter moves the focus on and Esc moves it back. KeyAscii is left unchanged, as
// txtPontos_KeyPress also acts on Enter.
void frmPontuacao_Extrato::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn || KeyAscii == ui::vbKeyEscape) {
    const int direction =
        KeyAscii == ui::vbKeyReturn ? Marn_Generic::kFocusNext : Marn_Generic::kFocusPrevious;
    Marn_Generic::MoveFocus(*this, ActiveControl(), direction);
  }
}

void frmPontuacao_Extrato::enable_commands(bool enabled) {
  for (ui::CommandButton* b : {&cmdAdd, &cmdRemove, &cmdRefresh, &cmdPrint}) b->SetEnabled(enabled);
}

// In search mode the user picks from a dialog; otherwise the typed code is padded to five
// characters and its name read. A typed code without a name empties Key, while a dismissed dialog
// leaves it as it came. Found depends on the description alone.
void frmPontuacao_Extrato::perBeneficiario_Search(std::string& Key, bool& Found, int Mode) {
  try {
    if (Mode == ui::kLookupSearch) {
      Cls_Search_Generic search;
      search.Table = "Pontuacao_Beneficiarios";
      search.SearchField = "pobe_nome";
      search.SearchField_Custom = "coalesce(pobe_cpf, '') || ' - ' || pobe_nome AS Unidade";
      search.ReturnField = "pobe_pkey";
      if (search.ShowSearch("", false) && !search.GenericPkey().empty()) {
        Key = vb::Trim(search.GenericPkey());
        perBeneficiario.SetCode(Key);
        perBeneficiario.SetDescription(beneficiaries_.name(Key));
      }
    } else {
      perBeneficiario.SetCode(Voq_Proc::ZeroFill(perBeneficiario.Code(), 5));
      perBeneficiario.SetDescription(beneficiaries_.name(perBeneficiario.Code()));
      Key = perBeneficiario.Description().empty() ? std::string() : perBeneficiario.Code();
    }
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmPontuacao_Extrato.perBeneficiario_Search()");
  }
  Found = !perBeneficiario.Description().empty();
  if (Found) {
    // The code must be noted here, or a later Change for the same code would make
    // perBeneficiario_Change empty the statement just listed.
    listed_code_ = perBeneficiario.Code();
    enable_commands(true);
    cmdRefresh_Click();
    Voq_Proc::SafeSetFocus(&txtHistorico);
  }
}

// The field also tells of a look-up that found the beneficiary listed; only another code or
// none empties the statement.
void frmPontuacao_Extrato::perBeneficiario_Change() {
  // An empty listed_code_ never counts as a match, so with nothing listed the commands are still
  // switched off.
  if (!listed_code_.empty() && perBeneficiario.Code() == listed_code_) return;
  listed_code_.clear();
  enable_commands(false);
  lvwExtrato.ClearItems();
  panSaldo.SetCaption("0");
}

void frmPontuacao_Extrato::cmdRefresh_Click() {
  lvwExtrato.ClearItems();
  const std::string beneficiary = perBeneficiario.Code();
  try {
    // The sum uses the unrounded points, so it can differ from the figures shown: two entries of
    // 0.50 each read 1, and their balance reads 1 as well.
    vb::Currency period;
    for (const PointsEntry& e : statement_.entries(beneficiary, dtpInicio.Value())) {
      ui::ListItem& item = lvwExtrato.AddItem(-1, {}, entry_date_text(e.date));
      item.SetSubItems(1, e.history);
      item.SetSubItems(2, e.invoice);
      item.SetSubItems(3, points_text(e.points));
      item.SetSubItems(4, e.key);
      item.SetSubItems(5, e.item_key);
      // Only amounts above zero count as credit, so an entry of zero takes the debit colour.
      item.SetForeColor(e.points > vb::Currency() ? kCreditColor : kDebitColor);
      // The tag keeps the exact amount, so that cmdRemove_Click can test its sign without parsing
      // the formatted text.
      item.SetTag(vb::Variant(e.points));
      period = period + e.points;
    }
    panSaldo.SetCaption(points_text(period));
    // The total is asked for without the start date, so it does not change with the period listed.
    panSaldoTotal.SetCaption(points_text(statement_.balance(beneficiary)));
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmPontuacao_Extrato.cmdRefresh_Click()");
  }
}

// Text and points are checked before the access right and the confirmation, so the user confirms
// only an entry that passed the checks. A failed write returns early and leaves the typed values
// in place for another try.
void frmPontuacao_Extrato::cmdAdd_Click() {
  if (vb::Trim(txtHistorico.Text()).empty()) {
    ui::MsgBox("É necessário especificar um histórico para o lançamento.", ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  // The box gives a double; passing it through text with two decimals settles the amount before
  // the zero test. An entry of 0.004 becomes 0.00 and is refused.
  const std::optional<vb::Currency> points =
      vb::Currency::parse(vb::Currency::from_double(txtPontos.Value()).to_fixed(2));
  if (!points || *points == vb::Currency()) {
    ui::MsgBox("Os pontos devem ser superior a zero (crédito) ou inferior a zero (débito).",
               ui::vbExclamation, core::kAppTitle);
    return;
  }
  if (!mod_Cadastro::CheckFormAccess(*this, 0)) return;
  if (ui::MsgBox("Confirma o lançamento?", ui::vbYesNo + ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes) {
    return;
  }
  try {
    statement_.add_manual(perBeneficiario.Code(), dtpDate.Date(), txtHistorico.Text(), *points);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmPontuacao_Extrato.cmdAdd_Click()");
    return;
  }
  cmdRefresh_Click();
  txtPontos.SetValue(0);
  txtHistorico.SetText("");
  Voq_Proc::SafeSetFocus(&txtHistorico);
}

void frmPontuacao_Extrato::txtPontos_KeyPress(int& KeyAscii) {
  // The call bypasses the button, so its enabled state has to be tested here; otherwise Enter
  // would add an entry with no beneficiary listed.
  if (KeyAscii == ui::vbKeyReturn && cmdAdd.Enabled()) cmdAdd_Click();
}

void frmPontuacao_Extrato::cmdRemove_Click() {
  ui::ListItem* item = lvwExtrato.SelectedItem();
  if (!item) return;
  // A filled item key marks an entry that came from an invoice, and such an entry is refused
  // before any right is checked.
  if (!item->SubItems(5).empty()) {
    const bool credit = item->Tag().to_currency() > vb::Currency();
    ui::MsgBox(std::string("Este lançamento de ") + (credit ? "Crédito " : "Débito ") +
                   "foi gerado a partir de uma nota fiscal. Para cancelar este lançamento é "
                   "necessário que a nota de origem seja cancelada.",
               ui::vbCritical, core::kAppTitle);
    return;
  }
  if (!mod_Cadastro::CheckFormAccess(*this, 3)) return;
  if (ui::MsgBox("Confirma exclusão deste lançamento?", ui::vbYesNo + ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes) {
    return;
  }
  try {
    // The item belongs to the list, so its key must be read before cmdRefresh_Click clears the
    // rows.
    statement_.remove_manual(item->SubItems(4));
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmPontuacao_Extrato.cmdRemove_Click()");
    return;
  }
  cmdRefresh_Click();
}

// The single quotes are part of the result, since Crystal evaluates a formula as an expression and
// needs a string literal here.
std::string frmPontuacao_Extrato::period_formula() const {
  const std::optional<vb::DateTime> from = dtpInicio.Value();
  if (!from) return "'Período: Extrato Completo'";
  return "'Período: Lançamentos a Partir de " + vb::Format(*from, "dd/mm/yyyy") + "'";
}

// Builds the record filter from the fields as they stand now, even if the list was not refreshed
// since. Code 00012 from 5 March 2024 gives a date test against Date(2024, 3, 5) and a key test
// against '00012'. Passing the date as numbers avoids regional formats, and doubling quotes keeps
// the code inside its literal.
std::string frmPontuacao_Extrato::selection_formula() const {
  std::string selection;
  if (const std::optional<vb::DateTime> from = dtpInicio.Value()) {
    selection = "{Pontuacao_Extrato.poex_data} >= Date(" + std::to_string(vb::Year(*from)) + ", " +
                std::to_string(vb::Month(*from)) + ", " + std::to_string(vb::Day(*from)) + ") AND ";
  }
  return selection + "{Pontuacao_Extrato.poex_pobe_fkey} = '" +
         vb::Replace(perBeneficiario.Code(), "'", "''") + "'";
}

void frmPontuacao_Extrato::cmdPrint_Click() {
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  try {
    Cls_Crystal report;
    report.WindowTitle(Caption() + " - PREVIEW");
    report.WindowState(2);
    report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
    report.Report_Filename("Seller_Extrato_Pontuacao.rpt");
    report.AddFormula("f_periodo", period_formula());
    report.SelectionFormula(selection_formula());
    report.ShowReport(false, false, false);
  } catch (...) {
    // The busy notice ends before the error is reported, so that it does not stay up behind the
    // message.
    busy.end();
    Marn_Generic::HandleError(true, false, "frmPontuacao_Extrato.cmdPrint_Click()");
    return;
  }
}

}  // namespace registers
