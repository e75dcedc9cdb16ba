// What the sales order asks of areas built after it: the stock shortage dialog, production
// orders, purchase requisitions, technical-sheet copies, replenishment rows, service orders and
// CRM events.
// Each owner installs its part in the session (sell_order_services()); a part left empty
// means the area is not there: a line has no production order, requisition or sheet copy to
// remove, and a shortage action that needs the area fails the line with a message.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace sales {

// What to do with a product whose free stock does not cover the order's lines.
enum class ShortageAction : int {
  None = 0,
  NegativeStock = 1,
  Requisition = 2,
  ProductionOrder = 3
};

// One short product of the reservation buffer.
struct ShortageItem {
  std::string Prod_Pkey;
  double Qtde = 0;
  std::string Almx_Pkey;
  ShortageAction Action = ShortageAction::None;
};

// The movement type's reservation rules for sales orders.
struct ShortageRules {
  bool force_negative = false;     // moty_stock_negative_force_vivi
  bool force_requisition = false;  // moty_requisicao_compra_force_vivi
  bool allow_negative = false;     // moty_stock_negative
  bool allow_requisition = false;  // moty_requisicao_compra
  bool allow_production = false;   // moty_ordem_producao
};

// A production order asked for the missing quantity of an order line.
struct ProductionOrderRequest {
  std::string sProdPkey;
  double dQtde = 0;
  vb::DateTime dtData_Prevista;
  std::string sMoty_Entrada, sMoty_Saida;
  std::string sDEP_Vivi_Fkey, sDEP_Seli_Fkey;
  vb::DateTime dEmissao;
  std::string sMP_Almx_Fkey, sPA_Almx_Fkey, sWIP_Almx_Fkey;
  int eValorizacao = 2;  // 1 average cost, 2 replacement cost
  std::string sMemo;
  bool bInspecao = false;
  std::string sInspecaoMemo, sTipoInspecao;
  std::string sDesenho;
  bool bDesenho_Aprovado_Cliente = false, bRQT = false;
  bool bIgnorar_Quarentena = false;
  std::string sProjeto_ID;
  std::string sLOG_Mensagem;
};

// A purchase requisition asked for the missing quantity of an order line.
struct RequisitionRequest {
  std::string sSite;
  std::string sProd_Pkey;
  double dQtde = 0;
  std::string sMemo;
  std::string sVivi_Pkey, sSeli_Pkey;
};

// A production order made for an order line.
struct LineProductionOrder {
  std::string pror_pkey;
  std::string pror_docu_numb;
  double pror_qty = 0;
  int programmings = 0;  // its production movements
};

// The first requisition of a dropped line, for the note the line's replacement carries.
struct DroppedRequisition {
  std::string requ_docu_numb;
  std::string requ_qtde;
  std::string buyo_docu_numb;
};

// A follow-up event about an order (a private, priority-1 event of no category).
struct CrmEvent {
  std::string vivi_pkey;
  vb::DateTime start, end;
  std::string subject;
  std::string memo;
  std::string employee_key;  // the responsible employee; empty for none
  std::string owner_key;     // the user the event is recorded for
  bool alert = false;        // with an alert to the employee, at once
  std::vector<std::string> participant_employees;
};

// What the user chose in the order-position picker.
struct PositionChoice {
  std::string poped_id;  // empty for "no position"
  std::string memo;
};

// One payable of an order's participant, as the financial engine's payable builder takes it.
struct ParticipantPayable {
  std::string site, documento, descricao, dist_fkey;
  vb::DateTime emissao, vencimento;
  vb::Currency valor;
  std::string numero_parcela, observacao, mofi_fkey, cash_flow_fkey, vivi_fkey;
  std::string cost_centre;        // with a share of 100
  std::string payment_type_fkey;  // empty: none
};

struct SellOrderServices {
  // The invoicing-release form of an order: nullopt when left without confirming, else the
  // quantity of each line the user marked, by line key.
  std::function<std::optional<std::map<std::string, double>>(const std::string& vivi_pkey)>
      release_form;

  // The modal dialog that lets the user choose an action per short product (only the actions
  // the rules allow); false when closed without confirming.
  std::function<bool(std::vector<ShortageItem>& items, const ShortageRules& rules)> shortage_dialog;

  // Production orders: those made for a line, whether one has started, its deletion, its
  // creation, and the details asked after the save (drawing, inspection ...) for the lines
  // listed.
  std::function<std::vector<LineProductionOrder>(db::Connection&, const std::string& seli_pkey)>
      line_production_orders;
  std::function<bool(db::Connection&, const std::string& pror_pkey)> production_order_started;
  std::function<void(db::Connection&, const std::string& pror_pkey, const std::string& log)>
      delete_production_order;
  // Creates the production order; its key comes back in `pror_pkey`.
  std::function<bool(db::Connection&, const ProductionOrderRequest&, std::string& pror_pkey)>
      add_production_order;
  // Programs the production order for the quantity and posts the production at once (the
  // programming and posting steps, without their forms); false when the posting failed.
  std::function<bool(db::Connection&, const std::string& pror_pkey, double quantity,
                     const std::string& wip_warehouse, const std::string& pa_warehouse)>
      program_and_post;
  std::function<void(db::Connection&, const std::vector<std::string>& seli_pkeys)>
      production_order_details;
  // Whether a production order of the line already has a shipping-list movement.
  std::function<bool(db::Connection&, const std::string& seli_pkey)> production_order_programmed;

  // Purchase requisitions: creation, and the removal of a dropped line's requisitions with
  // their accounts and liberations (the first one handed back for the note).
  std::function<bool(db::Connection&, const RequisitionRequest&)> add_requisition;
  std::function<std::optional<DroppedRequisition>(db::Connection&, const std::string& seli_pkey)>
      drop_line_requisitions;

  // The line's copy of the product's technical sheet, and the replenishment rows of a line.
  std::function<void(db::Connection&, const std::string& prod_pkey, const std::string& seli_pkey)>
      record_technical_sheet;
  std::function<void(db::Connection&, const std::string& seli_pkey)> delete_technical_sheet;
  std::function<void(db::Connection&, const std::string& seli_pkey)> delete_replenishment_rows;

  // The rebate share of an installment's value by its payment type, card brand and
  // instalments (100 when no restriction matches); nullopt when no restriction exists at all,
  // and the installment's percentage is then left as it is.
  std::function<std::optional<double>(db::Connection&, const std::string& seto_pkey)>
      rebate_percentage;

  // The customer's receivables, for the checks before saving: whether some are overdue by at
  // least `days`, the open amount with the discounted titles, and the total of post-dated
  // cheques (nullopt without any).
  std::function<bool(db::Connection&, const std::string& cust_pkey, long days)>
      customer_has_overdue;
  std::function<double(db::Connection&, const std::string& cust_pkey)> customer_pending;
  std::function<std::optional<double>(db::Connection&, const std::string& cust_pkey)>
      customer_cheques;

  // Payables of an order's participants: whether the participant already has payables made
  // from the order, and the adding of one (false when the engine refuses it).
  std::function<bool(db::Connection&, const std::string& vivi_pkey, const std::string& dist_pkey)>
      participant_has_payables;
  std::function<bool(db::Connection&, const ParticipantPayable&)> add_participant_payable;
  // Settles the order's first technical-reserve receivable (payment type "007") and its first
  // discount payable ("020") against each other through the bank; false when either is
  // missing or a movement could not be posted (the caller then undoes the offset).
  std::function<bool(db::Connection&, const std::string& vivi_pkey)> offset_technical_reserve;

  // Service orders: the keys of those bound to a sales order, and the binding of service orders
  // to the order just saved (each service order may also take the closing status).
  std::function<std::vector<std::string>(db::Connection&, const std::string& vivi_pkey)>
      linked_service_orders;
  std::function<void(const std::vector<std::string>& oser_pkeys, const std::string& vivi_pkey)>
      link_service_orders;

  // The order-position picker, preselecting the current position: nullopt when cancelled.
  std::function<std::optional<PositionChoice>(const std::string& current_poped_id)> position_picker;

  // A CRM event (the reminder of lines saved without a production order, the record of a
  // cancellation).
  std::function<void(db::Connection&, const CrmEvent&)> add_crm_event;
};

// The session's services (empty members until their areas install them).
SellOrderServices& sell_order_services();

}  // namespace sales
