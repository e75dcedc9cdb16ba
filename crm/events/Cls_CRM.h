// Cls_CRM: the builder through which every area writes, copies and deletes CRM events (rows of
// CRM_Follow_Up with their participants). A caller sets the event's values, adds participants
// and calls AddEvent once; an empty key inserts a new event, a key updates that event.
//
// What it promises:
//   - an event and its participants are written in one transaction (nested in the caller's when
//     one is open): nothing half-written is left when a statement fails;
//   - a new event takes its number (crmf_id) from the core's numbering inside that transaction;
//   - an event bound to a document takes its customer or supplier from that document; only a
//     free, customer or supplier event takes them from the builder; the bound document, the party
//     and the owner never change on update;
//   - an update of a key that matches no event writes nothing and answers an empty key;
//   - Delete_Event removes the reminders, participants and extension rows before the event,
//     in one transaction.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

// One participant of an event: the name is shown only, never stored.
struct Cls_CRM_Participantes {
  std::string Nome;
  std::string EMail;
  std::string empl_pkey;
};

class Cls_CRM {
 public:
  // The builder works on the session's connection, or on `conn` (another workstation's).
  Cls_CRM();
  explicit Cls_CRM(db::Connection& conn);

  // The event's values; texts are trimmed when written, empty keys are written NULL.
  std::string Crmf_Cust_Fkey, Crmf_Dist_Fkey;
  std::string Crmf_Oser_Fkey, Crmf_Vivi_Fkey, Crmf_Sebu_Fkey, Crmf_Fiou_Fkey, Crmf_Buyo_Fkey,
      Crmf_Pror_Fkey, Crmf_Topa_Fkey, Crmf_Tore_Fkey;
  // The zero date (the default) as start means an event without dates.
  vb::DateTime crmf_data_inicio, crmf_data_termino;
  std::string Crmf_Assunto, Crmf_Local, Crmf_Memo, Crmf_Crmc_Fkey, Crmf_Para_Empl_Fkey;
  int Crmf_Prioridade = 0;  // 0 normal "N", 1 high "A", 2 low "B"; other values leave it out
  bool Crmf_Particular = false, Crmf_Pessoal = false, Crmf_Concluido = false,
       Crmf_Gera_Ocupacao = false;
  vb::Currency Crmf_Valor;

  void Add_Participante(const Cls_CRM_Participantes& participant);
  const std::vector<Cls_CRM_Participantes>& participants() const { return participants_; }

  // Writes the event (see the file comment); an empty owner is the user logged in. Returns the
  // event's key: the new one, the given one, or empty when the given key has no event.
  std::string AddEvent(const std::string& event_key, const std::string& owner_key = {});
  // Deletes the event with its dependants; true when the event row was there.
  bool Delete_Event(const std::string& event_key);
  // Copies the budget's events, in the order of their numbers, as new events of the user bound
  // to the sales order, with the budget's number noted at the head of their notes.
  void Copy_CRM_From_Sebu_To_Vivi(const std::string& sebu_pkey, const std::string& vivi_pkey);

 private:
  db::Connection& conn_;
  std::vector<Cls_CRM_Participantes> participants_;
};

namespace crm {

// The key of the system user, owner of the events the program writes by itself.
inline constexpr const char* kSystemUser = "0000000000";

}  // namespace crm
