/*
 * Reads and writes cheques and their title links with parameterised SQL on the session's
 * connection. The list functions turn a filter into condition text plus a parameter vector, which
 * must reach the query together, and map each row through one shared reader. The functions that
 * save, link or delete cheques wrap their statements in a transaction scope, so a cheque and its
 * links change together. A rollback undoes rows but not the key held by a cheque object, so the
 * save functions put that key back themselves.
 */
#include "finance/cheques/cheque_register_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "finance/engine/engine_support.h"
#include "forms/search/cheque_custody.h"
#include "platform/db/connection.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace finance::cheques {

namespace {

db::Connection& conn() { return Session().Connection(); }

// A null column becomes a default DateTime, so callers get a value in either case and can't tell a
// missing date from a default one.
vb::DateTime date_of(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? vb::DateTime() : v.as_date();
}

// Both link queries give their columns the same aliases, which lets title_link read either with
// one mapping. The LEFT JOIN keeps a title that has no fiscal document; its note then comes back
// null.
constexpr const char* kReceivableLink =
    "SELECT t.tore_pkey AS pkey, t.tore_docu_numb AS document, t.tore_valu AS issue,"
    " t.tore_valu_liqu AS net, f.fiou_docu_numb AS note FROM Account_ToReceive t"
    " LEFT JOIN Fiscal_Document_Out f ON f.fiou_pkey = t.tore_fiou_fkey WHERE t.tore_pkey = $1";
constexpr const char* kPayableLink =
    "SELECT t.topa_pkey AS pkey, t.topa_docu_numb AS document, t.topa_valu AS issue,"
    " t.topa_valu_liqu AS net, f.fiin_code AS note FROM Account_ToPay t"
    " LEFT JOIN Fiscal_Document_In f ON f.fiin_pkey = t.topa_fiin_fkey WHERE t.topa_pkey = $1";

// A typed text matches anywhere in the column, its own % and _ taken literally.
std::string contains(const std::string& s) {
  // The backslash is escaped too, because it is LIKE's own escape character in PostgreSQL. For
  // example, 5%a becomes %5\%a%, which finds the literal text 5%a anywhere in the column.
  std::string out = "%";
  for (char ch : s) {
    if (ch == '%' || ch == '_' || ch == '\\') out += '\\';
    out += ch;
  }
  return out + "%";
}

// Appends " AND condition" with each "?" the next parameter.
struct Conditions {
  // The text starts with " AND", so it must follow an existing condition; the queries supply
  // "WHERE true" for that. Parameter n of the vector belongs to $n, so the vector must not be
  // reordered or extended elsewhere.
  std::string sql;
  std::vector<db::Value> params;
  void add(const std::string& condition, db::Value v) {
    params.push_back(std::move(v));
    std::string text = condition;
    // The value is already in the vector, so its size is the number to write: the first value
    // gives $1. Every mark in the condition gets this same number, so one value may be used
    // several times.
    for (std::size_t p; (p = text.find('?')) != std::string::npos;)
      text.replace(p, 1, "$" + std::to_string(params.size()));
    sql += " AND " + text;
  }
  // A condition of several values: its marks take them in order.
  void add(const std::string& condition, const std::vector<db::Value>& values) {
    std::string text = condition;
    for (const db::Value& v : values) {
      params.push_back(v);
      // Each replacement removes a mark, so the next search finds the following one. With two
      // parameters already present, three values fill the marks as $3, $4 and $5.
      const std::size_t p = text.find('?');
      if (p != std::string::npos) text.replace(p, 1, "$" + std::to_string(params.size()));
    }
    sql += " AND " + text;
  }
};

// Stops before FROM so that a caller can append columns of its own, as console_rows does with the
// settlement number.
constexpr const char* kListColumns =
    "SELECT c.chec_pkey, b.bank_desc, c.chec_agenc, c.chec_docu_numb, c.chec_sacado,"
    " c.chec_cred_date, c.chec_stat, c.chec_valo";

// Fills only what kListColumns selects. Settlement, custody and passed_to keep their defaults
// unless the caller sets them, which only console_rows does.
ConsoleRow list_row(const db::Recordset& rs) {
  ConsoleRow r;
  r.key = core::trimmed(rs, "chec_pkey");
  r.bank_desc = core::trimmed(rs, "bank_desc");
  r.agency = core::trimmed(rs, "chec_agenc");
  r.number = core::trimmed(rs, "chec_docu_numb");
  r.drawer = core::trimmed(rs, "chec_sacado");
  r.credit_date = date_of(rs, "chec_cred_date");
  r.status = core::trimmed(rs, "chec_stat");
  r.status_text = status_text(r.status);
  r.value = engine::money(rs.Fields("chec_valo").Value());
  return r;
}

// Depends on the aliases party, name, ente, d1 and d2, which the customer and supplier queries of
// title_drawer and party_drawer must all supply.
Drawer drawer_of(const db::Recordset& rs) {
  Drawer d;
  d.party = core::trimmed(rs, "party");
  d.name = core::trimmed(rs, "name");
  d.company = core::flag(rs, "ente");
  d.docu_01 = core::trimmed(rs, "d1");
  d.docu_02 = core::trimmed(rs, "d2");
  return d;
}

}  // namespace

// The balance expression is built on the key of the row being updated, so one statement handles
// all the cheques. The end is exclusive at the next midnight: from the 3rd to the 5th means from
// the 3rd at 0:00 up to, but not including, the 6th.
long long refresh_custody(const vb::DateTime& from, const vb::DateTime& to) {
  return Session().Connection().execute(
      "UPDATE Checks SET chec_valor_custodia = " +
          forms::search::custody_balance_sql("Checks.chec_pkey") +
          " WHERE chec_cred_date >= $1 AND chec_cred_date < $2",
      {db::Value(from.date_part()), db::Value(vb::DateAdd("d", 1, to.date_part()))});
}

std::string bank_name(const std::string& bank_pkey) {
  db::Recordset rs = conn().open("SELECT bank_desc FROM Bank WHERE bank_pkey = $1", {bank_pkey});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::optional<ChequeRecord> load_cheque(const std::string& key) {
  // The LEFT JOIN lets a cheque be loaded even when its bank row does not exist.
  db::Recordset rs = conn().open(
      "SELECT c.*, b.bank_desc FROM Checks c LEFT JOIN Bank b ON b.bank_pkey = c.chec_bank_fkey"
      " WHERE c.chec_pkey = $1",
      {key});
  if (rs.EOF_()) return std::nullopt;
  ChequeRecord c;
  c.key = core::trimmed(rs, "chec_pkey");
  // The stored bank key begins with a two-character company code, and Mid counts from 1, so a key
  // of 01999 gives the bank code 999.
  c.bank_code = vb::Mid(core::trimmed(rs, "chec_bank_fkey"), 3);
  c.bank_desc = core::trimmed(rs, "bank_desc");
  c.agency = core::trimmed(rs, "chec_agenc");
  c.account = core::trimmed(rs, "chec_cc");
  c.number = core::trimmed(rs, "chec_docu_numb");
  c.drawer = core::trimmed(rs, "chec_sacado");
  c.drawer_kind = core::trimmed(rs, "chec_tipo_sacado");
  c.docu_01 = core::trimmed(rs, "chec_docu_01");
  c.docu_02 = core::trimmed(rs, "chec_docu_02");
  c.status = core::trimmed(rs, "chec_stat");
  c.credit_date = date_of(rs, "chec_cred_date");
  c.value = engine::money(rs.Fields("chec_valo").Value());
  return c;
}

std::optional<TitleLink> title_link(int natureza, const std::string& pkey) {
  // Must come before the query choice, which would otherwise take every nature except 2 for a
  // payable.
  if (natureza != 1 && natureza != 2) return std::nullopt;
  db::Recordset rs = conn().open(natureza == 2 ? kReceivableLink : kPayableLink, {pkey});
  if (rs.EOF_()) return std::nullopt;
  TitleLink l;
  l.natureza = natureza;
  l.pkey = core::trimmed(rs, "pkey");
  l.document = core::trimmed(rs, "document");
  l.note = core::trimmed(rs, "note");
  if (l.note.empty()) l.note = "N/A";
  l.issue_value = engine::money(rs.Fields("issue").Value());
  l.net_value = engine::money(rs.Fields("net").Value());
  return l;
}

std::vector<TitleLink> cheque_links(const std::string& key) {
  std::vector<TitleLink> out;
  db::Recordset rs = conn().open(
      "SELECT chac_tore_fkey, chac_topa_fkey FROM Checks_Account WHERE chac_chec_fkey = $1"
      " ORDER BY chac_pkey",
      {key});
  // Each link row costs one further query for its title. A receivable key wins over a payable one;
  // a row with neither key, or whose title no longer exists, is left out, so the result can be
  // shorter than the number of link rows.
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string tore = core::trimmed(rs, "chac_tore_fkey");
    const std::string topa = core::trimmed(rs, "chac_topa_fkey");
    std::optional<TitleLink> l = !tore.empty()   ? title_link(2, tore)
                                 : !topa.empty() ? title_link(1, topa)
                                                 : std::nullopt;
    if (l) out.push_back(*l);
  }
  return out;
}

std::optional<Drawer> title_drawer(int natureza, const std::string& pkey) {
  const char* sql =
      natureza == 2
          ? "SELECT t.tore_cust_fkey AS party, c.cust_desc AS name, c.cust_is___ente AS ente,"
            " c.cust_docu_01 AS d1, c.cust_docu_02 AS d2 FROM Account_ToReceive t LEFT JOIN"
            " Customer c ON c.cust_pkey = t.tore_cust_fkey WHERE t.tore_pkey = $1"
          : "SELECT t.topa_dist_fkey AS party, d.dist_desc AS name, d.dist_is___ente AS ente,"
            " d.dist_docu_01 AS d1, d.dist_docu_02 AS d2 FROM Account_ToPay t LEFT JOIN"
            " Distributor d ON d.dist_pkey = t.topa_dist_fkey WHERE t.topa_pkey = $1";
  // The choice above falls to the payable query for any nature but 2; this test stops such a value
  // before anything is read.
  if (natureza != 1 && natureza != 2) return std::nullopt;
  db::Recordset rs = conn().open(sql, {pkey});
  if (rs.EOF_()) return std::nullopt;
  return drawer_of(rs);
}

TitleParty title_party(int natureza, const std::string& title_pkey) {
  // The code is cut from the party key stored in the title, so it is available even if the party's
  // row is not: 01000123 gives 000123. Unlike title_link, every nature other than 1 is read as a
  // receivable, and an unknown title gives a blank party.
  db::Recordset rs = conn().open(
      natureza == 1 ? "SELECT substr(t.topa_dist_fkey::text, 3, 6) AS code, d.dist_desc AS name"
                      " FROM Account_ToPay t LEFT JOIN Distributor d ON d.dist_pkey ="
                      " t.topa_dist_fkey WHERE t.topa_pkey = $1"
                    : "SELECT substr(t.tore_cust_fkey::text, 3, 6) AS code, c.cust_desc AS name"
                      " FROM Account_ToReceive t LEFT JOIN Customer c ON c.cust_pkey ="
                      " t.tore_cust_fkey WHERE t.tore_pkey = $1",
      {title_pkey});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, "code"), core::trimmed(rs, "name")};
}

std::optional<TitleParty> party_named(bool customer, const std::string& pkey) {
  // Here the code comes from the party's own code column, not from a part of its key as in
  // title_party.
  db::Recordset rs = conn().open(
      customer ? "SELECT cust_code AS code, cust_desc AS name FROM Customer WHERE cust_pkey = $1"
               : "SELECT dist_code AS code, dist_desc AS name FROM Distributor WHERE dist_pkey ="
                 " $1",
      {pkey});
  if (rs.EOF_()) return std::nullopt;
  return TitleParty{core::trimmed(rs, "code"), core::trimmed(rs, "name")};
}

std::optional<Drawer> party_drawer(bool customer, const std::string& pkey) {
  // A customer's name is its alias here, whereas title_drawer takes the description for the same
  // customer. For suppliers both use the description.
  db::Recordset rs = conn().open(
      customer ? "SELECT cust_pkey AS party, cust_alia AS name, cust_is___ente AS ente,"
                 " cust_docu_01 AS d1, cust_docu_02 AS d2 FROM Customer WHERE cust_pkey = $1"
               : "SELECT dist_pkey AS party, dist_desc AS name, dist_is___ente AS ente,"
                 " dist_docu_01 AS d1, dist_docu_02 AS d2 FROM Distributor WHERE dist_pkey = $1",
      {pkey});
  if (rs.EOF_()) return std::nullopt;
  return drawer_of(rs);
}

bool registered_elsewhere(const std::string& bank_pkey, const std::string& agency,
                          const std::string& account, const std::string& number,
                          const std::string& except_key) {
  // Finding one row is enough, hence LIMIT 1. Excluding except_key keeps a cheque being rewritten
  // from counting as its own duplicate. Agency, account and number are trimmed before the
  // comparison; the bank key is compared as given.
  return !conn()
              .open(
                  "SELECT 1 FROM Checks WHERE chec_bank_fkey = $1 AND chec_agenc = $2 AND"
                  " chec_cc = $3 AND chec_docu_numb = $4 AND chec_pkey <> $5 LIMIT 1",
                  {bank_pkey, vb::Trim(agency), vb::Trim(account), vb::Trim(number), except_key})
              .EOF_();
}

SaveResult save_cheque(Cls_Checks& cheque, const std::vector<TitleLink>& links) {
  db::Connection& c = conn();
  // Kept because saving a new cheque gives the object a key; each failure path after that puts
  // this one back.
  const std::string before = cheque.CurrentKey();
  Marn_Generic::TransactionScope tx(c, "frmCad_Cheques.cmdSalvar_Click()");
  // One registration of a cheque at a time: the second workstation sees the first one's row.
  c.execute("SELECT pg_advisory_xact_lock(hashtext('Checks.same_cheque'))");
  if (registered_elsewhere(cheque.Bank_Fkey, cheque.Agencia, cheque.Conta_Corrente, cheque.Numero,
                           before)) {
    tx.rollback();
    return SaveResult::Duplicate;
  }
  // A refused save means different things by case: a cheque that had no key was already
  // registered, while one with a key has no row left to rewrite.
  if (!cheque.Save()) {
    tx.rollback();
    cheque.SetCurrentKey(before);
    return before.empty() ? SaveResult::Duplicate : SaveResult::Gone;
  }
  // Runs after Save because only then does a new cheque have its key. Removing all links before
  // adding the given ones makes the list the complete new set: with A and B stored and B and C
  // given, B and C remain.
  cheque.RemoveAccountsFromCheck(cheque.CurrentKey());
  for (const TitleLink& l : links) {
    if (l.natureza == 1) cheque.AddAccountToPay(cheque.CurrentKey(), l.pkey);
    if (l.natureza == 2) cheque.AddAccountToReceive(cheque.CurrentKey(), l.pkey);
  }
  // A failed commit leaves no row behind, so the object must lose the new key; otherwise a retry
  // would try to rewrite a cheque that does not exist.
  try {
    tx.commit();
  } catch (...) {
    cheque.SetCurrentKey(before);
    throw;
  }
  return SaveResult::Saved;
}

// Meant for new cheques: on failure every object's key is cleared, including any it had on entry.
// If the third of three is refused, the first two are rolled back and lose their keys as well. An
// empty vector gives an empty list, not none.
std::optional<std::vector<std::string>> register_cheques(std::vector<Cls_Checks>& cheques) {
  Marn_Generic::TransactionScope tx(conn(), "frmPayment_Cheque_Pre.cmdSalvar_Click()");
  std::vector<std::string> keys;
  for (Cls_Checks& c : cheques) {
    if (!c.Save()) {
      tx.rollback();
      for (Cls_Checks& undone : cheques) undone.SetCurrentKey("");
      return std::nullopt;
    }
    keys.push_back(c.CurrentKey());
  }
  tx.commit();
  return keys;
}

std::string status_text(const std::string& code) {
  // Case and outer blanks don't matter, so " ad " reads as AD. Any other code, a blank one
  // included, shows the error text instead of failing.
  const std::string c = vb::UCase(vb::Trim(code));
  if (c == "AD") return "À DEPOSITAR";
  if (c == "DP") return "DEPOSITADO";
  if (c == "CP") return "COMPENSADO";
  if (c == "DV") return "DEVOLVIDO";
  if (c == "PR") return "PROTESTADO";
  return "***ERRO***";
}

std::vector<ConsoleRow> console_rows(const ConsoleFilter& f) {
  // Each filter adds its condition only when it is filled in, and all of them must hold together.
  // The order of the calls decides the parameter numbers.
  Conditions w;
  if (!f.status.empty()) w.add("c.chec_stat = ?", db::Value(f.status));
  if (!vb::Trim(f.drawer).empty()) w.add("c.chec_sacado LIKE ?", db::Value(contains(f.drawer)));
  // A period counts only with both ends given; one end alone is ignored. Comparing with the day
  // after the last one keeps cheques dated at any hour of that last day.
  if (f.credit_from && f.credit_to) {
    w.add("c.chec_cred_date >= ?", db::Value(f.credit_from->date_part()));
    w.add("c.chec_cred_date < ?", db::Value(vb::DateAdd("d", 1, f.credit_to->date_part())));
  }
  if (!f.title_pkey.empty() && f.title_natureza == 1)
    w.add("c.chec_pkey IN (SELECT chac_chec_fkey FROM Checks_Account WHERE chac_topa_fkey = ?)",
          db::Value(f.title_pkey));
  if (!f.title_pkey.empty() && f.title_natureza == 2)
    w.add("c.chec_pkey IN (SELECT chac_chec_fkey FROM Checks_Account WHERE chac_tore_fkey = ?)",
          db::Value(f.title_pkey));
  if (!vb::Trim(f.agency).empty()) w.add("c.chec_agenc LIKE ?", db::Value(contains(f.agency)));
  if (!vb::Trim(f.number).empty()) w.add("c.chec_docu_numb LIKE ?", db::Value(contains(f.number)));
  // A variation widens the value on both sides: 100 with 5 lists 95 to 105, limits included.
  // Without a variation the match is exact, and without a positive value the variation has no
  // effect.
  const vb::Currency value = engine::cut(f.value, 2), variation = engine::cut(f.variation, 2);
  if (value > vb::Currency()) {
    if (variation > vb::Currency()) {
      w.add("c.chec_valo >= ?", db::Value(value - variation));
      w.add("c.chec_valo <= ?", db::Value(value + variation));
    } else {
      w.add("c.chec_valo = ?", db::Value(value));
    }
  }
  if (f.registered_from && f.registered_to) {
    w.add("c.chec_regi_date >= ?", db::Value(f.registered_from->date_part()));
    w.add("c.chec_regi_date < ?", db::Value(vb::DateAdd("d", 1, f.registered_to->date_part())));
  }
  // Compares the day alone, across all months and years, so 31 finds nothing in shorter months.
  if (f.credit_day >= 1 && f.credit_day <= 31)
    w.add("EXTRACT(DAY FROM c.chec_cred_date) = ?", db::Value(static_cast<long>(f.credit_day)));
  // The subquery grows in steps because its joins must stand before WHERE and the dates after the
  // party. The values must follow the order of the marks: party, first day, day after the last.
  // Without a period only the party is passed.
  if (!f.party_pkey.empty() && (f.party_natureza == 1 || f.party_natureza == 2)) {
    const bool payable = f.party_natureza == 1;
    std::string in = payable ? "c.chec_pkey IN (SELECT k.chac_chec_fkey FROM Checks_Account k JOIN"
                               " Account_ToPay t ON t.topa_pkey = k.chac_topa_fkey"
                             : "c.chec_pkey IN (SELECT k.chac_chec_fkey FROM Checks_Account k JOIN"
                               " Account_ToReceive t ON t.tore_pkey = k.chac_tore_fkey";
    std::vector<db::Value> values{db::Value(f.party_pkey)};
    // The movements are joined only for a period, since an inner join would otherwise drop titles
    // that have no movement.
    if (f.settled_from && f.settled_to) {
      in += payable ? " JOIN Account_ToPay_Moviment m ON m.pamo_topa_fkey = t.topa_pkey JOIN"
                      " Moviment_Finance_Type f ON f.mofi_pkey = m.pamo_mofi_fkey"
                    : " JOIN Account_ToReceive_Moviment m ON m.remo_tore_fkey = t.tore_pkey JOIN"
                      " Moviment_Finance_Type f ON f.mofi_pkey = m.remo_mofi_fkey";
    }
    in += payable ? " WHERE t.topa_dist_fkey = ?" : " WHERE t.tore_cust_fkey = ?";
    // A title counts as settled through a movement whose type carries the mofi_quit flag; a null
    // flag counts as false. The date tested is that movement's, not the cheque's.
    if (f.settled_from && f.settled_to) {
      in += payable ? " AND coalesce(f.mofi_quit, false) AND m.pamo_movi_date >= ? AND"
                      " m.pamo_movi_date < ?"
                    : " AND coalesce(f.mofi_quit, false) AND m.remo_movi_date >= ? AND"
                      " m.remo_movi_date < ?";
      values.push_back(db::Value(f.settled_from->date_part()));
      values.push_back(db::Value(vb::DateAdd("d", 1, f.settled_to->date_part())));
    }
    // The bracket closes the IN opened when the text was begun.
    w.add(in + ")", values);
  }
  if (f.custody_only) {
    // Has no parameters, so it goes straight into the text. It keeps cheques linked to at least
    // one positive bank movement and to no negative one; the balance test after the read narrows
    // the list further.
    w.sql +=
        " AND EXISTS (SELECT 1 FROM Bank_Account_Moviment_Checks l JOIN Bank_Account_Moviment m"
        " ON m.bamo_pkey = l.bach_bamo_fkey WHERE l.bach_chec_fkey = c.chec_pkey AND"
        " m.bamo_valu > 0) AND NOT EXISTS (SELECT 1 FROM Bank_Account_Moviment_Checks l JOIN"
        " Bank_Account_Moviment m ON m.bamo_pkey = l.bach_bamo_fkey WHERE l.bach_chec_fkey ="
        " c.chec_pkey AND m.bamo_valu < 0)";
  }
  // The inner join to Bank drops cheques without a bank, while the LEFT JOIN keeps those without a
  // settlement. The cheque key breaks ties between equal registration dates, so the order is
  // stable.
  const std::string sql = std::string(kListColumns) +
                          ", a.acer_docu_numb FROM Checks c LEFT JOIN Acerto_Financeiro a ON"
                          " a.acer_pkey = c.chec_acer_fkey JOIN Bank b ON b.bank_pkey ="
                          " c.chec_bank_fkey WHERE true" +
                          w.sql + " ORDER BY c.chec_regi_date, c.chec_pkey";
  std::vector<ConsoleRow> listed;
  for (db::Recordset rs = conn().open(sql, w.params); !rs.EOF_(); rs.MoveNext()) {
    listed.push_back(list_row(rs));
    listed.back().settlement = core::trimmed(rs, "acer_docu_numb");
  }
  // The custody balances of all the listed cheques in one read.
  Cls_Checks cheque(conn());
  std::vector<std::string> keys;
  for (const ConsoleRow& r : listed) keys.push_back(r.key);
  const std::map<std::string, vb::Currency> custody = cheque.Saldos_Custodia(keys);
  std::vector<ConsoleRow> out;
  for (ConsoleRow& r : listed) {
    // Relies on Saldos_Custodia returning an entry for every key it was given; at() throws
    // std::out_of_range for one that is missing.
    r.custody = custody.at(r.key);
    // The balance is compared at two decimals, so a remainder of 0.004 counts as zero. Only such
    // cheques need the further call for the party they were passed to, and under custody_only they
    // are dropped instead.
    if (engine::cut(r.custody, 2) == vb::Currency()) {
      if (f.custody_only) continue;
      r.passed_to = cheque.Get_Cedente_Repassado(r.key);
    }
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<ConsoleRow> available_cheques(int option, int natureza,
                                          const std::vector<std::string>& titles) {
  std::string condition;
  std::vector<db::Value> params;
  // If the titles are empty or the nature is neither 1 nor 2, no condition is set and option 0
  // lists every cheque, as option 2 does. Testing membership instead of joining the links lists a
  // cheque once even if it pays two of the titles.
  if (option == 0 && !titles.empty() && (natureza == 1 || natureza == 2)) {
    std::vector<std::string> keys;
    for (const std::string& t : titles) keys.push_back(vb::Trim(t));
    condition = std::string(
                    " AND c.chec_pkey IN (SELECT chac_chec_fkey FROM Checks_Account"
                    " WHERE ") +
                (natureza == 2 ? "chac_tore_fkey" : "chac_topa_fkey") + " = ANY($1::citext[]))";
    // The condition's single $1 takes the whole array, so its text is the same for any number of
    // titles. The citext cast makes the key comparison ignore case.
    params.push_back(engine::key_array(keys));
  } else if (option == 1) {
    condition = " AND c.chec_stat = 'AD'";
  }
  std::vector<ConsoleRow> out;
  // The LEFT JOIN also offers cheques whose bank row does not exist, unlike console_rows and
  // linkable_cheques.
  for (db::Recordset rs = conn().open(std::string(kListColumns) +
                                          " FROM Checks c LEFT JOIN Bank b ON b.bank_pkey ="
                                          " c.chec_bank_fkey WHERE true" +
                                          condition + " ORDER BY c.chec_cred_date, c.chec_pkey",
                                      params);
       !rs.EOF_(); rs.MoveNext())
    out.push_back(list_row(rs));
  return out;
}

std::vector<ConsoleRow> linkable_cheques(const LinkFilter& f, const std::string& order) {
  Conditions w;
  if (!vb::Trim(f.drawer).empty()) w.add("c.chec_sacado LIKE ?", db::Value(contains(f.drawer)));
  if (f.credit_date) {
    w.add("c.chec_cred_date >= ?", db::Value(f.credit_date->date_part()));
    w.add("c.chec_cred_date < ?", db::Value(vb::DateAdd("d", 1, f.credit_date->date_part())));
  }
  if (!vb::Trim(f.agency).empty()) w.add("c.chec_agenc LIKE ?", db::Value(contains(f.agency)));
  if (!vb::Trim(f.number).empty()) w.add("c.chec_docu_numb LIKE ?", db::Value(contains(f.number)));
  // A value of zero or less sets no condition; a positive one must match exactly, as this filter
  // has no variation.
  if (engine::cut(f.value, 2) > vb::Currency())
    w.add("c.chec_valo = ?", db::Value(engine::cut(f.value, 2)));
  if (f.registered_from && f.registered_to) {
    w.add("c.chec_regi_date >= ?", db::Value(f.registered_from->date_part()));
    w.add("c.chec_regi_date < ?", db::Value(vb::DateAdd("d", 1, f.registered_to->date_part())));
  }
  // The test against null is essential: a single null in the subquery would keep NOT IN from ever
  // being true, and the list would be empty. Links to titles of the other nature don't exclude a
  // cheque.
  if (f.never_linked && (f.natureza == 1 || f.natureza == 2))
    w.sql += std::string(
                 " AND c.chec_pkey NOT IN (SELECT chac_chec_fkey FROM Checks_Account"
                 " WHERE chac_chec_fkey IS NOT NULL AND ") +
             (f.natureza == 1 ? "chac_topa_fkey" : "chac_tore_fkey") + " IS NOT NULL)";
  // Only the list's own sort columns reach the statement.
  static constexpr const char* kOrders[] = {"bank_desc", "chec_agenc", "chec_docu_numb",
                                            "chec_cred_date", "chec_valo"};
  std::string by = "chec_valo", direction = "ASC";
  // A column name can't be passed as a parameter, so the start of `order` is compared with the
  // fixed names and the matching constant is used. Text that matches none sorts by chec_valo.
  for (const char* o : kOrders)
    if (vb::Left(order, static_cast<long>(std::string(o).size())) == o) by = o;
  // The leading space matters: "bank_desc" in upper case ends in DESC too, but after an
  // underscore, so it stays ascending while "bank_desc DESC" is reversed.
  if (vb::InStr(vb::UCase(order), " DESC") > 0) direction = "DESC";
  std::vector<ConsoleRow> out;
  for (db::Recordset rs =
           conn().open(std::string(kListColumns) +
                           " FROM Checks c JOIN Bank b ON b.bank_pkey ="
                           " c.chec_bank_fkey WHERE true" +
                           w.sql + " ORDER BY " + by + " " + direction + ", c.chec_pkey",
                       w.params);
       !rs.EOF_(); rs.MoveNext())
    out.push_back(list_row(rs));
  return out;
}

void link_cheques(int natureza, const std::vector<std::string>& cheques,
                  const std::vector<std::string>& titles) {
  Marn_Generic::TransactionScope tx(conn(), "frmCheck_Add.cmdAtrelar_Click()");
  Cls_Checks links(conn());
  // Every pair is linked, so two cheques and three titles give six calls. Existing links stay,
  // unlike in save_cheque, and a nature other than 1 or 2 links nothing.
  for (const std::string& c : cheques)
    for (const std::string& t : titles) {
      if (natureza == 1) links.AddAccountToPay(c, t);
      if (natureza == 2) links.AddAccountToReceive(c, t);
    }
  tx.commit();
}

DeleteResult delete_cheque(const std::string& key) {
  db::Connection& c = conn();
  Marn_Generic::TransactionScope tx(c, "frmCheck_Maintenance.tbrCheque_ButtonClick()", "Excluir");
  // FOR UPDATE holds the row until the transaction ends, so the status tested below can't change
  // before the delete.
  db::Recordset rs = c.open("SELECT chec_stat FROM Checks WHERE chec_pkey = $1 FOR UPDATE", {key});
  if (rs.EOF_()) {
    tx.rollback();
    return DeleteResult::Gone;
  }
  if (vb::UCase(core::trimmed(rs, 0)) != "AD") {
    tx.rollback();
    return DeleteResult::NotToDeposit;
  }
  // Both kinds of link go before the cheque itself, so that no link row is left pointing to a
  // deleted key.
  c.execute("DELETE FROM Checks_Account WHERE chac_chec_fkey = $1", {key});
  c.execute("DELETE FROM Bank_Account_Moviment_Checks WHERE bach_chec_fkey = $1", {key});
  Cls_Checks(c).Delete(key);
  tx.commit();
  return DeleteResult::Deleted;
}

}  // namespace finance::cheques
