/*
 * Drives the printing of one fiscal document from the question about its number to the recording
 * of it. The opener calls FiouPkey and sets sSerie and sNumberSeq; the first activation runs
 * PrintDocument, which takes the number into held_ and prints through a report template or a
 * series layout. bNF_Printed, in the shared print state, says whether the attempt came through,
 * and both confirming and unloading depend on it. The action buttons then record the number, print
 * again, ask for another number or give up. held_ is emptied when its number is recorded or handed
 * back, so it is not returned twice.
 */
#include "forms/screens/reports/frm_Print.h"

#include <exception>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/interop/mod_api.h"
#include "core/interop/mod_general_trevandolio_shell.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/reports/fiscal_print_state.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace {

constexpr int kKeyReturn = 13;
constexpr int kKeyEscape = 27;
constexpr ui::Color kBlue = 0xFF0000;  // BGR, as the forms' colours
constexpr ui::Color kBlack = 0x000000;
constexpr long kReportSkipped = 20545;
constexpr long kPrinterNotSet = 20567;

std::string zero_filled(const std::string& number) { return Voq_Proc::ZeroFill(number, 10); }

// The series counter plus `step`, zero-filled to ten.
std::string counter_plus(const std::string& series, long step) {
  // Val gives 0 for empty text, so with an empty counter setting a step of 2 yields "0000000002".
  const double counter = vb::Val(Marn_Generic::GetSetting(forms::print_counter_key(series)));
  return zero_filled(std::to_string(static_cast<long long>(counter) + step));
}

// Thrown out of a step to end the attempt where it is.
struct StopAttempt {};

}  // namespace

frm_Print::frm_Print() : ui::Form("frm_Print") {
  SetCaption("Impressão de Nota Fiscal");
  SetKeyPreview(true);
  txtNewNumber.SetMaxLength(10);
  ui::Placement form(*this);
  form.field("Nome / Razão Social", panRazao)
      .field("Série", panSerie)
      .wide(lblStatus)
      .wide(Frame1)
      .wide(Frame2);
  ui::Placement actions(Frame1);
  actions.field(chkPrintToFile);
  for (int i = 0; i < 4; ++i) {
    cmdAction[i].SetIndex(i);
    actions.row().field(cmdAction[i]).field(lblHeading[i]).field(lblAction[i]);
    // The handlers outlive the loop, so i is captured by value; each button keeps its own index
    // and recolours its own label.
    cmdAction[i].Click = [this, i] { cmdAction_Click(i); };
    cmdAction[i].GotFocus = [this, i] { lblAction[i].SetForeColor(kBlue); };
    cmdAction[i].LostFocus = [this, i] { lblAction[i].SetForeColor(kBlack); };
  }
  ui::Placement(Frame2).wide(lblNewTitle).field(lblNewNumber, txtNewNumber);
  Frame2.SetVisible(false);
}

// document_ also serves as the sign that there is something to print: Form_Activate does nothing
// while it is empty, and Form_QueryUnload then asks no question.
void frm_Print::FiouPkey(const std::string& key) {
  document_ = key;
  const forms::FiscalPrintHeader header = forms::fiscal_print_header(Session().Connection(), key);
  panRazao.SetCaption(header.customer_name);
  panSerie.SetCaption(header.series + " - " + header.series_name);
}

void frm_Print::Reimpressao(bool reprint) {
  reprint_ = reprint;
  // A reprint keeps its number, so this action is disabled; for the same reason a No in
  // PrintDocument does not open the number entry.
  if (reprint) cmdAction[kNewNumber].SetEnabled(false);
}

void frm_Print::Form_Activate() {
  // Only the first activation starts an attempt: the preview of a template print activates
  // the dialog again when it closes.
  // Without a document (the opener sets it before showing) there is nothing to print.
  if (activated_ || Tag() == "NO_ACTIVATE" || document_.empty()) return;
  // Set before PrintDocument, because its message boxes and DoEvents can let another activation in
  // while the attempt is still running.
  activated_ = true;
  Voq_Proc::CenterForm(*this);
  txtNewNumber.SetText("");
  lblNewTitle.SetForeColor(kBlue);
  Frame2.SetVisible(false);
  PrintDocument();
}

// Runs fn until it succeeds or the user decides. A retry runs fn again from its beginning, so fn
// must bear being repeated. A normal return means done or ignored: after an ignored failure the
// attempt goes on with whatever the caller's variables hold at that point.
template <class Fn>
void frm_Print::step(Fn&& fn) {
  for (;;) {
    try {
      fn();
      return;
    } catch (const ui::EndProgram&) {
      // Stands ahead of the general handlers so that ending the program is not offered to the user
      // as an error to retry or ignore.
      throw;
    } catch (const StopAttempt&) {
      throw;
    } catch (const vb::RuntimeError& e) {
      // This number counts as a finished step: no question is asked and the attempt goes on.
      if (e.number() == kReportSkipped) return;
      if (e.number() == kPrinterNotSet) {
        const int answer = ui::MsgBox(
            "Impressora não está configurada.\r" + e.description() +
                "\r\rVocê deseja repetir a operação (SIM), ignorar o erro (NÃO) ou finalizar o "
                "sistema (CANCELAR)?",
            ui::vbYesNoCancel + ui::vbCritical, Voq_Proc::kMessageTitle);
        if (answer == ui::vbYes) continue;
        if (answer == ui::vbNo) return;
        ui::End();
      }
      // Retry loops, Next leaves the step as if it were done, End closes the program, and any
      // other answer throws StopAttempt, which PrintDocument catches.
      const int answer = Marn_Generic::HandleError(true, true, "frm_Print.PrintDocument()");
      if (answer == Marn_Generic::kErrorRetry) continue;
      if (answer == Marn_Generic::kErrorEnd) ui::End();
      if (answer != Marn_Generic::kErrorNext) throw StopAttempt{};
      return;
    } catch (const std::exception&) {
      const int answer = Marn_Generic::HandleError(true, true, "frm_Print.PrintDocument()");
      if (answer == Marn_Generic::kErrorRetry) continue;
      if (answer == Marn_Generic::kErrorEnd) ui::End();
      if (answer != Marn_Generic::kErrorNext) throw StopAttempt{};
      return;
    }
  }
}

void frm_Print::PrintDocument() {
  forms::FiscalPrintState& state = forms::fiscal_print_state();
  // Reset before anything can fail or be cancelled; otherwise the success of an earlier attempt
  // would let kConfirm record a number that this attempt did not print.
  state.bNF_Printed = false;
  const int answer =
      ui::MsgBox("Deseja Imprimir a Nota com este Número ?\r\n\r\nNúmero: " + sNumberSeq,
                 ui::vbYesNoCancel + ui::vbQuestion, Voq_Proc::kMessageTitle);
  if (answer == ui::vbCancel) {
    clear_and_unload();
    return;
  }
  if (answer == ui::vbNo) {
    if (!reprint_) cmdAction_Click(kNewNumber);
    return;
  }
  // A stopped attempt ends here with bNF_Printed still false. The dialog stays open for another
  // action, and kConfirm refuses until an attempt succeeds.
  try {
    if (print_attempt()) state.bNF_Printed = true;
  } catch (const StopAttempt&) {
  }
  lblStatus.SetCaption("");
}

bool frm_Print::print_attempt() {
  db::Connection& conn = Session().Connection();
  std::string report;
  step([&] { report = forms::series_template(conn, sSerie); });
  int layout = 0;
  // Only without a template does the series itself choose the layout: "3" gives '3' - '0' = 3. The
  // length test keeps "12" from being read as layout 1.
  if (report.empty() && sSerie.size() == 1 && sSerie[0] >= '1' && sSerie[0] <= '5') {
    layout = sSerie[0] - '0';
    if (!forms::series_layouts().print) {
      ui::MsgBox("O layout de impressão da série " + sSerie + " não está disponível nesta versão.",
                 ui::vbExclamation, Voq_Proc::kMessageTitle);
      return false;
    }
  }
  lblStatus.SetCaption("Preparando Impressão, Aguarde...");
  // Keeps the last six characters, so "0000012345" becomes "012345"; PrintSeriesReport fills it up
  // to ten again for the provisional number.
  forms::fiscal_print_state().sNF_ShortNumber = vb::Right(sNumberSeq, 6);

  forms::TakeResult taken = forms::TakeResult::Taken;
  // The result goes into a local first, so a failure or a NumberUsed answer leaves held_ as it
  // was. Only a Taken answer replaces it.
  step([&] {
    std::optional<forms::TakenNumber> now;
    taken = forms::begin_print_attempt(conn, document_, sSerie, sNumberSeq, reprint_, allow_lower_,
                                       held_, now);
    if (taken == forms::TakeResult::Taken) held_ = std::move(now);
  });
  if (taken == forms::TakeResult::NumberUsed) {
    number_used();
    return false;
  }

  lblStatus.SetCaption("Imprimindo, Aguarde...");
  // Lets the new status text be painted before the printing keeps the thread busy.
  ui::DoEvents();
  std::string output;
  if (chkPrintToFile.Value() == ui::vbChecked)
    output = (mod_API::program_folder() / "NF_TMP.TXT").string();
  if (!report.empty())
    step([&] { PrintSeriesReport(document_, report); });
  else if (layout != 0)
    step([&] {
      // A layout's preview takes the focus; coming back must not start this print again.
      if (Visible()) SetTag("NO_ACTIVATE");
      forms::series_layouts().print(layout, document_, output);
    });
  if (!output.empty()) mod_General_Trevandolio::ShellStart(output);
  lblStatus.SetCaption("");
  ui::DoEvents();
  return true;
}

void frm_Print::PrintSeriesReport(const std::string& document, const std::string& report) {
  db::Connection& conn = Session().Connection();
  if (Visible()) SetTag("NO_ACTIVATE");
  // The result decides whether Restore clears the document's number afterwards; when it is false,
  // the number is left alone.
  const bool numbered = forms::write_provisional_number(
      conn, document, zero_filled(forms::fiscal_print_state().sNF_ShortNumber));
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  // Clears the provisional number when the function is left, by return or by exception, so that a
  // number not yet confirmed does not stay in the document. The destructor swallows failures
  // because an exception escaping it would terminate the program. It holds references, so the
  // connection and the key must outlive it.
  struct Restore {
    db::Connection& conn;
    const std::string& document;
    bool numbered;
    ~Restore() {
      try {
        if (numbered) forms::clear_document_number(conn, document);
      } catch (...) {
      }
    }
  } restore{conn, document, numbered};
  Cls_Crystal rpt;
  int n = 0;
  for (const forms::DuplicateLine& line : forms::document_duplicates(conn, document, 8)) {
    // Counts from 1 and serves all three names of a line: the first duplicate fills f_DUP_Doc_1,
    // f_DUP_Vencto_1 and f_DUP_Valor_1. The values are quoted because the formulas receive them as
    // text.
    const std::string pos = std::to_string(++n);
    rpt.AddFormula("f_DUP_Doc_" + pos, "'" + line.number + "'");
    // A duplicate without a due date sends an empty literal, '', so its formula is still set.
    rpt.AddFormula("f_DUP_Vencto_" + pos,
                   "'" + (line.due ? vb::Format(*line.due, "Short Date") : std::string()) + "'");
    rpt.AddFormula("f_DUP_Valor_" + pos, "'" + vb::Format(line.value, "Standard") + "'");
  }
  rpt.WindowTitle("Impressão de Documento Fiscal - PREVIEW");
  rpt.WindowState(2);
  rpt.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  rpt.Report_Filename(report);
  rpt.SelectionFormula("{Fiscal_Document_Out.fiou_pkey} = '" + vb::Trim(document) + "'");
  rpt.ShowReport(false, false, false);
}

void frm_Print::cmdAction_Click(int Index) {
  lblAction[Index].SetForeColor(kBlue);
  forms::FiscalPrintState& state = forms::fiscal_print_state();
  switch (Index) {
    case kConfirm: {
      if (!state.bNF_Printed) {
        ui::MsgBox("A Nota Fiscal não foi Enviada para Impressora.", ui::vbInformation,
                   Voq_Proc::kMessageTitle);
        return;
      }
      const bool exit_now = Marn_Generic::GetSetting("NF_DATA_SAIDA_AUTOMATICO") == "1";
      const std::string number = zero_filled(sNumberSeq);
      for (;;) {
        try {
          // The number counts as held only if held_ exists and bears the same ten-character text,
          // which is why `number` is zero-filled first. A false result means the number was
          // refused and leads to the same new-number entry as a refusal during printing.
          if (!forms::confirm_print(Session().Connection(), document_, sSerie, number, reprint_,
                                    held_ && held_->number == number, allow_lower_, exit_now)) {
            number_used();
            return;
          }
          break;
        } catch (const std::exception&) {
          // Nothing of the confirmation was written; the dialog stays on its actions.
          if (Marn_Generic::HandleError(true, false, "frm_Print.cmdAction_Click()") !=
              Marn_Generic::kErrorRetry)
            return;
        }
      }
      // Must come before clear_and_unload, which would otherwise hand the number just recorded
      // back to the counter.
      held_.reset();  // the number is the document's now
      clear_and_unload();
      return;
    }
    case kSameNumber:
      PrintDocument();
      return;
    case kNewNumber:
      // Done before the counter is read for the suggestion below, so that the suggestion starts
      // from the counter after the return.
      give_back_number();
      Frame1.SetVisible(false);
      Frame2.SetVisible(true);
      // If the counter stands at 100 once 101 has gone back, 100 + 2 suggests "0000000102" and
      // passes over the 101 on the spoiled form.
      txtNewNumber.SetText(counter_plus(sSerie, 2));
      Voq_Proc::SafeSetFocus(&txtNewNumber);
      return;
    case kGiveUp:
      state.bNF_Printed = false;
      clear_and_unload();
      return;
  }
}

void frm_Print::number_used() {
  forms::fiscal_print_state().bNF_Printed = false;
  ui::MsgBox("O número " + sNumberSeq +
                 " já foi utilizado em outra impressão desta série. Informe um novo número.",
             ui::vbExclamation, Voq_Proc::kMessageTitle);
  // Has to run first, as it fills in the counter plus 2, which the next line replaces: with the
  // counter at 101, "0000000103" becomes "0000000102".
  cmdAction_Click(kNewNumber);
  txtNewNumber.SetText(counter_plus(sSerie, 1));  // the counter holds the number taken
}

void frm_Print::give_back_number() {
  if (!held_) return;
  // Copied and emptied before the call, so a second call finds nothing to return. A failed return
  // is reported but not tried again.
  const forms::TakenNumber taken = *held_;
  held_.reset();
  try {
    forms::give_back_print_number(Session().Connection(), sSerie, taken);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frm_Print.give_back_number()");
  }
}

void frm_Print::new_number_entered() {
  const std::string text = vb::Trim(txtNewNumber.Text());
  if (text.empty() || !Voq_Proc::IsNumber(text)) {
    ui::MsgBox("Número não é Válido !!!", ui::vbInformation, Voq_Proc::kMessageTitle);
    return;
  }
  const std::string number = zero_filled(text);
  bool lower = false;
  // Text comparison orders numbers correctly only at equal width: "0000000099" is below
  // "0000000100", while "99" would sort after "100". sNumberSeq must therefore have its ten
  // characters.
  if (number < sNumberSeq) {
    if (ui::MsgBox("O número informado é inferior ao atual, confirma?",
                   ui::vbYesNo + ui::vbQuestion, Voq_Proc::kMessageTitle) != ui::vbYes)
      return;
    lower = true;
  }
  // Written for each accepted number, so consent to a lower one does not carry over to the next.
  allow_lower_ = lower;
  sNumberSeq = number;
  txtNewNumber.SetText("");
  show_actions();
  PrintDocument();
  // Cancelling inside PrintDocument unloads the dialog, so its frames are touched again only while
  // it is loaded.
  if (loaded()) show_actions();
}

void frm_Print::show_actions() {
  Frame1.SetVisible(true);
  Frame2.SetVisible(false);
}

void frm_Print::Form_KeyDown(int& KeyCode, int) {
  if (KeyCode == kKeyReturn && ActiveControl() != nullptr &&
      vb::UCase(ActiveControl()->Name()) == "TXTNEWNUMBER") {
    // The key is consumed, so Enter in the number box acts only as acceptance of the number.
    KeyCode = 0;
    new_number_entered();
  } else if (KeyCode == kKeyEscape) {
    KeyCode = 0;
    // Escape drops the typed text and leaves sNumberSeq unchanged, so the actions go on with the
    // earlier number.
    txtNewNumber.SetText("");
    show_actions();
  }
}

void frm_Print::Form_KeyPress(int& KeyAscii) { Marn_Generic::FormKeyPress(*this, KeyAscii); }

void frm_Print::clear_and_unload() {
  // The number goes back first because give_back_number needs sSerie, which the next line empties.
  give_back_number();
  sSerie.clear();
  sNumberSeq.clear();
  Unload();
}

// Asks only while a document is loaded that has not been printed; setting Cancel to 1 keeps the
// dialog open.
void frm_Print::Form_QueryUnload(int& Cancel, int) {
  if (forms::fiscal_print_state().bNF_Printed || document_.empty()) return;
  if (ui::MsgBox("Você tem Certeza?", ui::vbYesNo + ui::vbQuestion, Voq_Proc::kMessageTitle) !=
      ui::vbYes)
    Cancel = 1;
}

void frm_Print::Form_Unload(int&) {
  // A print given up goes back whole: its number to the counter, its duplicates as they were.
  // A form that came out of the printer keeps its number taken, though not recorded.
  if (!forms::fiscal_print_state().bNF_Printed) give_back_number();
  held_.reset();
  document_.clear();
}
