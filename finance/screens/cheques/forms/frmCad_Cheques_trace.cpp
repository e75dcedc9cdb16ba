// The cheque form's traceability page: the bank movements that carried the cheque, its custody
// balance, the reversal of the selected transfer or settlement, the title a row settled and
// the printed list. The questions (confirmation, financial code, day) come before the
// reversal's transaction; the reversal itself is the cheque store's.
#include "core/clock/marn_generic_server_date.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/dialogs/frmGeneric_DateTime.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/grids/grid_print.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "finance/cheques/Cls_Checks.h"
#include "finance/cheques/cheque_trace.h"
#include "finance/screens/cheques/forms/frmCad_Cheques.h"
#include "finance/screens/titles/title_openers.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace store = finance::cheques;

namespace {

// Returns nothing, so a void handler can show the message and leave in one return statement.
void exclaim(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// The width is a relative unit that build_trace_page multiplies by 12, so 15 becomes 180.
struct TraceColumn {
  const char* caption;
  int width, alignment;
};
// These take positions 0 to 7. Carrega_Movimentos adds its items in the same order, and
// trace_selection reads the batch at position 4, so moving a column means changing both.
constexpr TraceColumn kTraceColumns[] = {
    {"Data Extrato", 15, ui::vbCenter}, {"Movimento", 10, ui::vbLeftJustify},
    {"Bco", 5, ui::vbCenter},           {"Conta", 10, ui::vbLeftJustify},
    {"Lote Baixa", 10, ui::vbCenter},   {"Tipo Doc", 10, ui::vbCenter},
    {"Documento", 15, ui::vbCenter},    {"Histórico", 25, ui::vbLeftJustify}};
// They follow the eight visible columns at positions 8 to 13, which must match kTraceBamo to
// kTraceTopa.
constexpr const char* kHiddenColumns[] = {"bamo_pkey",         "pamo_pkey",      "remo_pkey",
                                          "bach_chec_estorno", "remo_tore_fkey", "pamo_topa_fkey"};
constexpr ui::Color kReversalColor = 255;

}  // namespace

// Called at the end of the constructor, after the titles page has been laid out on tab 0; this
// page goes on tab 1.
void frmCad_Cheques::build_trace_page() {
  cmdEstornar.Click = [this] { cmdEstornar_Click(); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  cmdDetalhar_Titulo.Click = [this] { cmdDetalhar_Titulo_Click(); };
  panSaldo_Custodia.SetAlignment(ui::vbRightJustify);
  int index = 0;
  for (const TraceColumn& c : kTraceColumns) {
    ui::ReportColumn& column = rptMovimentos.Columns().Add(index++, c.caption, c.width * 12);
    column.SetAlignment(c.alignment);
    column.SetHeaderAlignment(c.alignment);
  }
  // The index runs on from the visible columns. Hidden columns still need their place, because
  // record items are matched to columns by position.
  for (const char* hidden : kHiddenColumns)
    rptMovimentos.Columns().Add(index++, hidden, 0, false).SetVisible(false);
  ui::Placement trace(tabCheque, 1);
  trace.wide(rptMovimentos)
      .row()
      .field(panSaldo_Label)
      .field(panSaldo_Custodia)
      .done()
      .buttons({cmdEstornar, cmdPrint, cmdDetalhar_Titulo});
}

void frmCad_Cheques::Carrega_Movimentos(const std::string& key) {
  // The page is reloaded after reversals and after a title has been shown, so the old rows must go
  // first or they would appear twice.
  rptMovimentos.Records().DeleteAll();
  for (const store::TraceRow& t : store::trace_rows(key)) {
    ui::ReportRecord& r = rptMovimentos.Records().Add();
    // A missing statement date still adds an empty item; leaving it out would shift every later
    // value one column to the left.
    r.AddItem(t.statement_date ? vb::Format(db::Value(*t.statement_date), "dd/mm/yyyy")
                               : std::string());
    r.AddItem(t.movement);
    r.AddItem(t.bank_code);
    r.AddItem(t.account_code);
    r.AddItem(t.batch);
    r.AddItem(t.kind);
    r.AddItem(t.document);
    r.AddItem(t.history);
    r.AddItem(t.bamo_pkey);
    r.AddItem(t.pamo_pkey);
    r.AddItem(t.remo_pkey);
    r.AddItem(vb::Variant(t.reversal));
    r.AddItem(t.tore_pkey);
    r.AddItem(t.topa_pkey);
    // Colour and weight belong to the single item, so a reversal row is marked cell by cell.
    if (t.reversal)
      for (int i = 0; i < r.ItemCount(); ++i) {
        r.Item(i).SetForeColor(kReversalColor);
        r.Item(i).SetBold(true);
      }
  }
  // Records are added first and shown together by this one call.
  rptMovimentos.Populate();
  // A cheque without a key has no custody to ask for, so zero is shown without a query.
  const vb::Currency custody =
      key.empty() ? vb::Currency() : finance::Cls_Checks().Get_Saldo_Custodia(key, "", true);
  panSaldo_Custodia.SetCaption(vb::Format(db::Value(custody), "Currency"));
}

// Turns the first selected row into trimmed texts. No selection, or a row without a record, gives
// empty fields, which the callers test instead of an error.
frmCad_Cheques::TraceSelection frmCad_Cheques::trace_selection() {
  TraceSelection s;
  if (rptMovimentos.SelectedRows().Count() == 0) return s;
  ui::ReportRecord* r = rptMovimentos.SelectedRows().Row(0).Record();
  if (!r) return s;
  const auto item = [r](int i) { return vb::Trim(vb::CStr(r->Item(i).Value())); };
  s.bamo = item(kTraceBamo);
  s.pamo = item(kTracePamo);
  s.remo = item(kTraceRemo);
  // The batch comes from the visible Lote Baixa column, which has no named constant; the other
  // positions are the hidden ones.
  s.batch = item(4);
  s.tore = item(kTraceTore);
  s.topa = item(kTraceTopa);
  return s;
}

// Reversals change the cheque's movements: the right to edit in the cheque console.
bool frmCad_Cheques::may_reverse() {
  // The right is read anew on each attempt, for the user of the current session.
  if (Cls_Security().rights_on_form("frmCheck_Maintenance", Session().UserKey).Edicao) return true;
  exclaim("Você não possui permissão para estornar movimentações de cheques.");
  return false;
}

// The row's keys choose the path. Neither pamo nor remo means a transfer; exactly one means a
// settlement. The two reversal methods explain their own refusals, so a false result ends here
// without a further message.
void frmCad_Cheques::cmdEstornar_Click() {
  const TraceSelection s = trace_selection();
  if (s.bamo.empty()) return exclaim("Não há nenhum movimento selecionado para estorno.");
  // A movement that settled a payable and a receivable at once is not reversed from here.
  if (!s.pamo.empty() && !s.remo.empty()) return;
  if (!may_reverse()) return;
  if (s.pamo.empty() && s.remo.empty()) {
    if (!Estorna_Transferencia(s.bamo)) return;
    ui::MsgBox("Estorno de transferência realizado com sucesso.", ui::vbOKOnly | ui::vbInformation,
               core::kAppTitle);
  } else {
    if (!Estorna_Pagamento(s.bamo, s.pamo, s.remo, s.batch)) return;
    ui::MsgBox("Estorno de pagamento realizado com sucesso.", ui::vbOKOnly | ui::vbInformation,
               core::kAppTitle);
  }
  // Reached only after a committed reversal, so that the list and the custody balance show its
  // effect.
  Carrega_Movimentos(current_key_);
}

std::optional<vb::DateTime> frmCad_Cheques::ask_reversal_day(const char* caption,
                                                             vb::DateTime earliest) {
  // Any instance left over is dropped first, so the dialog does not open with an earlier caption,
  // day or result.
  Forms().unload<frmGeneric_DateTime>();
  frmGeneric_DateTime& dialog = Forms().get<frmGeneric_DateTime>();
  dialog.SetCaption(caption);
  dialog.panMessage.SetCaption("Informe a data base da ocorrência do estorno.");
  const vb::DateTime now = Marn_Generic::GetServerDate();
  dialog.dtpHora.SetValue(now);
  dialog.dtpHora.SetVisible(false);
  dialog.dtpData.SetMinDate(earliest.date_part());
  // The proposed day must not fall before the minimum. If earliest is 10 March 14:00 and it is now
  // 10 March 09:00, 10 March is proposed from earliest; on 12 March the current moment is used.
  dialog.dtpData.SetValue(now < earliest ? earliest.date_part() : now);
  dialog.ShowModal();
  std::optional<vb::DateTime> day;
  // The answer has to be read before the dialog is unloaded on the next line. An empty date falls
  // back to the day read before it opened.
  if (dialog.Sucess()) day = dialog.dtpData.Value().value_or(now).date_part();
  Forms().unload<frmGeneric_DateTime>();
  if (!day) return day;
  // The chosen day at the server's time of day when the reversal is posted.
  const vb::DateTime time = Marn_Generic::GetServerDate();
  return vb::DateTime::from_parts(day->year(), day->month(), day->day(), time.hour(), time.minute(),
                                  time.second());
}

// Order matters: check, confirm, ask the day, then reverse. check_transfer also supplies the
// earliest day the date dialog accepts, so it cannot be moved after the question.
bool frmCad_Cheques::Estorna_Transferencia(const std::string& bamo) {
  vb::DateTime earliest;
  const store::ReversalOutcome check = store::check_transfer(bamo, earliest);
  // In a check, Reversed means that the reversal may go ahead; nothing has been posted yet. Any
  // other outcome is the reason for refusing.
  if (check != store::ReversalOutcome::Reversed) {
    ui::MsgBox(store::reversal_message(check),
               ui::vbOKOnly | (check == store::ReversalOutcome::OldTransfer ? ui::vbInformation
                                                                            : ui::vbExclamation),
               core::kAppTitle);
    return false;
  }
  // Answering No leaves silently, whereas giving up at the day is reported as a cancellation.
  if (ui::MsgBox("Confirma estorno da operação selecionada?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return false;
  const std::optional<vb::DateTime> when = ask_reversal_day(" Estorno de Transferência", earliest);
  if (!when) {
    exclaim("Estorno de transferência cancelado.");
    return false;
  }
  const store::ReversalOutcome o = store::reverse_transfer(current_key_, bamo, *when);
  if (o == store::ReversalOutcome::Reversed) return true;
  // A failed bank posting gets its own text and the critical icon; other outcomes use the store's
  // message.
  if (o == store::ReversalOutcome::BankFailed)
    ui::MsgBox("Não foi possível efetuar a transferência de estorno.",
               ui::vbOKOnly | ui::vbCritical, core::kAppTitle);
  else
    exclaim(store::reversal_message(o));
  return false;
}

bool frmCad_Cheques::Estorna_Pagamento(const std::string& bamo, const std::string& pamo,
                                       const std::string& remo, const std::string& batch) {
  store::Settlement s;
  s.bamo_pkey = vb::Trim(bamo);
  // Expects exactly one of pamo and remo to be filled, which cmdEstornar_Click ensures. Kind 1 is
  // a payable and 2 a receivable: an empty pamo with remo 57 gives kind 2 and movement 57.
  s.kind = pamo.empty() ? 2 : 1;
  s.movement_pkey = vb::Trim(pamo.empty() ? remo : pamo);
  s.batch = vb::Trim(batch);
  vb::DateTime earliest;
  const store::ReversalOutcome check = store::check_settlement(current_key_, s, earliest);
  if (check != store::ReversalOutcome::Reversed) {
    exclaim(store::reversal_message(check));
    return false;
  }
  const std::vector<store::ReversalCode> codes = store::reversal_codes();
  // front() requires at least one code in the list. A single code is used without asking; the
  // combo opens only when there is a choice.
  std::string code = codes.front().key;
  if (codes.size() > 1) {
    Forms().unload<frmGeneric_Combo>();
    frmGeneric_Combo& combo = Forms().get<frmGeneric_Combo>();
    combo.Load();
    combo.SetCaption(" Estorno de Baixa");
    combo.panMessage.SetCaption(
        "Selecione na lista abaixo o movimento financeiro que registrará a operação de estorno.");
    // Texts are added in the order of codes, so the chosen list index also picks the key. Sorting
    // the combo would pair texts with the wrong codes.
    for (const store::ReversalCode& c : codes) combo.cboGeneric.AddItem(c.text);
    combo.ShowModal();
    // Giving up becomes -1, the same as no choice. The index is taken before the dialog is
    // unloaded.
    const int chosen = combo.Sucess() ? combo.cboGeneric.ListIndex() : -1;
    Forms().unload<frmGeneric_Combo>();
    // With three codes only 0 to 2 pass; anything else cancels the reversal before a key is read
    // from the vector.
    if (chosen < 0 || chosen >= static_cast<int>(codes.size())) {
      exclaim(
          "É necessário selecionar um movimento financeiro que registre a operação de estorno. A "
          "operação foi cancelada.");
      return false;
    }
    code = codes[static_cast<std::size_t>(chosen)].key;
  }
  if (ui::MsgBox("Confirma operação de estorno do cheque atual?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return false;
  const std::optional<vb::DateTime> when = ask_reversal_day(" Estorno de Baixa", earliest);
  if (!when) {
    exclaim("Estorno de baixa cancelado.");
    return false;
  }
  const store::ReversalOutcome o = store::reverse_settlement(current_key_, s, code, *when);
  // Only Reversed returns true, which lets cmdEstornar_Click report success and reload. Bank and
  // title failures have critical messages of their own, and the rest take the store's text.
  switch (o) {
    case store::ReversalOutcome::Reversed:
      return true;
    case store::ReversalOutcome::BankFailed:
      ui::MsgBox(
          "Ocorreu uma falha durante tentativa de gerar movimento bancário estorno. Contate o "
          "suporte técnico.",
          ui::vbOKOnly | ui::vbCritical, core::kAppTitle);
      return false;
    case store::ReversalOutcome::TitleFailed:
      ui::MsgBox(
          "Ocorreu uma falha durante tentativa de gerar a movimentação financeira de estorno "
          "sobre o título. Contate o suporte técnico.",
          ui::vbOKOnly | ui::vbCritical, core::kAppTitle);
      return false;
    default:
      exclaim(store::reversal_message(o));
      return false;
  }
}

void frmCad_Cheques::cmdDetalhar_Titulo_Click() {
  const TraceSelection s = trace_selection();
  // A row that carries both titles opens the receivable. With no row selected both keys are empty,
  // so the same message as for an unlinked movement appears.
  if (!s.tore.empty()) {
    finance::titles::show_receivable(s.tore, {.updatable = true});
  } else if (!s.topa.empty()) {
    finance::titles::show_payable(s.topa, {.updatable = true});
  } else {
    return exclaim("O movimento selecionado não está vinculado a nenhum título.");
  }
  // The title is opened as updatable, so its movements may have changed by the time control
  // returns.
  Carrega_Movimentos(current_key_);
}

void frmCad_Cheques::cmdPrint_Click() {
  // The heading uses the number now in the text box, which may differ from the saved one if it has
  // been edited.
  grid_print::print_grid(rptMovimentos, "Rastreabilidade do Cheque: " + txtDocu_Numb.Text());
}
