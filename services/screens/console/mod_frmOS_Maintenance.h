// The shared routines of the service-order console: the grid refresh from the console query,
// the responsible-employee combo, the command bar with its rights and print models, and the
// one dispatch that runs every command on the current or ticked orders. A command whose right
// the user lacks is refused by the dispatch too, not only greyed out on the bar.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/form.h"
#include "platform/ui/image_list.h"
#include "platform/ui/report_control.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"
#include "services/console/os_console_store.h"

class Cls_Buy_Order;

namespace mod_frmOS_Maintenance {

// Fills the grid with the orders the clause lets through; returns the number of rows.
long OS_RefreshGrid(ui::ReportControl& rptOS, bool bPreviewMode, ui::ImageList* imgList,
                    ui::Form& frmHost, const services::console::FilterClause& sFiltro);
void OS_Carregar_Funcionarios(ui::ComboBox& cboResponsavel, const ui::ComboBox& cboFilial);
void OS_Criar_CommandBars(ui::ImageList& imgList, ui::ImageList& imgList_16,
                          ui::CommandBars& CommandBars, const std::string& sForm_Name);
void OS_Executar_Comando(ui::CommandBarControl& Control, ui::ReportControl& rptOS,
                         ui::Form& frmHost);
// The ticked rows' keys in grid order; false when none is ticked.
bool OS_Pegar_Marcadas(ui::ReportControl& rptOS, std::vector<std::string>& colOS,
                       bool& bMesmo_Cliente, bool& bPossui_Produto);
// The key of the first selected row; "" without one or on a group row.
std::string current_order(ui::ReportControl& rptOS);

void OS_Empenhar(const std::string& sOser_Pkey);
void OS_Limpar_Empenhos(const std::string& sOser_Pkey);
// Moves the order to the status the user picks, under the group, receipt and payables rules;
// the status, its CRM event and the maintenance stock movement are saved together.
void OS_Alterar_Status(const std::string& sOser_Pkey);
// Offers the status's SMS to the order's mobile number and queues it when confirmed.
void OS_Enviar_SMS_Status(const std::string& sOser_Pkey, const std::string& sStatus);

// Before a print: each item's planned and actual ICMS, ICMS-ST and IPI from its own one-item
// outgoing document (a warning, nothing changed, without the billing movement type), and the
// services summary of each withdrawn cylinder.
void OS_Calcular_Impostos_Itens(const std::string& sOser_Pkey);
void OS_Resumo_Servicos_Cilindro(const std::string& sOser_Pkey);

// Titles from the tagged orders of a batch: receivables per installment of each order's
// payment term (an order that already has receivables is skipped), and payables through the
// payable form, one per item not billed on the invoice.
void OS_Gerar_Financeiro(const std::string& sTag);
void OS_Gerar_Financeiro_Pagar(const std::string& sTag);
// One installment: the invoiced total cut to two decimals, times the percentage, rounded to
// cents with halves away from zero.
vb::Currency installment_value(vb::Currency invoiced, vb::Currency percent);
// A new purchase order for the order's product, completed and saved in the purchase-order form.
Cls_Buy_Order OS_To_Buy_Order(const std::string& sOser_Pkey);
void OS_Gerar_Pedido_Compra(const std::string& sOser_Pkey);
// The preview of one template for the first selected order of the grid.
void OS_Imprimir(ui::ReportControl& rptOS, const std::string& sReport_File,
                 const std::string& sCaption);
// The selection fragment of the filter dialog for three reports; "" for any other.
std::string OS_Filtro_Relatorio(const std::string& sReport_File);

// What the payable form is given for one item of a service order.
struct PayablePrefill {
  std::string site;            // the branch entry to select, when the form lists it
  std::string document;        // "OS" and the order number
  std::string description;     // "OS<number> -[<product>]"
  std::string value;           // quantity × unit price, "Standard" format
  std::string cash_flow_code;  // "" keeps the form's default
  std::pair<std::string, std::string> cost_centre;  // (description, key); empty keeps the form's
};

// A new CRM event of a service order, as its agenda asks for one (a copy pasted in the calendar).
// What the program records by itself on an order: the CRM writes it as a concluded, private,
// high-priority event at the server's time, assigned to the user's employee and owned by the
// system user.
struct OrderNote {
  std::string order_key, subject, memo;
};

struct AgendaEvent {
  std::string order_key, subject, place, responsible;
  std::string memo{};
  vb::DateTime start, end;
};

// The forms of the areas that build the service-order document, its withdrawals, separations,
// photos, appointments, invoicing, remittances, purchase orders, payables and CRM events; each
// installs its opener. A command whose opener is missing tells the user so.
struct ConsoleOpeners {
  std::function<void(const std::string& key)> document;  // empty key: a new order
  std::function<void(const std::string& command, const std::string& key)> detail_view;
  std::function<void(const std::string& key, const std::vector<std::string>& keys)> remittance;
  std::function<void(const std::string& key, const std::vector<std::string>& keys)> invoicing;
  // The purchase-order form with the prepared order; true when the user saved it.
  std::function<bool(Cls_Buy_Order& order)> purchase_order;
  // The payable form pre-filled; true when the user saved the payable.
  std::function<bool(const PayablePrefill& prefill)> payable;
  std::function<void(int mode, const std::string& key)> crm_event;
  // The agenda's CRM openers: a new event of the order at a time (true when saved), a stored
  // event opened in the form (true when saved), and a new event stored as the agenda built it
  // (its key).
  std::function<bool(const std::string& order_key, const std::string& place, vb::DateTime start,
                     vb::DateTime end)>
      crm_event_at;
  std::function<bool(const std::string& event_key)> crm_open_event;
  // A new event of the order, its place the customer's name; true when saved.
  std::function<bool(const std::string& order_key, const std::string& place)> crm_new_event;
  std::function<std::string(const AgendaEvent& event)> crm_add_event;
  // A concluded private event of the order that the program records by itself (a status
  // changed, an SMS sent), on the session's connection inside the caller's transaction.
  std::function<void(const OrderNote& note)> crm_order_note;
  std::function<void()> withdrawal_counter;  // the stock withdrawal counter, modeless
};
ConsoleOpeners& console_openers();

// Records the note through the CRM's hook; raises the missing-service error when the CRM did not
// install it, before anything is written.
void record_order_note(const OrderNote& note);

}  // namespace mod_frmOS_Maintenance
