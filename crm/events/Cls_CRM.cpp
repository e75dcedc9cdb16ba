/*
 * Saves, deletes and copies CRM events: a row of CRM_Follow_Up with its participants in a second
 * table. A caller fills the public fields, adds participants, then calls AddEvent, which inserts
 * or updates depending on the key it gets. Saving, deleting and copying each run in a transaction
 * scope, and the copy saves each event through the AddEvent of a new object, inside its own scope.
 * Reminders are removed along with an event, but saving or copying one does not write them.
 */
#include "crm/events/Cls_CRM.h"

#include <utility>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace {

// Blank keys become null, so a foreign key column never receives an empty text from here.
db::Value key_or_null(const std::string& key) {
  const std::string k = vb::Trim(key);
  return k.empty() ? db::Value::null() : db::Value(k);
}

// The document an event is bound to: its column and the statement that reads its party.
struct Binding {
  // An entry's position matters too: AddEvent pairs it with the key at the same index of doc_keys.
  const char* column;
  const char* party_column;  // nullptr: the document has no party
  // Takes the document's key as $1 and returns the party's key in its first column.
  const char* party_sql;
};

// In the order a builder with several keys binds the first one set.
const Binding kBindings[] = {
    {"crmf_oser_fkey", "crmf_cust_fkey", "SELECT oser_cust_fkey FROM OS WHERE oser_pkey = $1"},
    {"crmf_vivi_fkey", "crmf_cust_fkey",
     "SELECT vivi_cust_fkey FROM Sell_Order WHERE vivi_pkey = $1"},
    {"crmf_sebu_fkey", "crmf_cust_fkey",
     "SELECT sebu_cust_fkey FROM Sell_Order_Budget WHERE sebu_pkey = $1"},
    {"crmf_fiou_fkey", "crmf_cust_fkey",
     "SELECT fiou_cust_fkey FROM Fiscal_Document_Out WHERE fiou_pkey = $1"},
    {"crmf_buyo_fkey", "crmf_dist_fkey",
     "SELECT buyo_dist_fkey FROM Buy_Order WHERE buyo_pkey = $1"},
    {"crmf_pror_fkey", nullptr, nullptr},
    {"crmf_topa_fkey", "crmf_dist_fkey",
     "SELECT topa_dist_fkey FROM Account_ToPay WHERE topa_pkey = $1"},
    {"crmf_tore_fkey", "crmf_cust_fkey",
     "SELECT tore_cust_fkey FROM Account_ToReceive WHERE tore_pkey = $1"},
};

// For a number outside 0 to 2 there is no letter, and common_columns then leaves the column out:
// an update keeps the stored priority.
const char* priority_letter(int priority) {
  switch (priority) {
    case 0:
      return "N";
    case 1:
      return "A";
    case 2:
      return "B";
    default:
      return nullptr;
  }
}

// The columns a save writes on insert and update alike, in their order.
std::vector<std::pair<std::string, db::Value>> common_columns(const Cls_CRM& e) {
  std::vector<std::pair<std::string, db::Value>> c;
  // A default DateTime means no date. The start decides for both columns, so an end set without a
  // start is stored as null.
  const bool dated = e.crmf_data_inicio != vb::DateTime();
  c.emplace_back("crmf_data_inicio", dated ? db::Value(e.crmf_data_inicio) : db::Value::null());
  c.emplace_back("crmf_data_termino", dated ? db::Value(e.crmf_data_termino) : db::Value::null());
  c.emplace_back("crmf_assunto", db::Value(vb::Trim(e.Crmf_Assunto)));
  c.emplace_back("crmf_local", db::Value(vb::Trim(e.Crmf_Local)));
  if (const char* letter = priority_letter(e.Crmf_Prioridade))
    c.emplace_back("crmf_prioridade", db::Value(letter));
  c.emplace_back("crmf_particular", db::Value(e.Crmf_Particular ? 1 : 0));
  c.emplace_back("crmf_pessoal", db::Value(e.Crmf_Pessoal ? 1 : 0));
  c.emplace_back("crmf_memo", db::Value(vb::Trim(e.Crmf_Memo)));
  c.emplace_back("crmf_crmc_fkey", key_or_null(e.Crmf_Crmc_Fkey));
  c.emplace_back("crmf_concluido", db::Value(e.Crmf_Concluido ? 1 : 0));
  // The occupation flag counts only with a responsible: set to true with a blank
  // Crmf_Para_Empl_Fkey, it is stored as 0.
  const bool responsible = !vb::Trim(e.Crmf_Para_Empl_Fkey).empty();
  c.emplace_back("crmf_para_empl_fkey", key_or_null(e.Crmf_Para_Empl_Fkey));
  c.emplace_back("crmf_gera_ocupacao", db::Value(responsible && e.Crmf_Gera_Ocupacao ? 1 : 0));
  c.emplace_back("crmf_upda_cuse_fkey", db::Value(Session().UserKey));
  c.emplace_back("crmf_valor", db::Value(e.Crmf_Valor));
  return c;
}

}  // namespace

Cls_CRM::Cls_CRM() : conn_(Session().Connection()) {}
Cls_CRM::Cls_CRM(db::Connection& conn) : conn_(conn) {}

// AddEvent reads this list without emptying it, so a second save from the same object writes the
// same participants again. The copy below uses a new object per event for that reason to hold.
void Cls_CRM::Add_Participante(const Cls_CRM_Participantes& participant) {
  participants_.push_back(participant);
}

// A blank key inserts a new event, any other rewrites that event. Returns the event's key, or an
// empty text when the given key matched no row. The owner, by default the user logged in, is used
// on insert only; an update leaves it alone.
std::string Cls_CRM::AddEvent(const std::string& event_key, const std::string& owner_key) {
  const std::string owner = vb::Trim(owner_key).empty() ? Session().UserKey : owner_key;
  std::vector<std::pair<std::string, db::Value>> columns = common_columns(*this);
  Marn_Generic::TransactionScope tx(conn_, "Cls_CRM.AddEvent()");
  std::string key = vb::Trim(event_key);
  if (key.empty()) {
    // The key is fetched first instead of being made inside the INSERT, because the participants'
    // rows and the return value need it.
    key = conn_.open("SELECT NEWID()").Fields(0).Value().text_or_empty();
    const std::int64_t id = core::next_number(
        conn_,
        {.table = "CRM_Follow_Up", .column = "crmf_id", .kind = core::NumberColumn::DigitText});
    columns.emplace_back("crmf_pkey", db::Value(key));
    columns.emplace_back("crmf_id", db::Value(std::to_string(id)));
    columns.emplace_back("crmf_owner_cuse_fkey", db::Value(owner));
    // Must list the keys in the order of kBindings, since one index serves both.
    const std::string doc_keys[] = {Crmf_Oser_Fkey, Crmf_Vivi_Fkey, Crmf_Sebu_Fkey, Crmf_Fiou_Fkey,
                                    Crmf_Buyo_Fkey, Crmf_Pror_Fkey, Crmf_Topa_Fkey, Crmf_Tore_Fkey};
    bool bound = false;
    // Only the first key set counts. With Crmf_Vivi_Fkey and Crmf_Sebu_Fkey both filled, the event
    // is bound to the order alone and the budget key is not stored.
    for (std::size_t i = 0; i < std::size(kBindings) && !bound; ++i) {
      const std::string doc = vb::Trim(doc_keys[i]);
      if (doc.empty()) continue;
      bound = true;
      columns.emplace_back(kBindings[i].column, db::Value(doc));
      if (!kBindings[i].party_column) continue;
      // The party is read from the document, so Crmf_Cust_Fkey and Crmf_Dist_Fkey are ignored for
      // a bound event. A document that is not found, or has no party, gives null.
      db::Recordset party = conn_.open(kBindings[i].party_sql, {db::Value(doc)});
      columns.emplace_back(kBindings[i].party_column,
                           party.EOF_() ? db::Value::null() : key_or_null(core::text_of(party, 0)));
    }
    // Only an event bound to no document takes its customer and supplier from the caller's fields.
    if (!bound) {
      columns.emplace_back("crmf_cust_fkey", key_or_null(Crmf_Cust_Fkey));
      columns.emplace_back("crmf_dist_fkey", key_or_null(Crmf_Dist_Fkey));
    }
    std::string names, places;
    std::vector<db::Value> values;
    // Values are moved out, so columns must not be read after this loop. The placeholder is the
    // size after the push: the first name gets $1.
    for (auto& [name, value] : columns) {
      names += (names.empty() ? "" : ", ") + name;
      values.push_back(std::move(value));
      places += (places.empty() ? "$" : ", $") + std::to_string(values.size());
    }
    conn_.execute("INSERT INTO CRM_Follow_Up (" + names + ", crmf_upda_datetime) VALUES (" +
                      places + ", GETDATE())",
                  values);
  } else {
    std::string sets;
    // The event's key takes $1 for the WHERE clause, so the columns start at $2. Number, owner and
    // document binding are not among them and stay as first saved.
    std::vector<db::Value> values{db::Value(key)};
    for (auto& [name, value] : columns) {
      values.push_back(std::move(value));
      sets += name + " = $" + std::to_string(values.size()) + ", ";
    }
    const std::int64_t changed = conn_.execute(
        "UPDATE CRM_Follow_Up SET " + sets + "crmf_upda_datetime = GETDATE() WHERE crmf_pkey = $1",
        values);
    // A key without event is no event to rewrite: nothing is written for it.
    if (changed == 0) {
      tx.rollback();
      return {};
    }
    // Participants are replaced as a whole: those not added to this object before the save are
    // gone afterwards.
    conn_.execute("DELETE FROM CRM_Follow_Up_Participantes WHERE crmp_crmf_fkey = $1",
                  {db::Value(key)});
  }
  // Runs for new and rewritten events alike. A participant without an employee is kept by e-mail,
  // with a null employee key.
  for (const Cls_CRM_Participantes& p : participants_)
    conn_.execute(
        "INSERT INTO CRM_Follow_Up_Participantes (crmp_pkey, crmp_crmf_fkey, crmp_empl_fkey,"
        " crmp_email) VALUES (NEWID(), $1, $2, $3)",
        {db::Value(key), key_or_null(p.empl_pkey), db::Value(vb::Trim(p.EMail))});
  tx.commit();
  return key;
}

// Dependent rows go first. The extension rows are found through the event's crmf_id, so deleting
// the event before them would leave nothing to find them by.
bool Cls_CRM::Delete_Event(const std::string& event_key) {
  const db::Value key(vb::Trim(event_key));
  Marn_Generic::TransactionScope tx(conn_, "Cls_CRM.Delete_Event()");
  conn_.execute("DELETE FROM CRM_Follow_Up_Alert WHERE crma_crmf_fkey = $1", {key});
  conn_.execute("DELETE FROM CRM_Follow_Up_Participantes WHERE crmp_crmf_fkey = $1", {key});
  conn_.execute(
      "DELETE FROM CRM_follow_Up_Extensao WHERE crmxt_crmf_id IN"
      " (SELECT crmf_id FROM CRM_Follow_Up WHERE crmf_pkey = $1)",
      {key});
  // Only this count decides the result: an event already gone gives false, even if leftover rows
  // of it were deleted above.
  const std::int64_t deleted =
      conn_.execute("DELETE FROM CRM_Follow_Up WHERE crmf_pkey = $1", {key});
  tx.commit();
  return deleted > 0;
}

// Creates new events for the order and leaves the budget's own untouched.
void Cls_CRM::Copy_CRM_From_Sebu_To_Vivi(const std::string& sebu_pkey,
                                         const std::string& vivi_pkey) {
  Marn_Generic::TransactionScope tx(conn_, "Cls_CRM.Copy_CRM_From_Sebu_To_Vivi()");
  db::Recordset number = conn_.open(
      "SELECT btrim(COALESCE(sebu_docu_numb, '')) FROM Sell_Order_Budget WHERE sebu_pkey = $1",
      {db::Value(sebu_pkey)});
  const std::string budget_number = number.EOF_() ? std::string() : core::text_of(number, 0);
  db::Recordset events = conn_.open(
      "SELECT crmf_pkey, crmf_data_inicio, crmf_data_termino, crmf_assunto, crmf_local,"
      " crmf_crmc_fkey, crmf_para_empl_fkey, crmf_prioridade, crmf_particular, crmf_pessoal,"
      " crmf_concluido, crmf_gera_ocupacao, crmf_memo FROM CRM_Follow_Up WHERE crmf_sebu_fkey = $1"
      " ORDER BY voq_digit_number(btrim(crmf_id::text)), crmf_pkey",
      {db::Value(sebu_pkey)});
  // Taken once from the server's clock, so all events of one copy carry the same time in their
  // notes.
  const std::string stamp =
      vb::Format(db::Value(Marn_Generic::ServerNow(conn_)), "dd/mm/yyyy hh:nn:ss");
  for (; !events.EOF_(); events.MoveNext()) {
    Cls_CRM copy(conn_);
    // With the order as the only document key, AddEvent reads the customer from the order, not
    // from the event being copied.
    copy.Crmf_Vivi_Fkey = vivi_pkey;
    // Without a start both dates keep their defaults, which are saved as null.
    if (!events.Fields("crmf_data_inicio").Value().is_null()) {
      copy.crmf_data_inicio = events.Fields("crmf_data_inicio").Value().to_date();
      const db::Value end = events.Fields("crmf_data_termino").Value();
      if (!end.is_null()) copy.crmf_data_termino = end.to_date();
    }
    copy.Crmf_Assunto = core::trimmed(events, "crmf_assunto");
    copy.Crmf_Local = core::trimmed(events, "crmf_local");
    copy.Crmf_Crmc_Fkey = core::trimmed(events, "crmf_crmc_fkey");
    copy.Crmf_Para_Empl_Fkey = core::trimmed(events, "crmf_para_empl_fkey");
    const std::string priority = vb::UCase(core::trimmed(events, "crmf_prioridade"));
    // The reverse of priority_letter: "A" gives 1, "B" gives 2, and anything else, blank included,
    // gives 0, saved as "N".
    copy.Crmf_Prioridade = priority == "A" ? 1 : priority == "B" ? 2 : 0;
    copy.Crmf_Particular = core::flag(events, "crmf_particular");
    copy.Crmf_Pessoal = core::flag(events, "crmf_pessoal");
    copy.Crmf_Concluido = core::flag(events, "crmf_concluido");
    copy.Crmf_Gera_Ocupacao = core::flag(events, "crmf_gera_ocupacao");
    copy.Crmf_Memo = "** IMPORTADO AUTOMATICAMENTE DO ORÇAMENTO NÚMERO: " + budget_number + " ÀS " +
                     stamp + "\r\n\r\n" + core::trimmed(events, "crmf_memo");
    // COALESCE falls back to crmp_mail only when crmp_email is null; an empty crmp_email is taken
    // as it is.
    db::Recordset people = conn_.open(
        "SELECT btrim(COALESCE(crmp_empl_fkey, '')), btrim(COALESCE(crmp_email, crmp_mail, ''))"
        " FROM CRM_Follow_Up_Participantes WHERE crmp_crmf_fkey = $1 ORDER BY crmp_pkey",
        {events.Fields("crmf_pkey").Value()});
    for (; !people.EOF_(); people.MoveNext())
      copy.Add_Participante({"", core::text_of(people, 1), core::text_of(people, 0)});
    // The blank key makes a new event with its own number, and the blank owner makes the user
    // logged in its owner, whoever owned the original.
    copy.AddEvent("", "");
  }
  tx.commit();
}
