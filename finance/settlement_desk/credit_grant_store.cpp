#include "finance/settlement_desk/credit_grant_store.h"

#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance::settlement {

namespace {

db::Connection& conn() { return Session().Connection(); }

std::string text(const db::Recordset& rs, const char* field) {
  return rs.Fields(field).Value().text_or_empty();
}

// The title table's names for one nature.
struct Names {
  const char *table, *key, *net, *moves, *move_title, *move_type, *move_value;
};
Names names(int nature) {
  return nature == 1
             ? Names{"Account_ToPay",  "topa_pkey",      "topa_valu_liqu", "Account_ToPay_Moviment",
                     "pamo_topa_fkey", "pamo_mofi_fkey", "pamo_valu"}
             : Names{"Account_ToReceive", "tore_pkey",
                     "tore_valu_liqu",    "Account_ToReceive_Moviment",
                     "remo_tore_fkey",    "remo_mofi_fkey",
                     "remo_valu"};
}

}  // namespace

GrantTitle grant_title(int nature, const std::string& key) {
  GrantTitle t;
  db::Recordset rs =
      nature == 1
          ? conn().open(
                "SELECT t.topa_dist_fkey AS party, d.dist_alia AS alia, t.topa_docu_numb AS docu,"
                " t.topa_due__date AS due, t.topa_valu_liqu AS net FROM Account_ToPay t LEFT JOIN"
                " Distributor d ON d.dist_pkey = t.topa_dist_fkey WHERE t.topa_pkey = $1",
                {key})
          : conn().open(
                "SELECT t.tore_cust_fkey AS party, c.cust_alia AS alia, t.tore_docu_numb AS docu,"
                " t.tore_due__date AS due, t.tore_valu_liqu AS net FROM Account_ToReceive t LEFT"
                " JOIN Customer c ON c.cust_pkey = t.tore_cust_fkey WHERE t.tore_pkey = $1",
                {key});
  if (rs.EOF_()) return t;
  t.party = text(rs, "party");
  t.alias = text(rs, "alia");
  t.document = text(rs, "docu");
  t.due_date = engine::date_text(rs.Fields("due").Value());
  t.net = engine::money(rs.Fields("net").Value());
  return t;
}

std::vector<std::string> grant_accounts() {
  std::vector<std::string> out;
  for (db::Recordset rs = conn().open(
           "SELECT a.bacc_pkey, a.bacc_code, a.bacc_owne_name, b.bank_code, b.bank_desc FROM"
           " Bank_Account a JOIN Bank b ON b.bank_pkey = a.bacc_bank_fkey WHERE a.bacc_end__date"
           " IS NULL AND a.bacc_cust_fkey IS NULL AND a.bacc_dist_fkey IS NULL ORDER BY"
           " b.bank_code, a.bacc_pkey");
       !rs.EOF_(); rs.MoveNext()) {
    const std::string bank =
        vb::Trim(text(rs, "bank_code")) + " | " + vb::Trim(text(rs, "bank_desc"));
    out.push_back(Voq_Proc::PadText(bank, 25, 1) + " | " +
                  Voq_Proc::PadText(vb::Trim(text(rs, "bacc_code")), 10, 1) + " | " +
                  Voq_Proc::PadText(vb::Trim(text(rs, "bacc_owne_name")), 20, 1) + "|" +
                  std::string(200, ' ') + vb::Trim(text(rs, "bacc_pkey")));
  }
  return out;
}

GrantTypes grant_types() {
  // The first type of each role by key, so the choice does not depend on the plan.
  db::Recordset rs = conn().open(
      "SELECT (SELECT mofi_pkey FROM Moviment_Finance_Type WHERE coalesce(mofi_credito::int, 0) ="
      " 1 AND coalesce(mofi_estorno::int, 0) = 0 ORDER BY mofi_pkey LIMIT 1) AS credit, (SELECT"
      " mofi_pkey FROM Moviment_Finance_Type WHERE coalesce(mofi_credito::int, 0) = 1 AND"
      " coalesce(mofi_estorno::int, 0) = 1 ORDER BY mofi_pkey LIMIT 1) AS credit_reversal, (SELECT"
      " mofi_pkey FROM Moviment_Finance_Type WHERE coalesce(mofi_credito::int, 0) = 0 AND"
      " coalesce(mofi_estorno::int, 0) = 1 ORDER BY mofi_pkey LIMIT 1) AS reversal");
  return {text(rs, "credit"), text(rs, "credit_reversal"), text(rs, "reversal")};
}

vb::Currency pending_credit(int nature, const std::string& key) {
  const Names n = names(nature);
  db::Recordset rs = conn().open(
      std::string("SELECT coalesce(sum(CASE WHEN coalesce(f.mofi_estorno::int, 0) = 0 THEN m.") +
          n.move_value + " ELSE -m." + n.move_value + " END), 0) FROM " + n.moves +
          " m JOIN Moviment_Finance_Type f ON f.mofi_pkey = m." + n.move_type + " WHERE m." +
          n.move_title + " = $1 AND coalesce(f.mofi_credito::int, 0) = 1",
      {key});
  return engine::cut(engine::money(rs.Fields(0).Value()), 2);
}

namespace {
void lock_title(int nature, const std::string& key) {
  const Names n = names(nature);
  conn().open(std::string("SELECT 1 FROM ") + n.table + " WHERE " + n.key + " = $1 FOR UPDATE",
              {key});
}
}  // namespace

vb::Currency locked_net_value(int nature, const std::string& key) {
  lock_title(nature, key);
  return engine::cut(grant_title(nature, key).net, 2);
}

vb::Currency locked_pending_credit(int nature, const std::string& key) {
  lock_title(nature, key);
  return pending_credit(nature, key);
}

void lower_title(int nature, const std::string& key, vb::Currency value, bool issue) {
  const Names n = names(nature);
  if (issue) {
    conn().execute(std::string("UPDATE ") + n.moves + " SET " + n.move_value + " = " +
                       n.move_value + " - $2 WHERE " + n.move_title + " = $1 AND " + n.move_type +
                       " IN (SELECT mofi_pkey FROM Moviment_Finance_Type WHERE"
                       " coalesce(mofi_emissao::int, 0) = 1)",
                   {db::Value(key), db::Value(value)});
  }
  conn().execute(std::string("UPDATE ") + n.table + " SET " + n.net + " = " + n.net +
                     " - $2 WHERE " + n.key + " = $1",
                 {db::Value(key), db::Value(value)});
}

vb::Currency locked_party_balance(const std::string& account, bool customer) {
  engine::lock_bank_account(conn(), account);
  const vb::Currency balance = Cls_FinanceMoviment(conn()).GetSaldo(account, 1);
  return customer ? -balance : balance;
}

PartyName party_name(bool customer, const std::string& key) {
  db::Recordset rs =
      customer
          ? conn().open("SELECT cust_code, cust_desc FROM Customer WHERE cust_pkey = $1", {key})
          : conn().open("SELECT dist_code, dist_desc FROM Distributor WHERE dist_pkey = $1", {key});
  if (rs.EOF_()) return {};
  return {rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().text_or_empty()};
}

bool cheques_only(const std::string& account) {
  db::Recordset rs = conn().open(
      "SELECT coalesce(bacc_apenas_cheque::int, 0) FROM Bank_Account WHERE bacc_pkey = $1",
      {account});
  return !rs.EOF_() && rs.Fields(0).Value().as_integer() == 1;
}

}  // namespace finance::settlement
