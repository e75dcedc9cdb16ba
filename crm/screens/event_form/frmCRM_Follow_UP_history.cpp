// The event form's history of the bound document or party, reply and copy, the details of the
// bound document, the read-only switch and the close button.
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "crm/events/Cls_CRM.h"
#include "crm/screens/contacts/contact_owner.h"
#include "crm/screens/event_form/frmCRM_Follow_UP.h"
#include "finance/screens/titles/title_openers.h"
#include "forms/screens/search/picker_grid.h"
#include "invoicing/screens/viewer/document_viewer.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/screens/orders/frmOP_open.h"
#include "purchasing/screens/buy_orders/buy_order_entry_commands.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_release/order_release_entries.h"
#include "services/screens/orders/frmOrdemServico.h"

namespace {

// Fills the history grid with the events of the bound keys and loads the selected row through
// VoqLoad, which also decides whether the fields are locked. Reply and copy run in a second
// instance of the form: it loads the source event, drops current_key_ so that a save adds a new
// event, and hands its outcome back through Success. The details button and the summary print each
// walk the bound keys in a fixed order and act on the first one filled. These methods share keys_,
// current_key_, read_only_ and layout_ with the loading and saving code.
constexpr const char* kCaption = "Evento - CRM e Follow-UP";
constexpr const char* kEmployeeKind = "Funcionário ou Colaborador";

// The budget in the order entry form, read-only and modal, with its follow-up buttons on.
void show_budget_read_only(const std::string& sebu_pkey) {
  auto budget = std::make_unique<sales::frmPedVenda>();
  {
    // The busy pointer lives only in this block, so it is gone before the modal form starts
    // waiting for the user.
    ui::BusyPointer busy;
    budget->SetTipoDocumento(1);
    budget->Load();
    budget->SetCurrentKey(sebu_pkey);
    budget->SetUpdatable(false);
    budget->cmdNovo_Follow_Up.SetEnabled(true);
    budget->cmdEditar_Follow_Up.SetEnabled(true);
    budget->VoqLoad(sebu_pkey, false);
  }
  budget->ShowModal();
  if (budget->loaded()) budget->Unload();
}

}  // namespace

// Rebuilds the grid from the store, then puts an event on screen: the first row if there is one,
// else a blank event. After a save the form therefore shows the first row of the history,
// whichever event that is.
void frmCRM_Follow_UP::Load_History() {
  const auto rows = store_.history(keys_, Session().DatabaseUpper() == "HALDOR_SUPR");
  // Without a result the old rows and the event on screen stay untouched.
  if (!rows) return;
  rptEventos.Records().DeleteAll();
  rptEventos.Columns().DeleteAll();
  rptEventos.Columns().Add(0, "Início", 90);
  rptEventos.Columns().Add(1, "Proprietário", 150);
  // The hidden key columns carry no text for the user; item 2 is the event key that the selection
  // handler and cmdExcluir_Click read back by position, so the order of AddItem below must match.
  rptEventos.Columns().Add(2, "crmf_pkey", 0).SetVisible(false);
  rptEventos.Columns().Add(3, "crmf_owner_cuse_fkey", 0).SetVisible(false);
  for (const crm::HistoryRow& r : *rows) {
    ui::ReportRecord& record = rptEventos.Records().Add();
    // The item keeps the date itself as its value and shows the formatted text as caption; an
    // event without a start gets a null value and an empty caption.
    record.AddItem(r.start ? db::Value(*r.start) : db::Value::null())
        .SetCaption(r.start ? vb::Format(db::Value(*r.start), "dd/mm/yyyy") : std::string());
    record.AddItem(db::Value(r.owner_name));
    record.AddItem(db::Value(r.event_key));
    record.AddItem(db::Value(r.owner_key));
  }
  rptEventos.Populate();
  if (rptEventos.Rows().Count() > 0) {
    rptEventos.SetFocusedRow(&rptEventos.Rows().Row(0));
    rptEventos_SelectionChanged();
  } else {
    New_Event();
  }
}

// Turns the selected row into the event on screen. It returns without loading when there is no
// selected record, the record has too few items or its key is empty.
void frmCRM_Follow_UP::rptEventos_SelectionChanged() {
  const ui::ReportRecord* record = forms::search::first_selected_record(rptEventos);
  if (!record || record->ItemCount() < 3) return;
  const std::string key = record->Item(2).Value().text_or_empty();
  if (key.empty()) return;
  VoqLoad(key);
}

// The one switch between editable and read-only. It also sets read_only_, which the save and
// delete handlers test for themselves, so disabling the buttons is not the only barrier.
void frmCRM_Follow_UP::Lock_Event_Fields(bool locked) {
  read_only_ = locked;
  for (ui::TextBox* t : {&txtAssunto, &txtLocal, &txtDocumento, &txtMemo}) t->SetLocked(locked);
  txtValor.SetReadOnly(locked);
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &chkPrioridade_Alta, &chkPrioridade_Baixa, &dtpInicio_Data, &dtpTermino_Data,
           &chkSemPeriodo, &cboCategoria, &chkConcluido, &chkParticular, &chkPessoal,
           &perEmpl_Responsavel, &chkGera_Ocupacao, &cboLembrete, &cmdSalvar, &cmdExcluir,
           &cmdAdd_Employee, &cmdRemover})
    c->SetEnabled(!locked);
  // The entity list stays open only for modes below 2 or above 9: mode 1 or 10 leaves it enabled,
  // mode 4 keeps it fixed even on an editable event.
  cboEntidade.SetEnabled(!locked && (mode_ < 2 || mode_ > 9));
  // The hours depend on the all-day box as well as the lock, so that box must hold its final value
  // before this method is called.
  const bool times = !locked && chkSemPeriodo.Value() == 0;
  dtpInicio_Hora.SetEnabled(times);
  dtpTermino_Hora.SetEnabled(times);
  // Unlocking has just enabled the period fields again, so the recurring state has to be applied
  // once more.
  if (recurring_ && !locked) Recorrente(true);
}

// Loads the source event, then rewrites the fields into a reply. The quoted block and the subject
// are built from what VoqLoad put on screen, so the quote must be taken before the dates and the
// owner caption are replaced.
void frmCRM_Follow_UP::VoqResponder(const std::string& event_key) {
  std::string owner;
  if (!VoqLoad(event_key, &owner)) return;
  const std::string id = event_id_;
  const std::string memo = vb::Trim(txtMemo.Text());
  // An empty memo gives no quoted block, and the reply starts with empty notes.
  if (!memo.empty()) {
    const std::string nl = "\r\n";
    txtMemo.SetText(nl + nl + "-----Mensagem original ID: " + id + "-----" + nl +
                    "Proprietário: " + panOwner.Caption() + nl +
                    "Início: " + vb::Format(db::Value(dtpInicio_Data.Date()), "dd/mm/yyyy") + " " +
                    vb::Format(db::Value(dtpInicio_Hora.Date()), "hh:nn:ss") + nl +
                    "Término: " + vb::Format(db::Value(dtpTermino_Data.Date()), "dd/mm/yyyy") +
                    " " + vb::Format(db::Value(dtpTermino_Hora.Date()), "hh:nn:ss") + nl +
                    "Assunto: " + vb::Trim(txtAssunto.Text()) + nl + nl + memo);
  }
  // The replied-to owner joins the participants; the one who replies leaves them.
  if (vb::UCase(owner) != vb::UCase(Session().UserKey) && owner != crm::kSystemUser) {
    const std::string employee = store_.employee_of_user(owner);
    const std::vector<crm::Participant> listed = participant_rows();
    const bool present = std::any_of(listed.begin(), listed.end(), [&](const crm::Participant& p) {
      return vb::UCase(p.employee_key) == vb::UCase(employee);
    });
    if (!employee.empty() && !present) {
      const std::optional<crm::Employee> e = store_.employee(employee);
      add_participant_row({e ? e->name : std::string(), e ? e->email : std::string(), employee});
    }
  }
  // A replying user without an employee cannot be matched to a row, so the list is left as it is.
  const std::string mine = store_.employee_of_user(Session().UserKey);
  if (!mine.empty()) {
    for (int i = 0; i < rptParticipantes.Records().Count(); ++i) {
      const ui::ReportRecord& r = rptParticipantes.Records().Record(i);
      if (r.ItemCount() > 3 && vb::UCase(r.Item(3).Value().text_or_empty()) == vb::UCase(mine)) {
        rptParticipantes.Records().RemoveAt(i);
        // Stopping after the first match also avoids going on with an index that the removal has
        // shifted.
        break;
      }
    }
  }
  rptParticipantes.Populate();
  // The reply becomes an all-day event of today; the times of the source survive only in the
  // quoted text.
  dtpInicio_Data.SetValue(vb::Date());
  dtpTermino_Data.SetValue(vb::Date());
  dtpInicio_Hora.SetValue(vb::TimeSerial(0, 0, 0));
  dtpTermino_Hora.SetValue(vb::TimeSerial(0, 0, 0));
  chkSemPeriodo.SetValue(1);
  // VoqLoad may have locked the fields for the source event; the reply is a new event and must be
  // editable.
  Lock_Event_Fields(false);
  chkSemPeriodo_Click();
  // With id 57 and subject Visita this gives RES(ID57): Visita. The cut at 120 characters counts
  // the prefix, so a long subject loses its end.
  txtAssunto.SetText(vb::Left("RES(ID" + id + "): " + vb::Trim(txtAssunto.Text()), 120));
  panOwner.SetCaption(Session().UserLogin);
  panLabel_Bloqueio.SetVisible(false);
  SetCaption(kCaption);
  current_key_.clear();
  cmdResponder.SetVisible(false);
  cmdCopiar.SetVisible(false);
}

void frmCRM_Follow_UP::VoqCopiar(const std::string& event_key) {
  if (!VoqLoad(event_key)) return;
  SetCaption(kCaption);
  // With no current key the next save adds an event instead of overwriting the source.
  current_key_.clear();
  cmdResponder.SetVisible(false);
  cmdCopiar.SetVisible(false);
  // A copy is a new event of the user: another owner's lock does not carry over to it.
  panLabel_Bloqueio.SetVisible(false);
  Lock_Event_Fields(false);
}

// Does nothing without a saved event, since the child loads its source by key. Event_Mode comes
// first because it loads the child form that the reply or copy then fills.
bool frmCRM_Follow_UP::open_child(bool reply) {
  if (current_key_.empty()) return false;
  frmCRM_Follow_UP other;
  other.Event_Mode(mode_);
  if (reply)
    other.VoqResponder(current_key_);
  else
    other.VoqCopiar(current_key_);
  other.ShowModal();
  // The outcome is read before the child is unloaded. It replaces this form's own success_, so a
  // cancelled child sets it to false.
  success_ = other.Success();
  if (other.loaded()) other.Unload();
  if (success_) {
    announce_registered();
    if (layout_ == 10) Hide();
    if (layout_ == 20) Load_History();
  }
  return success_;
}

void frmCRM_Follow_UP::cmdResponder_Click() { open_child(true); }
void frmCRM_Follow_UP::cmdCopiar_Click() { open_child(false); }

void frmCRM_Follow_UP::cmdFechar_Click() {
  success_ = false;
  // Hiding instead of unloading lets the opener still read Success after the modal call returns.
  Hide();
}

// Opens the first filled key in this order, so an event holding both a budget and a customer shows
// the budget. With no key at all nothing opens, and an exception from any opener ends in the
// warning dialog.
void frmCRM_Follow_UP::cmdDocumento_Detalhes_Click() {
  try {
    if (!keys_.oser.empty()) return services::open_service_order(keys_.oser);
    if (!keys_.vivi.empty()) return sales::order_release::show_order_read_only(keys_.vivi);
    if (!keys_.sebu.empty()) return show_budget_read_only(keys_.sebu);
    if (!keys_.fiou.empty()) return invoicing::viewer::show_outgoing_document(keys_.fiou);
    if (!keys_.buyo.empty()) {
      purchasing::open_stored_order(keys_.buyo, false);
      return;
    }
    if (!keys_.cust.empty()) return crm::show_customer_card(keys_.cust);
    if (!keys_.dist.empty()) return crm::show_supplier_card(keys_.dist);
    if (!keys_.tore.empty()) return finance::titles::show_receivable(keys_.tore);
    if (!keys_.topa.empty()) return finance::titles::show_payable(keys_.topa);
    if (!keys_.pror.empty()) return production::show_production_order(keys_.pror, false);
  } catch (const std::exception& e) {
    Voq_Proc::ShowTaskDialog(
        &tskDialog, "Erro ao Detalhar",
        "Não foi possível detalhar o documento. Clique em \"Mais Detalhes\" para maiores "
        "informações.",
        e.what(), core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
        Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
  }
}

// The preview of a template of the report folder over the events whose `field` is the key
// (braces and quotes left out of it, so it stays one literal of the formula).
void frmCRM_Follow_UP::preview(const std::string& file, const std::string& field,
                               const std::string& key) {
  std::string literal;
  for (char c : key)
    if (c != '{' && c != '}' && c != '\'') literal += c;
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename(file);
  report.SelectionFormula("{CRM_Follow_Up." + field + "}='" + literal + "'");
  report.ShowReport(false, false, false);
}

void frmCRM_Follow_UP::cmdImprimir_Click() {
  // A new event, reply or copy has no key until it is saved. Only the key goes to the report, not
  // the edited field contents.
  if (current_key_.empty()) {
    ui::MsgBox("O evento precisa estar salvo primeiro para poder ser impresso.", ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  preview("CRM_FollowUp.rpt", "crmf_pkey", current_key_);
}

void frmCRM_Follow_UP::cmdImprimir_Sint_Click() {
  // Each entry gives the key, the suffix of the template name and the field to filter on. With
  // only a customer bound, the template is CRM_FollowUp_Sint_Cust.rpt, filtered on Crmf_Cust_Fkey;
  // payables and receivables have no entry and end in the message below.
  const std::tuple<const std::string*, const char*, const char*> order[] = {
      {&keys_.cust, "Cust", "Crmf_Cust_Fkey"}, {&keys_.dist, "Dist", "Crmf_Dist_Fkey"},
      {&keys_.oser, "Oser", "Crmf_Oser_Fkey"}, {&keys_.vivi, "Vivi", "Crmf_Vivi_Fkey"},
      {&keys_.sebu, "Sebu", "Crmf_Sebu_Fkey"}, {&keys_.fiou, "Fiou", "Crmf_Fiou_Fkey"},
      {&keys_.buyo, "Buyo", "Crmf_Buyo_Fkey"}, {&keys_.pror, "Pror", "Crmf_Pror_Fkey"}};
  for (const auto& [key, suffix, field] : order) {
    if (vb::Trim(*key).empty()) continue;
    preview(std::string("CRM_FollowUp_Sint_") + suffix + ".rpt", field, vb::Trim(*key));
    return;
  }
  ui::MsgBox("Impressão não disponível.", ui::vbExclamation, core::kAppTitle);
}
