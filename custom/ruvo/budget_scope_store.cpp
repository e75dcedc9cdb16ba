/*
 * Reads and writes a budget's questionnaire data over a connection the caller passes in; nothing
 * is kept between calls. The readers walk a recordset once and copy it into plain structs, so
 * their results do not depend on the recordset afterwards. An answer hangs on an event, so the
 * caller gets an event id from one of the ensure functions before saving, and both of those share
 * one routine that differs only in its SQL and URL prefix. The ensure routine and the saving of an
 * answer each open their own transaction.
 */
#include "custom/ruvo/budget_scope_store.h"

#include "core/data/marn_generic_transaction.h"
#include "platform/vb/strings.h"

namespace custom::budget_scope_store {
namespace {

// Locks the owner row, returns the event it already links to, or inserts a new event and links it.
// Both statements take the owner's key as $1, and the link statement takes the event id as $2, so
// a new kind of owner must keep that order.
std::string ensure_event(db::Connection& conn, const char* lock_sql, const char* link_sql,
                         const std::string& url_prefix, const std::string& key, int campaign) {
  Marn_Generic::TransactionScope tx(conn, "frmPedvenda_RUVO_API.Gerar_Evento");
  db::Recordset rs = conn.open(lock_sql, {db::Value(key)});
  // No owner row means there is nothing to link to, so no event is inserted and the caller gets an
  // empty string.
  if (rs.EOF_()) {
    tx.rollback();
    return {};
  }
  const std::string existing = vb::Trim(rs.Fields(0).Value().text_or_empty());
  // A caller that waited on the lock finds here the link the first one committed and returns it,
  // so no second event is inserted. A link of blanks only is trimmed to empty and counts as none.
  if (!existing.empty()) {
    tx.commit();
    return existing;
  }
  // The URL column receives the prefix joined to the key: a budget with key 123 gives
  // "sebu_pkey:123". RETURNING hands back the id generated by NEWID(), which the link below needs.
  db::Recordset id = conn.open(
      "INSERT INTO SAC_Campanha_Evento (sacce_id, sacce_saccp_id, sacce_data_emissao, sacce_url,"
      " sacce_alvo_email, sacce_alvo_telefone, sacce_alvo_cust_fkey, sacce_alvo_dist_fkey,"
      " sacce_alvo_empl_fkey, sacce_reposta_data, sacce_reposta_ip) VALUES (NEWID(), $1,"
      " GETDATE(), $2, NULL, NULL, NULL, NULL, NULL, NULL, NULL) RETURNING sacce_id",
      {db::Value(campaign), db::Value(url_prefix + key)});
  const std::string event = id.Fields(0).Value().text_or_empty();
  conn.execute(link_sql, {db::Value(key), db::Value(event)});
  tx.commit();
  return event;
}

}  // namespace

std::vector<Question> questions(db::Connection& conn, int campaign) {
  std::vector<Question> out;
  db::Recordset rs = conn.open(
      "SELECT q.sccpq_id, q.sccpq_nome, a.scprs_id, a.scprs_nome, a.scprs_tipo_resposta FROM"
      " SAC_Campanha_Pergunta q LEFT JOIN SAC_Campanha_Pergunta_Reposta a ON a.scprs_sccpq_id ="
      " q.sccpq_id WHERE q.sccpq_saccp_id = $1 ORDER BY q.sccpq_numero, q.sccpq_id, a.scprs_id",
      {db::Value(campaign)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const int id = static_cast<int>(rs.Fields(0).Value().to_long());
    // The join repeats a question on each of its answer rows, so a new entry starts only when the
    // id changes. Rows with question ids 7, 7, 9 give two questions, the first with two answers.
    // This relies on the ORDER BY keeping the rows of one question together.
    if (out.empty() || out.back().id != id)
      out.push_back({id, vb::Trim(rs.Fields(1).Value().text_or_empty()), {}});
    // The LEFT JOIN gives a question without possible answers one row with a null answer id; the
    // question stays in the list with an empty answer vector.
    if (!rs.Fields(2).Value().is_null())
      out.back().answers.push_back({static_cast<int>(rs.Fields(2).Value().to_long()),
                                    vb::Trim(rs.Fields(3).Value().text_or_empty()),
                                    static_cast<int>(rs.Fields(4).Value().to_long())});
  }
  return out;
}

std::vector<Given> given(db::Connection& conn, const std::string& event) {
  std::vector<Given> out;
  // The inner join supplies the type of each answer, and COALESCE makes an unset bit read as
  // false.
  db::Recordset rs = conn.open(
      "SELECT r.scers_scprs_id, a.scprs_tipo_resposta, COALESCE(r.scers_resposta_bit, false),"
      " r.scers_resposta_varchar FROM SAC_Campanha_Evento_Resposta r JOIN"
      " SAC_Campanha_Pergunta_Reposta a ON a.scprs_id = r.scers_scprs_id WHERE"
      " r.scers_sacce_id = $1 ORDER BY r.scers_scprs_id",
      {db::Value(event)});
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({static_cast<int>(rs.Fields(0).Value().to_long()),
                   static_cast<int>(rs.Fields(1).Value().to_long()), rs.Fields(2).Value().to_bool(),
                   vb::Trim(rs.Fields(3).Value().text_or_empty())});
  return out;
}

std::vector<Item> items(db::Connection& conn, const std::string& budget) {
  std::vector<Item> out;
  db::Recordset rs = conn.open(
      "SELECT sebi_pkey, sebi_prod_bar__code, sebi_prod_desc, sebi_prod_unit, sebi_sacce_id,"
      " sebi_orde, sebi_qty FROM Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1 ORDER BY"
      " sebi_orde, sebi_pkey",
      {db::Value(budget)});
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({rs.Fields(0).Value().text_or_empty(),
                   vb::Trim(rs.Fields(1).Value().text_or_empty()),
                   rs.Fields(2).Value().text_or_empty(), rs.Fields(3).Value().text_or_empty(),
                   vb::Trim(rs.Fields(4).Value().text_or_empty()), rs.Fields(5).Value().to_long(),
                   rs.Fields(6).Value().to_double()});
  return out;
}

// An empty result covers both a budget that does not exist and one that has no event yet; callers
// cannot tell the two apart here.
std::string budget_event(db::Connection& conn, const std::string& budget) {
  db::Recordset rs = conn.open("SELECT sebu_sacce_id FROM Sell_Order_Budget WHERE sebu_pkey = $1",
                               {db::Value(budget)});
  return rs.EOF_() ? std::string() : vb::Trim(rs.Fields(0).Value().text_or_empty());
}

std::string item_event(db::Connection& conn, const std::string& item) {
  db::Recordset rs = conn.open(
      "SELECT sebi_sacce_id FROM Sell_Order_Budget_Iten WHERE sebi_pkey = $1", {db::Value(item)});
  return rs.EOF_() ? std::string() : vb::Trim(rs.Fields(0).Value().text_or_empty());
}

std::string ensure_budget_event(db::Connection& conn, const std::string& budget, int campaign) {
  return ensure_event(conn,
                      "SELECT sebu_sacce_id FROM Sell_Order_Budget WHERE sebu_pkey = $1 FOR UPDATE",
                      "UPDATE Sell_Order_Budget SET sebu_sacce_id = $2 WHERE sebu_pkey = $1",
                      "sebu_pkey:", budget, campaign);
}

std::string ensure_item_event(db::Connection& conn, const std::string& item, int campaign) {
  return ensure_event(
      conn, "SELECT sebi_sacce_id FROM Sell_Order_Budget_Iten WHERE sebi_pkey = $1 FOR UPDATE",
      "UPDATE Sell_Order_Budget_Iten SET sebi_sacce_id = $2 WHERE sebi_pkey = $1",
      "sebi_pkey:", item, campaign);
}

void save_answer(db::Connection& conn, const std::string& event, int answer, bool bit,
                 const std::string& text, const std::vector<int>& cleared) {
  Marn_Generic::TransactionScope tx(conn, "frmPedvenda_RUVO_API.Gravar_Resposta");
  // The event's row is locked so two workstations answering it save one after the other.
  conn.execute("SELECT 1 FROM SAC_Campanha_Evento WHERE sacce_id = $1 FOR UPDATE",
               {db::Value(event)});
  // The deletions come before the write, so an answer id that is also listed in `cleared` still
  // ends up stored with the new values.
  for (int id : cleared)
    conn.execute(
        "DELETE FROM SAC_Campanha_Evento_Resposta WHERE scers_sacce_id = $1 AND scers_scprs_id ="
        " $2",
        {db::Value(event), db::Value(id)});
  // Saving the same answer again updates its row instead of failing on the duplicate pair of event
  // and answer. Only the text and the bit are replaced; the date, complement and numeric columns
  // of an existing row keep their values.
  conn.execute(
      "INSERT INTO SAC_Campanha_Evento_Resposta (scers_sacce_id, scers_scprs_id,"
      " scers_resposta_varchar, scers_resposta_bit, scers_resposta_datetime,"
      " scers_resposta_complemento, scers_resposta_numeric) VALUES ($1, $2, $3, $4, NULL, NULL,"
      " NULL) ON CONFLICT (scers_sacce_id, scers_scprs_id) DO UPDATE SET scers_resposta_varchar ="
      " excluded.scers_resposta_varchar, scers_resposta_bit = excluded.scers_resposta_bit",
      {db::Value(event), db::Value(answer), db::Value(text), db::Value(bit)});
  tx.commit();
}

}  // namespace custom::budget_scope_store
