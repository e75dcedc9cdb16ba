/*
 * Shows the scheduled events of service orders in a calendar or a grid and writes calendar edits
 * back to storage. Monta_Filtro turns the filter fields into one Filter, which Preenche_Calendario
 * and Preenche_Grid use to load the tab in view. Each calendar event carries its stored key in the
 * custom property crmf_pkey, and the open, copy, move and delete handlers work from that key. The
 * calendar raises the same notifications for changes made by code as for the user's, so
 * populating_ and replacing_ tell the handlers which ones to ignore. The CRM windows are reached
 * through optional openers, tested before each call.
 */
#include "services/screens/console/frmOS_Agenda.h"

#include <algorithm>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/forms/window_state.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/services/hook_registry.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "services/orders/os_document_store.h"
#include "services/orders/os_sql.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"

namespace services {

namespace {

constexpr const char* kAll = "<TODOS>";
constexpr const char* kTitle = "Agendamentos de OS";

// Puts the "all" entry with an empty key at index 0 and selects it; `chosen` relies on that
// position.
void fill_all(ui::ComboBox& combo, const std::vector<agenda::Choice>& rows) {
  combo.Clear();
  ui::add_keyed(combo, kAll, "");
  for (const agenda::Choice& c : rows) ui::add_keyed(combo, c.text, c.key);
  combo.SetListIndex(0);
}

// Index 0 is the "all" entry and -1 is no selection; both give an empty key, which stands for no
// choice in the filter.
std::string chosen(const ui::ComboBox& combo) {
  return combo.ListIndex() > 0 ? ui::selected_key(combo) : std::string();
}

std::string shown(vb::DateTime d) { return vb::Format(vb::Variant(d), "dd/MM/yyyy hh:mm"); }

// Each opener may be unset, so callers must test it before calling. The table is asked for at each
// use and not kept from construction.
const mod_frmOS_Maintenance::ConsoleOpeners& openers() {
  return mod_frmOS_Maintenance::console_openers();
}

}  // namespace

// Sets texts, layout, grid columns and handlers; it loads no data, which Form_Load and the fill
// methods do.
frmOS_Agenda::frmOS_Agenda() : ui::Form("frmOS_Agenda") {
  SetCaption(kTitle);
  panLabel_Cabecalho.SetCaption(
      "        ATENÇÃO! Só serão exibidos eventos relacionados à Ordens de Serviço que possuam "
      "Colaborador e Período definidos.");
  perCustomer.SetCodeWidth(6);
  perCustomer.Search = [this](std::string& k, bool& f, int m) { perCustomer_Search(k, f, m); };
  // The same length to which cmdAdd_Click pads an order number.
  txtDocumento.SetMaxLength(10);
  cmdPrint_Calendar.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdCollapse.SetToolTipText("Recolher grupos");
  cmdExpand.SetToolTipText("Expandir grupos");
  tabAgenda.SetTabCaption(0, "Calendário");
  tabAgenda.SetTabCaption(1, "Eventos Detalhados");

  ui::Placement(fraCliente).field(perCustomer);
  ui::Placement(fraAbertura).field(drgAbertura);
  ui::Placement(fraNatureza).field("Tipo", cboOS_Tipo).field("Status", cboOS_Status);
  ui::Placement(fraDocumentos)
      .row()
      .field(txtDocumento)
      .field(cmdAdd)
      .done()
      .row()
      .field(cboDocumento)
      .field(cmdRemove);
  ui::Placement(fraColaborador).field(cboEmployee);
  ui::Placement(fraEventos)
      .field(chkFuturos)
      .row()
      .field(optEvento_Todos)
      .field(optEvento_Concluidos)
      .field(optEvento_NaoConcluidos);
  ui::Placement(tabAgenda, 0)
      .row()
      .field("Dia:", dtpCalendar)
      .field(cmdPrint_Calendar)
      .done()
      .wide(cldCalendar);
  ui::Placement(tabAgenda, 1).buttons({cmdCollapse, cmdExpand, cmdRptPreview}).wide(rptCRM);
  ui::Placement(*this)
      .wide(panLabel_Cabecalho)
      .row()
      .field(fraCliente)
      .field(fraAbertura)
      .field(fraNatureza)
      .done()
      .row()
      .field(fraDocumentos)
      .field(fraColaborador)
      .field(fraEventos)
      .done()
      .buttons({cmdLimpar, cmdRefreshGrid, cmdSair})
      .wide(tabAgenda);

  // Listed in the order of the kCol enum, since the running counter becomes the column number. The
  // flag centres a column, and width 0 hides the two key columns.
  const std::tuple<const char*, int, bool> columns[] = {
      {"OS", 7, false},           {"Início", 10, false},  {"Fim", 10, false},
      {"Colaborador", 15, false}, {"Cliente", 20, false}, {"Evento", 10, true},
      {"Status OS", 13, true},    {"Produto", 15, false}, {"crmf_pkey", 0, false},
      {"Oser_Pkey", 0, false}};
  int c = 0;
  for (const auto& [caption, width, centred] : columns) {
    ui::ReportColumn& col = rptCRM.Columns().Add(c++, caption, width);
    col.SetVisible(width > 0);
    if (centred) {
      col.SetAlignment(ui::vbCenter);
      col.SetHeaderAlignment(ui::vbCenter);
    }
  }
  rptCRM.SetAllowEdit(false);

  cldCalendar.SetWorkDay(8, 18);
  // Choosing a day only moves the view; the events are not loaded again.
  dtpCalendar.Change = [this] { cldCalendar.ShowDay(dtpCalendar.Date()); };
  cldCalendar.DblClick = [this] { cldCalendar_DblClick(); };
  // Subjects are never edited in place and no event is typed into the calendar.
  cldCalendar.IsEditOperationDisabled = [](int op, bool& disabled) {
    // Only these operations are blocked. Dragging, resizing, copying and deleting stay available
    // and reach the handlers below; calOpEditSubjectAfterResize stops the subject editor that
    // follows a resize, not the resize itself.
    disabled = op == ui::calOpEditSubjectByF2 || op == ui::calOpEditSubjectByMouseClick ||
               op == ui::calOpEditSubjectAfterResize || op == ui::calOpEditSubjectByTab ||
               op == ui::calOpCreateByTyping;
  };
  cldCalendar.EventAdded = [this](ui::CalendarEvent& e) { cldCalendar_EventAdded(e); };
  cldCalendar.EventChanged = [this](ui::CalendarEvent& e) { cldCalendar_EventChanged(e); };
  cldCalendar.EventDeleted = [this](ui::CalendarEvent& e) { cldCalendar_EventDeleted(e); };
  // Only the tab being shown is loaded, with the filters as they stand, so each switch also
  // refreshes it. The calendar's print button is hidden on the grid tab, which has its own.
  tabAgenda.TabClick = [this](int) {
    const bool grid = tabAgenda.Tab() == 1;
    cmdPrint_Calendar.SetVisible(!grid);
    grid ? Preenche_Grid() : Preenche_Calendario();
  };
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdRemove.Click = [this] { cmdRemove_Click(); };
  txtDocumento.KeyPress = [this](int& key) {
    // 13 is the Enter key. Setting it to 0 consumes the keystroke, and the number is added as if
    // the button had been pressed.
    if (key != 13) return;
    key = 0;
    cmdAdd_Click();
  };
  cmdSair.Click = [this] { Unload(); };
  cmdExpand.Click = [this] {
    ui::BusyPointer busy;
    Cls_CodeJock().Report_ExpandGroups(rptCRM);
  };
  cmdCollapse.Click = [this] {
    ui::BusyPointer busy;
    Cls_CodeJock().Report_CollapseGroups(rptCRM.Rows());
  };
  // Builds the options when printing starts, so the footer carries the server time of that moment.
  // The click handler keeps its own copy of this lambda, because the local one is gone once the
  // constructor returns.
  const auto print_options = [](bool landscape) {
    ui::CalendarPrintOptions options;
    options.landscape = landscape;
    options.header = kTitle;
    options.header_size = 14;
    options.header_bold = true;
    options.footer_left = Voq_Proc::kTaskDialogFooter;
    options.footer_center =
        vb::Format(db::Value(Marn_Generic::GetServerDate()), "dd/mm/yyyy hh:mm");
    options.footer_right = "VoqMarn® 5.0";
    return options;
  };
  cmdPrint_Calendar.Click = [this, print_options] {
    grid_print::show_pages(cldCalendar.print_pages(print_options(false)), kTitle, kTitle, true);
  };
  cmdRptPreview.Click = [this] {
    grid_print::GridPrintOptions options;
    options.title = kTitle;
    options.landscape = true;
    grid_print::print_grid(rptCRM, options);
  };
}

// Sets the opening filters: orders opened today, events not done and future ones only. It does not
// query events itself; cmdLimpar_Click repeats these defaults, so change both together.
void frmOS_Agenda::Form_Load() {
  core::RestoreWindowState(*this);
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* logo = main->picLogo_Watermark()) rptCRM.SetWatermark(logo->Picture(), 20);
  }
  const vb::DateTime today = Marn_Generic::GetServerDate();
  dtpCalendar.SetValue(today);
  cldCalendar.ShowDay(today);
  // date_part drops the time of day, so both ends of the period are plain dates.
  drgAbertura.SetStartDate(today.date_part());
  drgAbertura.SetEndDate(today.date_part());
  fill_all(cboOS_Tipo, agenda::order_types());
  fill_all(cboOS_Status, agenda::order_statuses());
  fill_all(cboEmployee, agenda::active_employees());
  optEvento_NaoConcluidos.SetValue(true);
  chkFuturos.SetValue(ui::vbChecked);
}

void frmOS_Agenda::Form_Unload(int& /*Cancel*/) { core::SaveWindowState(*this); }

// Reads the filter fields into a Filter for both views. Fields left open stay empty or at their
// default.
agenda::Filter frmOS_Agenda::Monta_Filtro() const {
  agenda::Filter f;
  for (const ui::PersistEntry& e : perCustomer.entries()) f.customers.push_back(e.key);
  // The start date decides whether there is an opening period at all; an end date alone is
  // ignored.
  if (drgAbertura.StartDate()) {
    f.opened_from = drgAbertura.StartDate();
    f.opened_to = drgAbertura.EndDate();
  }
  f.type = chosen(cboOS_Tipo);
  f.status = chosen(cboOS_Status);
  // 1 stands for done, 0 for not done and -1 for both.
  f.done = optEvento_Concluidos.Value() ? 1 : optEvento_NaoConcluidos.Value() ? 0 : -1;
  // The server's current date and time is the limit, not the start of the day, and it is taken
  // afresh on each call.
  if (chkFuturos.Value() == ui::vbChecked) f.future_from = Marn_Generic::GetServerDate();
  f.employee = chosen(cboEmployee);
  // Every number in the list counts, not just the selected one; cmdAdd_Click has already padded
  // them.
  for (int i = 0; i < cboDocumento.ListCount(); ++i) f.numbers.push_back(cboDocumento.List(i));
  return f;
}

// The label that sets an employee's colour is his place in employees_, counted from 1; 0 means he
// is not listed. With "0007" and "0012" loaded in that order, "0012" gets 2. The number therefore
// holds only until the next load.
int frmOS_Agenda::Label_Colaborador(const std::string& employee) const {
  const auto at = std::find(employees_.begin(), employees_.end(), employee);
  return at == employees_.end() ? 0 : static_cast<int>(at - employees_.begin()) + 1;
}

// Reloads the calendar employee by employee. populating_ stays up throughout, because AddEvent
// raises EventAdded and each loaded event would otherwise be stored again as a copy.
void frmOS_Agenda::Preenche_Calendario() {
  Marn_Generic::BusyWork busy("Processando...");
  populating_ = true;
  employees_.clear();
  cldCalendar.RemoveAllEvents();
  // Draws the emptied calendar first, so old events are not on show while the queries run.
  cldCalendar.Populate();
  try {
    // Built once for the whole load, so each employee is filtered against the same moment.
    const agenda::Filter filter = Monta_Filtro();
    for (const std::string& employee : agenda::employees_with_events(filter)) {
      // Added before his events are read, since Label_Colaborador must find him to give a label
      // above 0.
      employees_.push_back(vb::Trim(employee));
      for (const agenda::Event& r : agenda::calendar_events(filter, employees_.back())) {
        ui::CalendarEvent e;
        e.StartTime = r.start;
        e.EndTime = r.end;
        e.Subject = vb::UCase(r.employee);
        e.Location = r.customer;
        e.Body = "OS: " + vb::UCase(r.number);
        e.PrivateFlag = r.particular;
        e.Label = Label_Colaborador(r.employee_key);
        // The handlers depend on these properties: crmf_pkey identifies the stored event, and
        // crmf_para_empl_fkey becomes the responsible employee of a copy.
        e.SetCustomProperty("crmf_pkey", r.key);
        e.SetCustomProperty("empl_desc", vb::UCase(r.employee));
        e.SetCustomProperty("crmf_para_empl_fkey", r.employee_key);
        cldCalendar.AddEvent(std::move(e));
      }
    }
  } catch (const std::exception&) {
    // Because the error is caught here, the lines below still run: events loaded before the
    // failure are drawn, and populating_ is lowered again. Were it left up, later copies by the
    // user would be ignored.
    Marn_Generic::HandleError(true, false, Name() + ".Preenche_Calendario()");
  }
  cldCalendar.ShowDay(Marn_Generic::GetServerDate());
  cldCalendar.Populate();
  populating_ = false;
}

// Refills the grid, appending items in the order of the kCol enum. After an error the rows read so
// far are still shown.
void frmOS_Agenda::Preenche_Grid() {
  rptCRM.Records().DeleteAll();
  try {
    for (const agenda::Event& e : agenda::grid_events(Monta_Filtro())) {
      ui::ReportRecord& r = rptCRM.Records().Add();
      r.AddItem(e.number);
      // The item keeps the date itself as its value; only its caption is text.
      r.AddItem(e.start).SetCaption(shown(e.start));
      r.AddItem(e.end).SetCaption(shown(e.end));
      r.AddItem(vb::UCase(e.employee));
      r.AddItem(e.customer);
      // A state other than 0 or 1 shows as question marks, so it is not mistaken for either.
      r.AddItem(e.done == 0 ? "NÃO CONCLUÍDO" : e.done == 1 ? "CONCLUÍDO" : "???");
      r.AddItem(e.status);
      r.AddItem(e.product);
      r.AddItem(e.key);
      r.AddItem(e.order_key);
    }
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, Name() + ".Preenche_Grid()");
  }
  rptCRM.Populate();
}

void frmOS_Agenda::cmdRefreshGrid_Click() {
  tabAgenda.Tab() == 1 ? Preenche_Grid() : Preenche_Calendario();
}

// Returns the filters to the defaults of Form_Load without loading events; the views change at the
// next refresh or tab switch.
void frmOS_Agenda::cmdLimpar_Click() {
  perCustomer.RemoveAll();
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  drgAbertura.SetStartDate(today);
  drgAbertura.SetEndDate(today);
  // A list left without entries has no index 0 to select.
  for (ui::ComboBox* c : {&cboOS_Tipo, &cboOS_Status, &cboEmployee})
    if (c->ListCount() > 0) c->SetListIndex(0);
  cboDocumento.Clear();
  txtDocumento.SetText("");
  optEvento_NaoConcluidos.SetValue(true);
  chkFuturos.SetValue(ui::vbChecked);
}

// Pads the number to ten digits, "123" becoming "0000000123", and selects it, so that an immediate
// removal takes back the last one added. Blank input adds nothing but still clears the box, and a
// number entered twice is listed twice.
void frmOS_Agenda::cmdAdd_Click() {
  const std::string typed = vb::Trim(txtDocumento.Text());
  if (!typed.empty()) {
    cboDocumento.AddItem(Voq_Proc::ZeroFill(typed, 10));
    cboDocumento.SetListIndex(cboDocumento.ListCount() - 1);
  }
  txtDocumento.SetText("");
  if (txtDocumento.Visible()) txtDocumento.SetFocus();
}

void frmOS_Agenda::cmdRemove_Click() {
  const int i = cboDocumento.ListIndex();
  if (i < 0) return;
  cboDocumento.RemoveItem(i);
  // Selects the new last entry, so repeated clicks empty the list. After the final removal the
  // index is 0 - 1 = -1, meaning no selection.
  cboDocumento.SetListIndex(cboDocumento.ListCount() - 1);
}

// Returns the opener's answer, which the caller takes as the sign to reload the calendar; without
// an opener it shows a notice and returns false.
bool frmOS_Agenda::Abrir_Evento(const std::string& event_key) {
  if (!openers().crm_open_event) {
    core::services::show_not_built("Eventos de CRM");
    return false;
  }
  return openers().crm_open_event(event_key);
}

// A double click on an event opens it, and one on a free time slot starts a new event there.
// Elsewhere nothing happens, and the calendar is reloaded only when the opener returns true.
void frmOS_Agenda::cldCalendar_DblClick() {
  const ui::CalendarHit& hit = cldCalendar.HitTest();
  if (const ui::CalendarEvent* e = cldCalendar.FindEvent(hit.item)) {
    if (Abrir_Evento(e->CustomProperty("crmf_pkey"))) Preenche_Calendario();
    return;
  }
  if (!hit.on_time) return;
  if (!openers().crm_event_at) return core::services::show_not_built("Eventos de CRM");
  // A new event of a service order the user names in the event form, at the slot for an hour.
  if (openers().crm_event_at(std::string(), std::string(), hit.at, vb::DateAdd("h", 1, hit.at)))
    Preenche_Calendario();
}

// Adds an event to the calendar alone. With populating_ up, EventAdded ignores it and no second
// record is stored. The flag is simply lowered afterwards, so do not call this in the middle of a
// load.
void frmOS_Agenda::put_back(const ui::CalendarEvent& event) {
  populating_ = true;
  cldCalendar.AddEvent(event);
  populating_ = false;
}

// A copy dragged or pasted in the calendar becomes a new event of the source's order.
void frmOS_Agenda::cldCalendar_EventAdded(ui::CalendarEvent& event) {
  // Events added by Preenche_Calendario or put_back are already stored and need no further work.
  if (populating_) return;
  const auto& add = openers().crm_add_event;
  std::string key;
  try {
    if (add)
      key = add({.order_key = agenda::order_of_event(event.CustomProperty("crmf_pkey")),
                 .subject = event.Subject,
                 .place = event.Location,
                 .responsible = event.CustomProperty("crmf_para_empl_fkey"),
                 .memo = event.Body,
                 .start = event.StartTime,
                 .end = event.EndTime});
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, Name() + ".cldCalendar_EventAdded()");
  }
  // The copy with the source's key is taken out and later replaced by one with its own key.
  // replacing_ keeps EventDeleted from treating this as the user deleting the source event, which
  // would ask for confirmation and could remove its record.
  replacing_ = true;
  cldCalendar.DeleteEvent(event.Id);
  replacing_ = false;
  // Nothing was stored, so the copy stays out of the calendar. An exception has already been
  // reported above; only a missing opener still needs its notice.
  if (key.empty()) {
    if (!add) core::services::show_not_built("Eventos de CRM");
    return;
  }
  ui::CalendarEvent copy = event;
  // Drops the id of the copy just deleted, and the new key makes later moves and deletions act on
  // the new record.
  copy.Id = 0;
  copy.SetCustomProperty("crmf_pkey", key);
  put_back(copy);
}

// Stores a move or resize at once, and only the start and end times. An event without a key has no
// record to update.
void frmOS_Agenda::cldCalendar_EventChanged(ui::CalendarEvent& event) {
  const std::string key = event.CustomProperty("crmf_pkey");
  if (key.empty()) return;
  try {
    agenda::move_event(key, event.StartTime, event.EndTime);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, Name() + ".cldCalendar_EventChanged()");
  }
}

// The event has already left the calendar when this runs, so each path that refuses or fails to
// delete must put it back to keep view and storage in step.
void frmOS_Agenda::cldCalendar_EventDeleted(ui::CalendarEvent& event) {
  const std::string key = event.CustomProperty("crmf_pkey");
  // Without a key there is no record to delete, and with replacing_ up the removal is the swap
  // made in cldCalendar_EventAdded.
  if (key.empty() || replacing_) return;
  // As in the service order's own agenda, only the event's owner deletes it.
  if (agenda::owner_of_event(key) != vb::Trim(Session().UserKey)) {
    ui::MsgBox("Somente o dono do evento pode excluí-lo.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    return put_back(event);
  }
  if (Voq_Proc::ShowTaskDialog(
          &tskDialog, "Exclusão de Evento", "Confirma a exclusão permanente deste evento?", "",
          core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
          Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation) != Voq_Proc::kTaskYes)
    return put_back(event);
  try {
    // Deleting needs the order as well as the event, so the order is looked up first. An exception
    // in either step leads to the event being shown again.
    document_store::delete_crm_event(os_sql::conn(), agenda::order_of_event(key), key);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, Name() + ".cldCalendar_EventDeleted()");
    put_back(event);
  }
}

// Fills code, description and `key` from the search window or a typed code. `key` must be the full
// key with the company in front, because Monta_Filtro passes the keys of the entries to the
// filter. A mode other than these two changes nothing.
void frmOS_Agenda::perCustomer_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Customer search;
    search.ShowSearch(false);
    if (search.CustomerKey().empty()) {
      found = false;
      return;
    }
    key = search.CustomerKey();
    const std::optional<agenda::Customer> c = agenda::customer(key);
    perCustomer.SetCode(c ? c->code : std::string());
    perCustomer.SetDescription(c ? c->description : std::string());
  } else if (mode == ui::kLookupCode) {
    // The code is padded to the width set in the constructor, 6: "42" in company "01" gives the
    // key "01000042".
    const std::string code =
        Voq_Proc::ZeroFill(vb::Trim(perCustomer.Code()), perCustomer.CodeWidth());
    perCustomer.SetCode(code);
    key = Session().CompanyCode + code;
    const std::optional<agenda::Customer> c = agenda::customer(key);
    perCustomer.SetDescription(c ? c->description : std::string());
  } else {
    return;
  }
  // An unknown customer leaves the description empty and so counts as not found.
  found = !perCustomer.Description().empty();
}

}  // namespace services
