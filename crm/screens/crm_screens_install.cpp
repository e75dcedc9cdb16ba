/*
 * Connects the event form, the contacts window, the reminders and the events centre to the hooks
 * of the other areas and to the menu. install_crm_screens stores small lambdas in the areas'
 * service slots; a lambda opens its form only when the area calls it, translating the area's own
 * types and mode numbers to those of the openers. add_crm_commands registers the menu's commands
 * by name, and its events centre command goes through the hook that install_crm_screens fills, so
 * both calls are needed for it to work.
 */
#include "crm/screens/crm_screens_install.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/screens/forms/form_instances.h"
#include "core/services/hook_registry.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "crm/alerts/Cls_CRM_Alert.h"
#include "crm/events/Cls_CRM.h"
#include "crm/events/event_store.h"
#include "crm/screens/categories/frmCad_CRM_Categoria.h"
#include "crm/screens/centre/frmCRM_Maintenance.h"
#include "crm/screens/contacts/frmContact_Maintenance.h"
#include "crm/screens/event_form/event_form_openers.h"
#include "crm/screens/profile/frmCustomer_CRM_Dicionario.h"
#include "crm/screens/recurring/frmCRM_Recorrente.h"
#include "crm/screens/reminders/frmCRM_Lembretes.h"
#include "finance/title_console/title_console_services.h"
#include "invoicing/console/console_services.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "purchasing/buy_orders/browse/buy_order_browse_services.h"
#include "registers/customer/customer_browser_hooks.h"
#include "registers/customer/customer_form_store.h"
#include "registers/supplier/supplier_browser_hooks.h"
#include "registers/supplier/supplier_record_hooks.h"
#include "sales/order_entry/order_entry_services.h"
#include "sales/sales_flow/frmFluxoVendas_New_orders_services.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"
#include "shell/menu/main_window_hooks.h"
#include "stock/adjustment/transfer_services.h"

namespace crm {

void install_crm_screens() {
  using core::services::install;
  // The purchase order console: an order's events with its history (mode 7), one event for
  // several orders, or a free event.
  purchasing::buy_orders::browse::BuyOrderBrowseServices& buy_orders =
      purchasing::buy_orders::browse::buy_order_browse_services();
  install(buy_orders.order_events, [](const std::string& key) { open_document_events(7, key); });
  install(buy_orders.orders_event,
          [](const std::vector<std::string>& keys) { open_buy_orders_event(keys); });
  // An empty place is a preset, not the lack of one: the optional holds a value, so the opener
  // writes a blank into the place field. A call without presets leaves the field untouched.
  install(buy_orders.free_event, [] { open_new_event({.place = std::string()}); });
  // The warehouse transfer's protocol, recorded as an event at the server's moment.
  install(stock::transfer::transfer_services().protocol_event, [](const std::string& protocol) {
    // The server's clock is read when the transfer calls the hook, so each protocol carries its
    // own moment and not that of the program's start.
    open_transfer_protocol_event(protocol, Marn_Generic::GetServerDate());
  });
  // The invoice console: a document's events beside a new one (mode 6), or a free event.
  install(invoicing::console::console_services().crm_event,
          [](const std::string& key) { open_document_events(6, key); });
  install(sales::order_entry_services().crm_events,
          [](int mode, const std::string& key) { open_document_events(mode, key); });
  install(sales::flow::order_action_services().crm_event, [](int mode, const std::string& key) {
    // Mode 1 binds no document, so the key is dropped and a free event opens.
    if (mode == 1) return open_new_event({.place = std::string()});
    return open_document_events(mode, key);
  });
  install(mod_frmOS_Maintenance::console_openers().crm_event, [](int mode, const std::string& key) {
    // With a service order's key the history opens and its answer is dropped. Another mode, or an
    // empty key, opens a free event, and only a saved one is confirmed by the message; closing the
    // form unsaved says nothing.
    if (mode == 2 && !key.empty()) {
      open_document_events(2, key);
    } else if (open_new_event({.place = std::string()})) {
      ui::MsgBox("Evento registrado com sucesso!", ui::vbInformation, core::kAppTitle);
    }
  });
  mod_frmOS_Maintenance::ConsoleOpeners& os = mod_frmOS_Maintenance::console_openers();
  install(os.crm_event_at, [](const std::string& order, const std::string& place,
                              vb::DateTime start, vb::DateTime end) {
    // Start and end are passed together because the opener applies the dates only when both are
    // present.
    return open_document_event(2, order, {.place = place, .start = start, .end = end});
  });
  install(os.crm_open_event, [](const std::string& event) { return open_saved_event(2, event); });
  install(os.crm_new_event, [](const std::string& order, const std::string& place) {
    return open_document_event(2, order, {.place = place});
  });
  install(os.crm_add_event, [](const mod_frmOS_Maintenance::AgendaEvent& e) {
    // Written straight through the builder with no form shown; the console gets AddEvent's key
    // back.
    Cls_CRM builder;
    builder.Crmf_Oser_Fkey = e.order_key;
    builder.crmf_data_inicio = e.start;
    builder.crmf_data_termino = e.end;
    builder.Crmf_Assunto = e.subject;
    builder.Crmf_Memo = e.memo;
    builder.Crmf_Local = e.place;
    builder.Crmf_Para_Empl_Fkey = e.responsible;
    return builder.AddEvent("", "");
  });
  install(os.crm_order_note, [](const mod_frmOS_Maintenance::OrderNote& note) {
    Cls_CRM builder;
    builder.Crmf_Oser_Fkey = note.order_key;
    builder.crmf_data_inicio = Marn_Generic::GetServerDate();
    // The end copies the start instead of asking the server again, so the note has one single
    // moment and no length.
    builder.crmf_data_termino = builder.crmf_data_inicio;
    builder.Crmf_Assunto = note.subject;
    builder.Crmf_Memo = note.memo;
    builder.Crmf_Prioridade = 1;
    builder.Crmf_Particular = true;
    builder.Crmf_Concluido = true;
    // The note's responsible is the employee found for the session's user, while its owner is
    // kSystemUser. It is stored as already concluded, high in priority and private.
    builder.Crmf_Para_Empl_Fkey = EventStore().employee_of_user(Session().UserKey);
    builder.AddEvent("", kSystemUser);
  });
  install(finance::title_console::title_console_services().crm_events,
          [](int mode, const std::string& key) { open_document_events(mode, key); });
  registers::customer_browser::install_crm_event(
      [](const std::string& key) { open_document_events(3, key); });
  registers::customer_browser::install_recurring_event(
      [](const std::vector<std::string>& keys) { open_recurring_events(keys); });
  registers::supplier_browser::install_crm_event(
      [](const std::string& key) { open_document_events(8, key); });
  // Of the customer companions installed here only this one answers with the opener's result, true
  // when an event was saved; the profile and contacts companions answer false whatever happens in
  // their windows.
  registers::install_customer_companion(
      registers::CustomerCompanion::CrmEvents,
      [](const registers::CompanionRequest& r) { return open_document_events(3, r.customer_key); });
  registers::install_customer_companion(registers::CustomerCompanion::CrmProfile,
                                        [](const registers::CompanionRequest& r) {
                                          frmCustomer_CRM_Dicionario form;
                                          form.Load();
                                          form.VoqLoad(r.customer_key);
                                          form.ShowModal();
                                          // The form may already be unloaded when ShowModal
                                          // returns, so loaded() is asked before unloading it.
                                          if (form.loaded()) form.Unload();
                                          return false;
                                        });
  install(sales::order_entry_services().contact_picker,
          [](const std::string& customer_key, bool listed) {
            std::vector<sales::ChosenContact> out;
            // The picker's rows are copied into the sales area's own type. The braces fill
            // ChosenContact by position, so the sequence name, email, phone, city, state must stay
            // that of its fields.
            for (const PickedContact& p : pick_contacts(customer_key, listed))
              out.push_back({p.name, p.email, p.phone, p.city, p.state});
            return out;
          });
  registers::install_customer_companion(registers::CustomerCompanion::Contacts,
                                        [](const registers::CompanionRequest& r) {
                                          show_owner_contacts(kContactCustomer, r.customer_key);
                                          return false;
                                        });
  registers::supplier_record::install_companion(
      registers::supplier_record::Companion::Contacts,
      [](const std::string& key) { show_owner_contacts(kContactSupplier, key); });
  registers::supplier_record::install_companion(
      registers::supplier_record::Companion::CrmEvents,
      [](const std::string& key) { open_document_events(8, key); });
  shell::MainWindowHooks& main = shell::main_window_hooks();
  install(main.show_alerts, [](bool popup) { return ShowAlerts(popup); });
  install(main.close_popup, [] { close_popup(); });
  // The events centre: its one window, shown modeless; a window that cannot be shown is
  // dropped, so that the next command opens a fresh one.
  install(main.events_centre, [] {
    // A failure in get or Show is caught here and becomes false, which the menu command turns into
    // its message. An exception not derived from std::exception passes through.
    try {
      frmCRM_Maintenance& centre = Forms().get<frmCRM_Maintenance>();
      centre.Show();
      return true;
    } catch (const std::exception&) {
      Forms().unload<frmCRM_Maintenance>();
      return false;
    }
  });
}

void add_crm_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Cadastro_CRM_Categorias", [] { Forms().get<frmCad_CRM_Categoria>().Show(); });
  registry.add("CALL_Crm_Evento", [] { open_new_event(); });
  registry.add("CALL_Crm_Contatos", [] { Forms().get<frmContact_Maintenance>().Show(); });
  registry.add("CALL_Crm_Central", [] {
    if (!shell::main_window_hooks().events_centre())
      ui::MsgBox(
          "Não foi possível abrir a Central de Eventos de CRM e Follow-Up do sistema. "
          "Provavelmente uma janela superior está bloqueando a passagem. Feche esta "
          "janela primeiro.",
          ui::vbExclamation, core::kAppTitle);
  });
  registry.add("CALL_Crm_Lembretes", [] {
    // ShowAlerts reports two things: its result tells whether the window could be shown, and due
    // receives the count. Starting at zero, due is read only after a true result, so the message
    // for no pending reminders cannot hide a refusal.
    long due = 0;
    if (!ShowAlerts(false, &due))
      ui::MsgBox(
          "Não foi possível abrir a tela que exibe os lembretes. Provavelmente uma janela "
          "superior está bloqueando a passagem. Feche esta janela primeiro.",
          ui::vbExclamation, core::kAppTitle);
    else if (due == 0)
      ui::MsgBox("Não há lembretes pendentes.", ui::vbInformation, core::kAppTitle);
  });
}

}  // namespace crm
