// The event form's working half: loading a saved event, the blank new event, the checks before
// saving, the save with its participants and reminders in one transaction, the purchase-order
// collection, a further event of the same document, deleting an event and the participants.
#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "crm/alerts/Cls_CRM_Alert.h"
#include "crm/events/Cls_CRM.h"
#include "crm/screens/event_form/frmCRM_Follow_UP.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "forms/screens/search/picker_grid.h"
#include "platform/ui/desktop.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

using crm::EntityKind;

namespace {

// Moves an event between the store and the fields and guards each change. VoqLoad fills the screen
// and sets the lock, New_Event blanks it, and cmdSalvar_Click runs Validate_Event before
// Save_Event, which checks the right to change again inside its transaction. current_key_ decides
// the kind of save: empty adds an event, filled updates that one. The participants live only in
// the grid, which is read back when saving. While filling_ is set, field changes come from the
// form and not from the user.
constexpr const char* kCaption = "Evento - CRM e Follow-UP";
constexpr const char* kEmployeeKind = "Funcionário ou Colaborador";

// Tells whether a time has no hour, minute or second part; VoqLoad needs this of both ends to
// recognise an all-day event.
bool midnight(vb::DateTime d) {
  return vb::Hour(d) == 0 && vb::Minute(d) == 0 && vb::Second(d) == 0;
}

// The check of each kind's binding: the message when its key is missing.
struct BindingRule {
  EntityKind kind;
  const char* message;
};
// Validate_Event looks up the shown kind here. A kind without an entry needs no binding, so a free
// event passes.
const BindingRule kBindingRules[] = {
    {EntityKind::ServiceOrder,
     "Este evento deve obrigatoriamente estar associado a uma Ordem de Serviço."},
    {EntityKind::SellOrder,
     "Este evento deve obrigatoriamente estar associado a um Pedido de Venda."},
    {EntityKind::Budget, "Este evento deve obrigatoriamente estar associado a um Orçamento."},
    {EntityKind::Invoice, "Este evento deve obrigatoriamente estar associado a uma Nota Fiscal."},
    {EntityKind::BuyOrder,
     "Este evento deve obrigatoriamente estar associado a um Pedido de Compra."},
    {EntityKind::Customer, "Este evento deve obrigatoriamente estar associado a um Cliente."},
    {EntityKind::Supplier, "Este evento deve obrigatoriamente estar associado a um Fornecedor."},
    {EntityKind::ProductionOrder,
     "Este evento deve obrigatoriamente estar associado a uma Ordem de Produção."},
    {EntityKind::Payable, "Este evento deve obrigatoriamente estar associado a um Título a Pagar."},
    {EntityKind::Receivable,
     "Este evento deve obrigatoriamente estar associado a um Título a Receber."},
};

}  // namespace

// Loads in a fixed order: key and caption, bindings, period, plain fields, lock, reminder,
// participants. An unknown key returns before anything is touched, so the event on screen and the
// caller's owner string stay as they were.
bool frmCRM_Follow_UP::VoqLoad(const std::string& event_key, std::string* owner) {
  const std::optional<crm::StoredEvent> e = store_.load(event_key);
  if (!e) return false;
  current_key_ = e->key;
  // Only a stored event can be replied to or copied, so both buttons appear once a key is known.
  cmdResponder.SetVisible(true);
  cmdCopiar.SetVisible(true);
  if (owner) *owner = e->owner_key;
  event_id_ = e->id;
  SetCaption(std::string(kCaption) + " - ID: " + e->id);
  Cust_Pkey(e->keys.cust);
  Dist_Pkey(e->keys.dist);
  Oser_Pkey(e->keys.oser);
  Vivi_Pkey(e->keys.vivi);
  Sebu_Pkey(e->keys.sebu);
  Fiou_Pkey(e->keys.fiou);
  Buyo_Pkey(e->keys.buyo);
  Pror_Pkey(e->keys.pror);
  Topa_Pkey(e->keys.topa);
  Tore_Pkey(e->keys.tore);
  // Loading every key binds the last one the entity list takes; the event keeps all it holds.
  keys_ = e->keys;
  // Marks the writes below as the form's own until the participants are in. An early return added
  // between here and the reset would leave the flag set.
  filling_ = true;
  // A recurring event takes no dates from the store here, and Save_Event likewise writes none for
  // it.
  if (!recurring_) {
    const vb::DateTime start = e->start.value_or(vb::DateTime());
    const vb::DateTime end = e->end.value_or(vb::DateTime());
    // The all-day box is cleared first, so what the previous event left there does not affect this
    // one's times.
    chkSemPeriodo.SetValue(0);
    chkSemPeriodo_Click();
    set_dates(start, end);
    // All-day means both ends at midnight and at least one day apart. 10/03 00:00 to 11/03 00:00
    // gives a difference of 1 and ticks the box; 10/03 00:00 to 10/03 00:00 gives 0 and stays
    // timed, as does a start at 08:00.
    if (vb::DateDiff("d", start, end) > 0 && midnight(start) && midnight(end)) {
      chkSemPeriodo.SetValue(1);
      dtpInicio_Hora.SetEnabled(false);
      dtpTermino_Hora.SetEnabled(false);
    }
  }
  txtAssunto.SetText(e->subject);
  txtLocal.SetText(e->place);
  txtValor.SetValue(e->value.to_double());
  panOwner.SetCaption(e->owner_name);
  if (e->priority == "N" || e->priority == "A" || e->priority == "B") {
    chkPrioridade_Alta.SetValue(e->priority == "A" ? 1 : 0);
    chkPrioridade_Baixa.SetValue(e->priority == "B" ? 1 : 0);
  }
  chkParticular.SetValue(e->particular ? 1 : 0);
  chkPessoal.SetValue(e->personal ? 1 : 0);
  chkGera_Ocupacao.SetValue(e->occupation ? 1 : 0);
  txtMemo.SetText(e->memo);
  // Entry 0 stands for no category, so the search starts at 1 and a stored key that is not in the
  // list falls back to 0.
  int category = 0;
  for (int i = 1; i < cboCategoria.ListCount(); ++i)
    if (vb::UCase(cboCategoria.ItemKey(i)) == vb::UCase(e->category)) category = i;
  cboCategoria.SetListIndex(category);
  cboCategoria_Click();
  chkConcluido.SetValue(e->concluded ? 1 : 0);
  // An event without responsible shows none, not the one of the event loaded before.
  set_responsible(e->responsible);
  panUpda_User.SetCaption(e->updater_name);
  panUpda_Date.SetCaption(e->updated ? vb::Format(db::Value(*e->updated), "dd/mm/yyyy hh:nn") : "");
  // An empty refusal means the user may change the event. The same text feeds the banner and the
  // lock, so the two cannot disagree.
  const std::string refusal = crm::change_refusal(*e, Session().UserKey);
  panLabel_Bloqueio.SetCaption(refusal.empty() ? std::string() : "        " + refusal);
  panLabel_Bloqueio.SetVisible(!refusal.empty());
  // Must follow the period block, because the lock reads the all-day box to decide on the hour
  // fields. It runs for editable events too, which is what reopens the fields after a locked one.
  Lock_Event_Fields(!refusal.empty());
  const std::optional<long> minutes = Cls_CRM_Alert().chosen_minutes(current_key_);
  // No stored reminder, or one whose minutes are not in the list, selects entry 0.
  const int reminder = minutes ? reminder_index(std::to_string(*minutes)) : -1;
  cboLembrete.SetListIndex(reminder < 0 ? 0 : reminder);
  // Clears the rows of the previous event before the stored participants are added; the single
  // Populate after the loop makes them visible to participant_rows.
  Setup_Participants_Grid();
  for (const crm::Participant& p : store_.participants(current_key_)) add_participant_row(p);
  rptParticipantes.Populate();
  filling_ = false;
  if (recurring_) Recorrente(true);
  return true;
}

// Blanks the screen for an event that is not stored yet, with today as an all-day period. The
// bound keys stay, so the new event belongs to the same document or party.
void frmCRM_Follow_UP::New_Event() {
  SetCaption(kCaption);
  filling_ = true;
  txtAssunto.SetText("");
  txtLocal.SetText("");
  txtValor.SetValue(0);
  dtpInicio_Data.SetValue(vb::Date());
  dtpTermino_Data.SetValue(vb::Date());
  chkSemPeriodo.SetValue(1);
  chkSemPeriodo_Click();
  cboCategoria.SetListIndex(0);
  cboCategoria_Click();
  perEmpl_Responsavel.ClearField();
  txtMemo.SetText("");
  panOwner.SetCaption("");
  panLabel_Bloqueio.SetVisible(false);
  chkPrioridade_Alta.SetValue(0);
  chkPrioridade_Baixa.SetValue(0);
  chkGera_Ocupacao.SetValue(0);
  cboLembrete.SetListIndex(0);
  Setup_Participants_Grid();
  filling_ = false;
  // From here on a save adds an event; left filled, the key would make it overwrite the one shown
  // before.
  current_key_.clear();
}

// Reminders go to employees only: the owner's, the responsible and the participants who are
// employees. A new event of a user without an employee, with none of the others, would save a
// reminder that no one ever sees.
bool frmCRM_Follow_UP::reminder_reaches_nobody(bool responsible) const {
  const int chosen = cboLembrete.ListIndex();
  const std::string figure = chosen > 0 ? cboLembrete.ItemKey(chosen) : std::string();
  // No choice and X mean there is no reminder to lose. The wall entry, -1, has its own recipient
  // check in Validate_Event.
  if (figure.empty() || figure == "X" || figure == "-1") return false;
  // Only a new event is tested. A responsible or an employee behind the current user is enough of
  // a recipient.
  if (!current_key_.empty() || responsible || !vb::Trim(Session().EmployeeKey).empty())
    return false;
  for (const crm::Participant& p : participant_rows())
    if (!vb::Trim(p.employee_key).empty()) return false;
  return true;
}

// Collects every failed check and shows them together at the end, so the user sees all problems in
// one go. It writes nothing and returns true only with no pending item.
bool frmCRM_Follow_UP::Validate_Event() {
  Cls_Security security;
  // Equal start and end are accepted; only an end before the start is refused.
  if (end_time() < start_time())
    security.AddPendencia("A data de término do evento não pode ser inferior à de início.", 2);
  if (vb::Trim(txtAssunto.Text()).empty() && vb::Trim(txtMemo.Text()).empty())
    security.AddPendencia(
        "Pelo menos um dos campos entre Assunto e Anotações precisa estar preenchido. Não é "
        "possível manter ambos sem preenchimento.",
        2);
  // The description is tested rather than the key, so a responsible counts only when the field
  // shows one.
  const bool responsible = !perEmpl_Responsavel.Description().empty();
  // Mode 2 is the one cmdNovo_Click picks for a service order; the other modes leave the
  // responsible optional.
  if (mode_ == 2 && !responsible)
    security.AddPendencia("Este evento obriga a citação de um responsável.", 2);
  // A wall reminder accepts a responsible or any participant row, whether or not that participant
  // is an employee.
  if (cboLembrete.ItemKey(cboLembrete.ListIndex()) == "-1" && !responsible &&
      rptParticipantes.Records().Count() == 0)
    security.AddPendencia("Lembretes de Mural exigem especificar um ou mais destinatários.", 2);
  if (reminder_reaches_nobody(responsible))
    security.AddPendencia(
        "O lembrete não seria mostrado a ninguém: o seu usuário não está ligado a um funcionário. "
        "Informe um Responsável ou um participante funcionário, ou ligue o usuário a um "
        "funcionário no cadastro de usuários.",
        2);
  const EntityKind kind = shown_kind();
  for (const BindingRule& rule : kBindingRules) {
    if (rule.kind != kind) continue;
    // The key is fetched only after a rule has matched, so a kind without a rule never reaches
    // this dereference.
    const std::string key = vb::Trim(*keys_.of(kind));
    // A non-empty purchase-order collection takes the place of the single key, which
    // cmdSalvar_Click fills in for each order later.
    const bool collection = kind == EntityKind::BuyOrder && buy_orders_ && !buy_orders_->empty();
    // A key that names no document is no binding either.
    if (!collection && (key.empty() || !store_.document_exists(kind, key)))
      security.AddPendencia(rule.message, 2);
  }
  if (security.CountPendencias() == 0) return true;
  std::string event;
  (void)security.VerifyPendencias("", "", "", event);
  return false;
}

// Writes the event, participants and reminder as one unit. The outcome leaves the transaction
// through refusal and saved, so the messages appear after it has ended, and current_key_ changes
// only once everything has succeeded.
bool frmCRM_Follow_UP::Save_Event() {
  std::string refusal;
  std::string saved;
  const bool done = Marn_Generic::DoTransaction(
      [&] {
        // Only an existing event can be refused. Asking the store here, inside the transaction,
        // covers a change made by someone else since the event was loaded.
        if (!current_key_.empty()) {
          refusal = store_.lock_for_change(current_key_, Session().UserKey);
          if (!refusal.empty()) return;
        }
        Cls_CRM builder;
        builder.Crmf_Cust_Fkey = keys_.cust;
        builder.Crmf_Dist_Fkey = keys_.dist;
        builder.Crmf_Oser_Fkey = keys_.oser;
        builder.Crmf_Vivi_Fkey = keys_.vivi;
        builder.Crmf_Sebu_Fkey = keys_.sebu;
        builder.Crmf_Fiou_Fkey = keys_.fiou;
        builder.Crmf_Buyo_Fkey = keys_.buyo;
        builder.Crmf_Pror_Fkey = keys_.pror;
        builder.Crmf_Topa_Fkey = keys_.topa;
        builder.Crmf_Tore_Fkey = keys_.tore;
        if (!recurring_) {
          builder.crmf_data_inicio = start_time();
          builder.crmf_data_termino = end_time();
        }
        builder.Crmf_Assunto = vb::Trim(txtAssunto.Text());
        builder.Crmf_Local = vb::Trim(txtLocal.Text());
        // The value keeps two decimals, cut, not rounded.
        const vb::Currency value = vb::Currency::from_double(txtValor.Value());
        // A Currency counts in ten-thousandths, so the integer division drops the last two digits:
        // 12.3456 has raw 123456, becomes 1234 and then 123400, which is 12.34.
        builder.Crmf_Valor = vb::Currency::from_raw(value.raw() / 100 * 100);
        // High priority wins when both boxes are ticked; neither gives 0.
        builder.Crmf_Prioridade = chkPrioridade_Alta.Value() == 1    ? 1
                                  : chkPrioridade_Baixa.Value() == 1 ? 2
                                                                     : 0;
        builder.Crmf_Particular = chkParticular.Value() == 1;
        builder.Crmf_Pessoal = chkPessoal.Value() == 1;
        builder.Crmf_Memo = vb::Trim(txtMemo.Text());
        const int category = cboCategoria.ListIndex();
        // Entry 0 of the list is no category and is stored as an empty key.
        builder.Crmf_Crmc_Fkey = category > 0 ? cboCategoria.ItemKey(category) : std::string();
        builder.Crmf_Concluido = chkConcluido.Value() == 1;
        builder.Crmf_Gera_Ocupacao = chkGera_Ocupacao.Value() == 1;
        builder.Crmf_Para_Empl_Fkey = responsible_key();
        for (const crm::Participant& p : participant_rows())
          builder.Add_Participante({p.name, p.email, p.employee_key});
        // An empty current key adds an event, a filled one updates it. An empty result means the
        // event was not found, and the step below then leaves the reminder alone.
        saved = builder.AddEvent(current_key_, "");
        if (saved.empty()) return;
        const std::string figure = cboLembrete.ItemKey(cboLembrete.ListIndex());
        Cls_CRM_Alert alerts;
        // Entry 0 and X remove any earlier reminder, so clearing the choice on a saved event takes
        // effect. Otherwise the figure is passed as a number, with the flag set only for the wall
        // entry: -1 gives -1 and true, 15 gives 15 and false.
        if (cboLembrete.ListIndex() > 0 && figure != "X")
          alerts.Add_Alert(saved, std::stoi(figure), figure == "-1");
        else
          alerts.Clear_Alert(saved);
      },
      "frmCRM_Follow_UP.Save_Event()");
  // The refusal is tested first, since it also leaves saved empty and would otherwise be reported
  // as a missing event.
  if (!refusal.empty()) {
    ui::MsgBox(refusal, ui::vbExclamation, core::kAppTitle);
    return false;
  }
  if (!done) return false;
  if (saved.empty()) {
    ui::MsgBox("O evento não foi encontrado: ele pode ter sido excluído por outro usuário.",
               ui::vbExclamation, core::kAppTitle);
    return false;
  }
  // Keeping the key means a second save from the same screen updates this event instead of adding
  // another.
  current_key_ = saved;
  return true;
}

// Saves the single event, or one event per order when a collection is set. The checks run once,
// before either path.
void frmCRM_Follow_UP::cmdSalvar_Click() {
  if (read_only_) return;
  if (!Validate_Event()) return;
  if (!buy_orders_) {
    success_ = Save_Event();
    if (!success_) return;
    // Layout 10 closes after a good save and layout 20 refreshes the history; any other layout
    // stays open on the saved event.
    if (layout_ == 10) Hide();
    if (layout_ == 20) Load_History();
    return;
  }
  long made = 0;
  const std::vector<std::string> orders = *buy_orders_;
  for (const std::string& order : orders) {
    keys_.buyo = order;
    // Without this the second order would update the event just made for the first, because
    // Save_Event leaves its key behind.
    current_key_.clear();
    // Each order has its own transaction, so a failure does not undo the events already made. With
    // three orders and one failure the message reads 2 de 3.
    if (Save_Event()) ++made;
  }
  current_key_.clear();
  if (made == static_cast<long>(orders.size()))
    ui::MsgBox("Eventos múltiplos gerados e atrelados com sucesso.", ui::vbInformation,
               core::kAppTitle);
  else
    ui::MsgBox(std::to_string(made) + " de " + std::to_string(orders.size()) +
                   " eventos foram gerados e atrelados; os demais não puderam ser gravados.",
               ui::vbExclamation, core::kAppTitle);
  Hide();
}

void frmCRM_Follow_UP::announce_registered() {
  Voq_Proc::ShowTaskDialog(&tskDialog, "CRM e Follow-Up", "Evento registrado com sucesso!", "",
                           core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconInformation, Voq_Proc::kTaskIconInformation);
}

// Opens a second form on the same bound keys, leaving this one's event alone. The mode follows the
// first filled key, so an event with both a sales order and a customer opens in mode 4, not 3.
void frmCRM_Follow_UP::cmdNovo_Click() {
  const std::pair<const std::string*, int> order[] = {
      {&keys_.oser, 2}, {&keys_.vivi, 4}, {&keys_.sebu, 5}, {&keys_.fiou, 6},  {&keys_.buyo, 7},
      {&keys_.cust, 3}, {&keys_.dist, 8}, {&keys_.pror, 9}, {&keys_.topa, 10}, {&keys_.tore, 11}};
  int mode = 0;
  for (const auto& [key, m] : order)
    if (mode == 0 && !vb::Trim(*key).empty()) mode = m;
  // Without a bound document or party the further event is a free one.
  if (mode == 0) mode = 1;
  frmCRM_Follow_UP other;
  // The mode goes in before the keys, because setting it loads the form that the keys are bound
  // to.
  other.Event_Mode(mode);
  other.Oser_Pkey(keys_.oser);
  other.Vivi_Pkey(keys_.vivi);
  other.Sebu_Pkey(keys_.sebu);
  other.Fiou_Pkey(keys_.fiou);
  other.Buyo_Pkey(keys_.buyo);
  other.Cust_Pkey(keys_.cust);
  other.Dist_Pkey(keys_.dist);
  other.Pror_Pkey(keys_.pror);
  other.Topa_Pkey(keys_.topa);
  other.Tore_Pkey(keys_.tore);
  other.txtLocal.SetText("");
  other.txtValor.SetValue(0);
  other.ShowModal();
  if (other.Success()) {
    announce_registered();
    // Reloads the grid so the further event is listed; this also puts the first row on screen.
    Load_History();
  }
  if (other.loaded()) other.Unload();
}

// Deletes the event selected in the history grid, not current_key_. A read-only form stops before
// the question is asked.
void frmCRM_Follow_UP::cmdExcluir_Click() {
  if (read_only_) return;
  const ui::ReportRecord* record = forms::search::first_selected_record(rptEventos);
  if (!record || record->ItemCount() < 3) return;
  const std::string key = record->Item(2).Value().text_or_empty();
  if (key.empty()) return;
  if (Voq_Proc::ShowTaskDialog(&tskDialog, "Excluir Evento", "Confirma exclusão deste evento?", "",
                               core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
                               Voq_Proc::kTaskIconWarning,
                               Voq_Proc::kTaskIconInformation) != Voq_Proc::kTaskYes)
    return;
  std::string refusal;
  bool deleted = false;
  const bool done = Marn_Generic::DoTransaction(
      [&] {
        // The right to change is asked again for the selected key, inside the transaction that
        // deletes. A refusal skips the delete, keeps deleted false and so leaves the history as it
        // is.
        refusal = store_.lock_for_change(key, Session().UserKey);
        if (refusal.empty()) deleted = Cls_CRM().Delete_Event(key);
      },
      "frmCRM_Follow_UP.cmdExcluir_Click()");
  if (!refusal.empty()) ui::MsgBox(refusal, ui::vbExclamation, core::kAppTitle);
  if (done && deleted) Load_History();
}

// Empties the grid and builds its columns again. The hidden column 3 holds the employee key, which
// participant_rows and the reply code read by that position.
void frmCRM_Follow_UP::Setup_Participants_Grid() {
  rptParticipantes.Records().DeleteAll();
  rptParticipantes.Columns().DeleteAll();
  rptParticipantes.Columns().Add(0, "Participante", 40);
  rptParticipantes.Columns().Add(1, "E-Mail", 40);
  rptParticipantes.Columns().Add(2, "Espécie", 20);
  rptParticipantes.Columns().Add(3, "", 0, false).SetVisible(false);
  rptParticipantes.Populate();
}

// Appends a record without refreshing the grid, so that several can be added in a row. The caller
// has to call Populate afterwards, or participant_rows will not see the new entry.
void frmCRM_Follow_UP::add_participant_row(const crm::Participant& p) {
  ui::ReportRecord& record = rptParticipantes.Records().Add();
  record.AddItem(db::Value(p.name));
  record.AddItem(db::Value(p.email));
  // The kind shown is derived from the key: a participant without one is marked with question
  // marks.
  record.AddItem(db::Value(p.employee_key.empty() ? std::string("??") : kEmployeeKind));
  record.AddItem(db::Value(p.employee_key));
}

// Reads the participants back from the displayed rows, for both the checks and the save. Rows
// without a record, or with fewer than four items, are skipped.
std::vector<crm::Participant> frmCRM_Follow_UP::participant_rows() const {
  std::vector<crm::Participant> out;
  // The cast is needed because this method is const while Rows is reached through a non-const
  // control; the grid is only read.
  const ui::ReportRows& rows = const_cast<ui::ReportControl&>(rptParticipantes).Rows();
  for (int i = 0; i < rows.Count(); ++i) {
    const ui::ReportRecord* r = rows.Row(i).Record();
    if (!r || r->ItemCount() < 4) continue;
    out.push_back({r->Item(0).Value().text_or_empty(), r->Item(1).Value().text_or_empty(),
                   r->Item(3).Value().text_or_empty()});
  }
  return out;
}

void frmCRM_Follow_UP::cmdAdd_Employee_Click() {
  Cls_Search_Generic search;
  search.Table = "Employee";
  search.SearchField = "empl_desc";
  search.ReturnField = "empl_pkey";
  // Limits the search to employees not marked inactive.
  search.WHEREClause = "empl_inativo = 0";
  // A cancelled search or an empty key leaves the list unchanged, as does an employee the store no
  // longer finds.
  if (!search.ShowSearch("", false) || search.GenericPkey().empty()) return;
  const std::optional<crm::Employee> e = store_.employee(search.GenericPkey());
  if (!e) return;
  add_participant_row({e->name, e->email, e->key});
  rptParticipantes.Populate();
}

void frmCRM_Follow_UP::cmdRemover_Click() {
  if (rptParticipantes.SelectedRows().Count() == 0) return;
  ui::ReportRecord* record = rptParticipantes.SelectedRows().Row(0).Record();
  if (!record) return;
  // The record's own index is used, not the row number, since RemoveAt works on the records and
  // not on the displayed rows. Only the first selected row is removed per click, and the stored
  // list changes with the next save.
  rptParticipantes.Records().RemoveAt(record->Index());
  rptParticipantes.Populate();
}
