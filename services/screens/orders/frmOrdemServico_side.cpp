// The service order form's print button (the preview of the saved order, or its label in the
// installation that prints labels), its photos, the deletion of its CRM events, and the invoice
// viewer and customer record it opens.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_work.h"
#include "core/data/mod_general_trevandolio_sql.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/dialogs/frmFoto.h"
#include "core/screens/forms/form_instances.h"
#include "core/services/hook_registry.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/screens/titles/frmAccount_ToPay.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/host.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "registers/screens/customer/frmCustomer.h"
#include "registers/screens/customer/frmCustomer_Sellpoint.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "security/rights/Cls_Security.h"
#include "services/console/os_print_store.h"
#include "services/orders/os_photo_files.h"
#include "services/orders/os_sql.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"
#include "services/screens/orders/frmOS_Fotos.h"
#include "services/screens/orders/frmOrdemServico.h"

namespace services {

namespace ds = document_store;

// Handles the order form's buttons, lists and calendar by reading or changing rows of the order
// stored under key_, then reloading the list affected. Photo and event lists carry the row's key
// in their last column, and the handlers take it from the first selected row. CRM events are
// created and opened through the functions held by console_openers(), while moves and deletions go
// straight to the store. The calendar raises its own handlers when code adds or removes events, so
// agenda_loading_ and agenda_removing_ tell those handlers to ignore such changes. Other forms are
// shown modally, and their result is read before they are unloaded.
void frmOrdemServico::cmdImprimir_Click() {
  // The saved row is printed: an order never saved has nothing to print.
  if (key_.empty()) return;
  const ds::StoredOrder order = ds::load_header(os_sql::conn(), key_);
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename("os.rpt");
  report.Subject("");
  report.Cust_Pkey(order.text("oser_cust_fkey"));
  // For this database a label layout replaces the os.rpt set above, picked by the order's site.
  // The other report settings stay as they are.
  if (Session().DatabaseUpper() == "QIX_SOVRENA") {
    report.Report_Filename(order.text("oser_site") == "008" ? "Etiqueta_OS_MB.rpt"
                                                            : "Etiqueta_OS.rpt");
    // The f_sinal formula is set only when the order refers to a sell order; otherwise the layout
    // keeps whatever it has for it.
    const std::string sell_order = order.text("oser_vivi_fkey");
    if (!sell_order.empty())
      report.AddFormula(
          "f_sinal",
          vb::truncate_to(vb::Currency::from_double(Cls_Sell_Order().Pegar_Valor_Sinal(sell_order)),
                          2)
              .to_fixed(2));
    ds::write_label_items(os_sql::conn(), key_);
  }
  const std::string mail = console::customer_mail(key_);
  if (!mail.empty()) report.EMail(mail);
  // The braces are taken out of a copy, because the selection formula compares the key without
  // them while the store calls use key_ as it is. A key "{AB-12}" is thus looked up as 'AB-12'.
  std::string key = key_;
  std::erase(key, '{');
  std::erase(key, '}');
  report.SelectionFormula("{OS.oser_pkey} = '" + mod_General_Trevandolio::SqlQuote(key) + "'");
  report.ShowReport(false, false, false);
}

void frmOrdemServico::cmdFoto_Novo_Click() {
  if (key_.empty()) {
    ui::MsgBox("Somente OS já salvas podem ter fotos capturadas.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  frmFoto dialog;
  dialog.ShowModal();
  // The picture form hands its result back in the image's Tag: a file path, or the word EXCLUIR
  // when there is no picture to keep. Both this and the description are read before the form is
  // unloaded.
  const std::string path = dialog.imgFoto.Tag();
  if (dialog.Success() && !path.empty() && path != "EXCLUIR") {
    // The row and its picture are one statement: no photo is ever left without its image.
    if (const std::optional<db::Bytes> picture = photo_files::read_picture(path))
      ds::add_photo(os_sql::conn(), key_, dialog.txtDescricao.Text(), *picture);
  }
  // The form may already have been unloaded by the time ShowModal returns, so this is checked
  // first.
  if (dialog.loaded()) dialog.Unload();
  load_side_lists();
}

// Returns the id of the first selected photo, or 0 when no row is selected, the row has no record,
// or its id is null or empty. The id sits in the last column: with 5 items it is item 4. Callers
// treat 0 as nothing to do.
long frmOrdemServico::selected_photo() {
  if (rptFotos.SelectedRows().Count() == 0) return 0;
  ui::ReportRecord* rec = rptFotos.SelectedRows().Row(0).Record();
  if (rec == nullptr) return 0;
  const db::Value& id = rec->Item(rec->ItemCount() - 1).Value();
  return id.is_null() || id.is_empty() ? 0 : vb::CLng(id);
}

void frmOrdemServico::cmdFoto_Excluir_Click() {
  const long id = selected_photo();
  if (id == 0) return;
  if (ui::MsgBox("Confirma exclusão da imagem?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  // Deletion needs both the confirmation above and an authenticated user. VerifyPendencias
  // returning false ends the handler before the store is touched.
  Cls_Security security;
  security.AddPendencia("Para excluir fotos é necessário autenticar o usuário.", 1, "EXCLUIR FOTO");
  std::string event;
  if (!security.VerifyPendencias("Exclusão de Foto na Ordem de Serviço", txtCodigo.Text(), "",
                                 event))
    return;
  ds::delete_photo(os_sql::conn(), key_, id);
  load_side_lists();
}

// From the general data tab: a new order is first saved, after the same checks as the save
// buttons, so that the photo has an order to belong to.
void frmOrdemServico::cmdNova_Foto_Click() {
  Cls_Security security;
  if (cboOS_Tipo.ListIndex() < 0) security.AddPendencia("O Campo TIPO DE OS é obrigatório.", 2);
  if (cboOS_Status.ListIndex() < 0) security.AddPendencia("O Campo STATUS DA OS é obrigatório.", 2);
  std::string event;
  if (!security.VerifyPendencias("", "", "", event)) return;
  // The short circuit matters: an order that already has a key skips both calls, and a new one is
  // saved only after Validar_Campos accepts it. When either fails the photo form is not opened.
  if (key_.empty() && (!Validar_Campos() || !VoqSave())) return;
  cmdFoto_Novo_Click();
}

void frmOrdemServico::cmdFoto_Novo_Varias_Click() {
  if (key_.empty()) {
    ui::MsgBox("Somente OS já salvas podem ter fotos capturadas.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  ui::FileDialogRequest request;
  request.folder = true;
  request.title = "Selecione a pasta contendo arquivos BMP ou JPG:";
  const std::optional<std::string> folder = ui::host().file_dialog(request);
  // A cancelled dialog and an empty folder name both end here, before the user is asked to
  // confirm.
  if (!folder || folder->empty()) return;
  if (ui::MsgBox("Confirma importação de todas as fotos JPG ou BMP existentes na pasta escolhida? "
                 "Arquivos inválidos ou inexistentes serão ignorados.",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  Marn_Generic::BusyWork busy("Carregando fotos...");
  ds::import_photos(os_sql::conn(), key_, photo_files::folder_picture_files(*folder));
  load_side_lists();
}

// Shows a stored photo for viewing only. The picture form displays a file, so the stored bytes are
// first written to a temporary one, which is removed after the form closes.
void frmOrdemServico::cmdFoto_Detalhar_Click() {
  const long id = selected_photo();
  if (id == 0) return;
  const db::Bytes picture = ds::photo_picture(os_sql::conn(), key_, id);
  frmFoto dialog;
  dialog.Load();
  const std::optional<std::filesystem::path> written = photo_files::write_temporary(picture);
  if (!written) {
    ui::MsgBox("Não foi possível carregar a imagem.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  const std::filesystem::path file = *written;
  // Bytes that are not a picture leave the image blank and tagged EXCLUIR, the same mark
  // cmdFoto_Novo_Click reads as no picture.
  const bool is_picture = photo_files::is_picture(picture);
  dialog.imgFoto.SetPicture(is_picture ? file.string() : std::string());
  dialog.imgFoto.SetTag(is_picture ? file.string() : std::string("EXCLUIR"));
  // The capture and open buttons are disabled and the description below is locked, since nothing
  // changed here would be written back to the order.
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &dialog.cmdCapturar_Webcam, &dialog.cmdFoto_Novo, &dialog.cmdFoto_Abrir})
    c->SetEnabled(false);
  dialog.cmdClose.SetVisible(false);
  dialog.txtDescricao.SetText(ds::photo_description(os_sql::conn(), key_, id));
  dialog.txtDescricao.SetLocked(true);
  dialog.ShowModal();
  if (dialog.loaded()) dialog.Unload();
  // With an error code, remove does not throw, so a temporary file that can't be deleted doesn't
  // disturb the user.
  std::error_code ec;
  std::filesystem::remove(file, ec);
}

void frmOrdemServico::cmdSalvar_Foto_Click() {
  if (const long id = selected_photo(); id != 0) save_photo_as(key_, id);
}

// A new CRM event of the order, through the CRM event form its area installs; the list is
// read again when it was saved.
void frmOrdemServico::cmdCRM_Novo_Click() {
  const auto& opener = mod_frmOS_Maintenance::console_openers().crm_new_event;
  if (!opener) return core::services::show_not_built("Eventos de CRM");
  if (opener(key_, perCustomer.Description())) Load_CRM();
}

// A stored event of the order, in the CRM event form; the list and the agenda are read again
// when it was saved.
void frmOrdemServico::cmdCRM_Detalhes_Click() {
  ui::ReportRecord* rec =
      rptCRM.SelectedRows().Count() == 0 ? nullptr : rptCRM.SelectedRows().Row(0).Record();
  if (rec == nullptr)
    return task_warning("Evento não Selecionado",
                        "Nenhum evento foi selecionado para detalhamento");
  const auto& opener = mod_frmOS_Maintenance::console_openers().crm_open_event;
  if (!opener) return core::services::show_not_built("Eventos de CRM");
  // The opener returns true when the event was saved; a false result leaves the list and the
  // agenda as they are.
  if (opener(rec->Item(rec->ItemCount() - 1).Value().text_or_empty())) {
    Load_CRM();
    Load_Agenda();
  }
}

void frmOrdemServico::tabCRM_Click() {
  if (tabCRM.Tab() == 0) Load_CRM();
  if (tabCRM.Tab() == 1) Load_Agenda();
}

// Rebuilds the calendar from the order's stored events. agenda_loading_ stays set throughout,
// because cldCalendar_EventAdded would otherwise take each event added here for a pasted copy and
// create it again in the CRM.
void frmOrdemServico::Load_Agenda() {
  agenda_loading_ = true;
  agenda_responsibles_.clear();
  cldCalendar.RemoveAllEvents();
  cldCalendar.Populate();
  for (const ds::AgendaRow& r : ds::agenda_events(os_sql::conn(), key_)) {
    // Each responsible is kept once, in order of first appearance. This has to come before the
    // label is set below, which is looked up in the same list.
    if (!r.responsible.empty() &&
        std::find(agenda_responsibles_.begin(), agenda_responsibles_.end(), r.responsible) ==
            agenda_responsibles_.end())
      agenda_responsibles_.push_back(r.responsible);
    ui::CalendarEvent e;
    e.StartTime = r.start;
    e.EndTime = r.end;
    e.Subject = vb::UCase(r.employee_name.empty() ? r.subject : r.employee_name);
    e.Body = r.memo;
    e.Location = r.place;
    e.PrivateFlag = r.particular;
    // These properties link the calendar item to its stored row: crmf_pkey is read back when the
    // item is opened, moved or deleted, and crmf_para_empl_fkey when a copy of it is added.
    e.SetCustomProperty("crmf_pkey", r.event);
    e.SetCustomProperty("empl_desc", vb::UCase(r.employee_name));
    e.SetCustomProperty("crmf_para_empl_fkey", r.responsible);
    e.Label = IndexOf_Responsavel(r.responsible);
    cldCalendar.AddEvent(std::move(e));
  }
  // The view returns to the server's current date on each reload, whatever day was being shown.
  cldCalendar.ShowDay(Marn_Generic::GetServerDate());
  cldCalendar.Populate();
  agenda_loading_ = false;
}

// Gives the calendar label for a responsible: the position in agenda_responsibles_ counted from 1,
// or 0 when not found, as for an event with no responsible. The second one listed is at offset 1
// and so gets label 2. Labels depend on the current load and may differ for the same person after
// another.
int frmOrdemServico::IndexOf_Responsavel(const std::string& key) const {
  const auto at = std::find(agenda_responsibles_.begin(), agenda_responsibles_.end(), key);
  return at == agenda_responsibles_.end() ? 0
                                          : static_cast<int>(at - agenda_responsibles_.begin()) + 1;
}

// A double click on an event opens it; one on a free time of a saved order offers a new event
// there.
void frmOrdemServico::cldCalendar_DoubleClick() {
  const ui::CalendarHit& hit = cldCalendar.HitTest();
  const mod_frmOS_Maintenance::ConsoleOpeners& openers = mod_frmOS_Maintenance::console_openers();
  if (const ui::CalendarEvent* e = cldCalendar.FindEvent(hit.item)) {
    if (!openers.crm_open_event) return core::services::show_not_built("Eventos de CRM");
    openers.crm_open_event(e->CustomProperty("crmf_pkey"));
    // The agenda is read again whether or not the event was saved, so the handler must not use e
    // after this call.
    Load_Agenda();
    return;
  }
  if (!hit.on_time || key_.empty()) return;
  if (!openers.crm_event_at) return core::services::show_not_built("Eventos de CRM");
  // The proposed event lasts one hour: a click at 14:30 gives 14:30 to 15:30.
  const vb::DateTime end = vb::DateAdd("h", 1, hit.at);
  if (openers.crm_event_at(key_, perCustomer.Description(), hit.at, end)) Load_Agenda();
}

// A copy pasted or dragged in the calendar becomes a new event of the order.
void frmOrdemServico::cldCalendar_EventAdded(ui::CalendarEvent& event) {
  // Events put in by Load_Agenda, by the end of this handler or by the restore in
  // cldCalendar_EventDeleted are already stored and must not be created again.
  if (agenda_loading_) return;
  const auto& add = mod_frmOS_Maintenance::console_openers().crm_add_event;
  std::string key;
  // The key stays empty when no function is installed or the order is unsaved, and the copy is
  // then only removed from the calendar.
  if (add && !key_.empty())
    key = add({.order_key = key_,
               .subject = "AGENDAMENTO DE OS - " + txtCodigo.Text(),
               .place = perCustomer.Description(),
               .responsible = event.CustomProperty("crmf_para_empl_fkey"),
               .start = event.StartTime,
               .end = event.EndTime});
  // The item the calendar added is taken out and replaced by one carrying the new key. The flag is
  // needed because a copy may still hold the crmf_pkey of its source, and cldCalendar_EventDeleted
  // would otherwise go on to delete that stored event.
  agenda_removing_ = true;
  cldCalendar.DeleteEvent(event.Id);
  agenda_removing_ = false;
  if (key.empty()) {
    if (!add) core::services::show_not_built("Eventos de CRM");
    return;
  }
  event.SetCustomProperty("crmf_pkey", key);
  agenda_loading_ = true;
  cldCalendar.AddEvent(event);
  agenda_loading_ = false;
}

void frmOrdemServico::cldCalendar_EventChanged(ui::CalendarEvent& event) {
  const std::string key = event.CustomProperty("crmf_pkey");
  // An item without a key has no stored row to move.
  if (key.empty()) return;
  ds::move_crm_event(os_sql::conn(), key_, key, event.StartTime, event.EndTime);
}

void frmOrdemServico::cldCalendar_EventDeleted(ui::CalendarEvent& event) {
  const std::string key = event.CustomProperty("crmf_pkey");
  if (key.empty() || agenda_removing_) return;
  // Puts the item back when the deletion is refused. With agenda_loading_ set,
  // cldCalendar_EventAdded lets it in as it is, with its key, instead of creating a second event.
  const auto put_back = [&] {
    agenda_loading_ = true;
    cldCalendar.AddEvent(event);
    agenda_loading_ = false;
  };
  // Ownership is read from the stored row, not from the calendar item, and is tested before the
  // question so that other users are not asked to confirm something they can't do.
  if (ds::crm_event_owner(os_sql::conn(), key_, key) != vb::Trim(Session().UserKey)) {
    ui::MsgBox("Somente o dono do evento pode excluí-lo.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    return put_back();
  }
  if (!task_question("Exclusão de Evento", "Confirma a exclusão permanente deste evento?"))
    return put_back();
  ds::delete_crm_event(os_sql::conn(), key_, key);
}

// A payable title of the order: the payable form pre-filled, and the saved title bound to it.
void frmOrdemServico::cmdNovo_Titulo_Click() {
  if (key_.empty()) {
    ui::MsgBox("Somente OS já salvas podem gerar títulos a pagar.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  // Any payable form already open is discarded, so that the new title starts on a fresh instance.
  Forms().unload<frmAccount_ToPay>();
  frmAccount_ToPay& payable = Forms().get<frmAccount_ToPay>();
  payable.VoqNew(false);
  payable.txtDocu_Numb.SetText("OS " + txtCodigo.Text());
  payable.txtDesc.SetText("SERVIÇO OS " + txtCodigo.Text());
  // Clearing the choice first leaves the branch blank when no entry matches, instead of keeping
  // one preselected by the form.
  payable.cboFilial.SetListIndex(-1);
  // The branch code is held in the last 10 characters of each entry, padded with spaces: an entry
  // ending in "       003" matches branch "003".
  for (int i = 0; i < payable.cboFilial.ListCount(); ++i)
    if (vb::Trim(vb::Right(payable.cboFilial.List(i), 10)) == branch()) {
      payable.cboFilial.SetListIndex(i);
      break;
    }
  payable.SetHide_OnSave(true);
  payable.ShowModal();
  // The key must be read before the form is unloaded. An empty key means no title was saved, and
  // nothing is bound to the order.
  const std::string title = vb::Trim(payable.CurrentKey());
  Forms().unload<frmAccount_ToPay>();
  if (!title.empty()) ds::bind_payable(os_sql::conn(), key_, title);
  load_side_lists();
}

void frmOrdemServico::cmdCRM_Excluir_Click() {
  ui::ReportRecord* rec =
      rptCRM.SelectedRows().Count() == 0 ? nullptr : rptCRM.SelectedRows().Row(0).Record();
  if (rec == nullptr) {
    task_warning("Evento não Selecionado", "Nenhum evento foi selecionado para exclusão");
    return;
  }
  const std::string event = rec->Item(rec->ItemCount() - 1).Value().text_or_empty();
  // Only the owner deletes an event, checked against the stored row.
  if (ds::crm_event_owner(os_sql::conn(), key_, event) != vb::Trim(Session().UserKey)) {
    ui::MsgBox("Somente o dono do evento pode excluí-lo.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  if (!task_question("Confirmação de Exclusão",
                     "Confirma exclusão deste evento? ATENÇÃO: Essa operação é irreversível."))
    return;
  ds::delete_crm_event(os_sql::conn(), key_, event);
  // Only the list is read again here; the agenda catches up when its tab is clicked, since
  // tabCRM_Click reloads it.
  Load_CRM();
}

void frmOrdemServico::cmdDetalhar_NF_Click() {
  ui::ReportRecord* rec = rptNota_Fiscal.SelectedRows().Count() == 0
                              ? nullptr
                              : rptNota_Fiscal.SelectedRows().Row(0).Record();
  if (rec == nullptr) return;
  const std::string document = rec->Item(rec->ItemCount() - 1).Value().text_or_empty();
  invoicing::viewer::frm_ConsultaNotaFiscal viewer;
  {
    // The inner block ends the busy pointer before the viewer is shown, as the modal call would
    // otherwise keep it on until the viewer closed.
    ui::BusyPointer busy;
    ui::DoEvents();
    viewer.Load();
    viewer.SetDocumentChange(false);
    viewer.CarregaNotaFiscal(document);
  }
  viewer.ShowModal();
  if (viewer.loaded()) viewer.Unload();
}

// The customer's record, then the question whether to take over what may have changed there.
void frmOrdemServico::cmdDetalhes_Click() {
  if (perCustomer.Description().empty()) return;
  registers::frmCustomer card;
  card.Load();
  // The customer's full key is the company code followed by the trimmed customer code.
  card.VoqLoad(Session().CompanyCode + vb::Trim(perCustomer.Code()));
  card.ShowModal();
  if (card.loaded()) card.Unload();
  cmdCopy_Click();
}

// A new customer registered (or the shown one changed) and taken into the order.
void frmOrdemServico::cmdNovo_Cliente_Click() {
  // When the customer field is disabled the order's customer may not be changed, so neither form
  // is opened.
  if (!perCustomer.Enabled()) return;
  std::string chosen;
  if (Session().DatabaseUpper() == "QIX_SOVRENA") {
    registers::frmCustomer_Sellpoint counter;
    counter.Load();
    if (!perCustomer.Description().empty()) {
      counter.txtCodigo.SetText(perCustomer.Code());
      counter.VoqLoad(Session().CompanyCode + vb::Trim(perCustomer.Code()));
      // Code 000000 is not edited as a customer: the counter form is switched to a new record
      // instead.
      if (vb::Trim(perCustomer.Code()) == "000000") counter.cmdNovo_Click();
    }
    counter.ShowModal();
    // In both branches the key is taken before the form is unloaded; an empty one leaves the
    // order's customer unchanged.
    chosen = vb::Trim(counter.CurrentKey());
    if (counter.loaded()) counter.Unload();
  } else {
    registers::frmCustomer card;
    card.Load();
    card.cmdRetornar.SetVisible(true);
    card.VoqNew();
    card.ShowModal();
    chosen = vb::Trim(card.CurrentKey());
    if (card.loaded()) card.Unload();
  }
  if (chosen.empty()) return;
  // Mid counts from 1, so this drops the two leading characters, the company code, and keeps the
  // customer code: "01000123" becomes "000123".
  perCustomer.SetCode(vb::Mid(chosen, 3));
  // The lookup is raised by hand after the code is set, so that the field resolves the customer
  // from it.
  perCustomer.RaiseLookup(ui::kLookupCode);
}

}  // namespace services
