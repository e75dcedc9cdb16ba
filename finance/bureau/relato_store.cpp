/*
 * Holds the SQL behind the bureau send and the queries on settled titles, run on the session's
 * connection. For a send, the caller locks the unreported customers, reads the titles with their
 * settlements up to the period's end, and passes the outcome to log_send. These steps belong in
 * one transaction opened by the caller, since nothing here begins or commits one. The settlement
 * queries share one SQL fragment, so what counts as a settlement is defined in a single place.
 */
#include "finance/bureau/relato_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance::bureau {
namespace {

db::Connection& conn() { return Session().Connection(); }

// "$1, $2, ..." for the keys, appended to the parameters.
std::string placeholders(const std::vector<std::string>& keys, std::vector<db::Value>& params) {
  // Numbers continue from the parameters already present: with one there and two keys the result
  // is "$2, $3". Without keys it gives NULL, because IN (NULL) matches no row while IN () is a
  // syntax error.
  std::string out;
  for (const std::string& k : keys) {
    params.emplace_back(k);
    out += (out.empty() ? "$" : ", $") + std::to_string(params.size());
  }
  return out.empty() ? "NULL" : out;
}

// Must be placed where an outer t names the receivable. It ends inside the WHERE clause, so
// callers can append further AND conditions on m. A movement type whose quit flag is NULL doesn't
// count as a settlement.
const char* kSettlements =
    "FROM Account_ToReceive_Moviment m JOIN Moviment_Finance_Type f ON f.mofi_pkey ="
    " m.remo_mofi_fkey AND COALESCE(f.mofi_quit::int, 0) = 1 WHERE m.remo_tore_fkey = t.tore_pkey";

}  // namespace

// Returns a customer once however many of the titles are theirs. The row locks hold until the
// caller's transaction ends, and the fixed key order makes concurrent sends lock in the same
// sequence, which lowers the risk of a deadlock.
std::vector<RelationshipRow> lock_unreported_customers(const std::vector<std::string>& titles) {
  std::vector<db::Value> p;
  const std::string in = placeholders(titles, p);
  std::vector<RelationshipRow> out;
  for (db::Recordset rs = conn().open(
           "SELECT c.cust_pkey, c.cust_docu_01, c.cust_cliente_desde, c.cust_status FROM Customer c"
           " WHERE c.cust_relacionamento_serasa IS NULL AND c.cust_pkey IN (SELECT t.tore_cust_fkey"
           " FROM Account_ToReceive t WHERE t.tore_pkey IN (" +
               in + ")) ORDER BY c.cust_pkey FOR UPDATE",
           p);
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, "cust_pkey"), core::trimmed(rs, "cust_docu_01"),
                   core::date_of(rs, "cust_cliente_desde"), core::trimmed(rs, "cust_status")});
  return out;
}

std::vector<TitleRow> report_titles(const std::vector<std::string>& titles,
                                    const vb::DateTime& period_end) {
  // The period end is put in first to become $1, so the keys start at $2. It is the day after the
  // last, which with less-than takes in the last day's movements at whatever hour.
  std::vector<db::Value> p{db::Value(vb::DateTime::from_day_number(period_end.day_number() + 1))};
  const std::string in = placeholders(titles, p);
  std::vector<TitleRow> out;
  // The lateral query aggregates without GROUP BY and so gives one row even with no settlements;
  // joined ON TRUE, it keeps unpaid titles in the result.
  for (db::Recordset rs = conn().open(
           std::string("SELECT t.tore_pkey, t.tore_cust_fkey, c.cust_docu_01, t.tore_prin_date,"
                       " t.tore_due__date, t.tore_docu_numb, t.tore_valu, s.paid, s.paid_on,"
                       " s.last_key FROM Account_ToReceive t JOIN Customer c ON c.cust_pkey ="
                       " t.tore_cust_fkey LEFT JOIN LATERAL (SELECT sum(m.remo_valu) AS paid,"
                       " max(m.remo_movi_date) AS paid_on, max(m.remo_pkey) AS last_key ") +
               kSettlements + " AND m.remo_movi_date < $1) s ON TRUE WHERE t.tore_pkey IN (" + in +
               ") ORDER BY t.tore_pkey",
           p);
       !rs.EOF_(); rs.MoveNext()) {
    TitleRow t;
    t.key = core::trimmed(rs, "tore_pkey");
    t.customer = core::trimmed(rs, "tore_cust_fkey");
    t.document = core::trimmed(rs, "cust_docu_01");
    t.issued = core::date_of(rs, "tore_prin_date");
    t.due = core::date_of(rs, "tore_due__date");
    t.number = rs.Fields("tore_docu_numb").Value().text_or_empty();
    t.value = core::money_of(rs, "tore_valu");
    // The highest key is NULL exactly when no settlement was found. Testing it instead of the sum
    // lets settlements adding up to zero still count as paid, and leaves the optional fields empty
    // otherwise.
    if (!rs.Fields("last_key").Value().is_null()) {
      t.paid = core::money_of(rs, "paid");
      t.paid_on = core::date_of(rs, "paid_on");
      t.last_settlement = core::trimmed(rs, "last_key");
    }
    out.push_back(std::move(t));
  }
  return out;
}

// The site key is the company code followed by the branch code. A missing site gives an empty
// text, which leaves the number blank in the header record.
std::string branch_document() {
  db::Recordset rs = conn().open("SELECT site_docu_01 FROM site WHERE site_pkey = $1",
                                 {db::Value(Session().CompanyCode + Session().BranchCode)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, "site_docu_01");
}

// Inserts the send first, because its generated key is needed by the items, and returns that key.
std::string log_send(const std::string& filename, const std::vector<SendItem>& items,
                     const std::vector<std::string>& related_customers,
                     const std::string& content) {
  // The content is bound as bytes, not as text: it is already in Windows-1252, and its accented
  // letters would not be valid UTF-8.
  db::Recordset rs = conn().open(
      "INSERT INTO Serasa_File_Send (sefs_pkey, sefs_filename, sefs_regi_date, sefs_cuse_fkey,"
      " sefs_file) VALUES (NEWID(), $1, GETDATE(), $2, $3) RETURNING sefs_pkey",
      {db::Value(filename), db::Value(Session().UserKey),
       db::Value(db::Bytes(content.begin(), content.end()))});
  const std::string key = rs.Fields(0).Value().text_or_empty();
  // The NULL condition keeps the date of the first report if the customer was marked already.
  for (const std::string& customer : related_customers)
    conn().execute(
        "UPDATE Customer SET cust_relacionamento_serasa = GETDATE() WHERE cust_pkey = $1 AND"
        " cust_relacionamento_serasa IS NULL",
        {db::Value(customer)});
  // NULLIF stores an empty title or settlement as NULL, so a relationship item carries just its
  // customer and an unpaid title has no settlement key.
  for (const SendItem& i : items)
    conn().execute(
        "INSERT INTO Serasa_File_Send_Itens (sfit_pkey, sfit_sefs_fkey, sfit_tore_fkey,"
        " sfit_remo_fkey, sfit_cust_fkey, sfit_regi_date) VALUES (NEWID(), $1, NULLIF($2, ''),"
        " NULLIF($3, ''), $4, GETDATE())",
        {db::Value(key), db::Value(i.title), db::Value(i.settlement), db::Value(i.customer)});
  return key;
}

ConciliationDate conciliation_date(const std::string& document, const std::string& branch) {
  // When several titles of the branch share the number, the one with the lowest key is taken.
  // Settlements dated later than the present moment are ignored.
  db::Recordset rs = conn().open(
      std::string("SELECT t.tore_pkey, (SELECT max(m.remo_movi_date) ") + kSettlements +
          " AND m.remo_movi_date <= GETDATE()) AS paid_on FROM Account_ToReceive t WHERE"
          " t.tore_docu_numb = $1 AND t.tore_site = $2 ORDER BY t.tore_pkey LIMIT 1",
      {db::Value(document), db::Value(branch)});
  // An unknown number gives the default result, while a title without settlements gives true with
  // no date, so callers can tell the two apart.
  if (rs.EOF_()) return {};
  return {true, core::date_of(rs, "paid_on")};
}

// Selects company titles of the branch with a movement registered in the period, by registration
// date and not movement date. They must also have an open balance or a positive settled sum, and
// be issued or due on or after since.
std::vector<CandidateRow> candidates(const vb::DateTime& from, const vb::DateTime& to,
                                     const std::string& branch, const vb::DateTime& since) {
  // Serves both as the limit of the registration period and as the cut-off of the settled sum:
  // with to on 31 March, a settlement dated 1 April is not included in quitado.
  const db::Value end(vb::DateTime::from_day_number(to.day_number() + 1));
  std::vector<CandidateRow> out;
  for (db::Recordset rs = conn().open(
           std::string("SELECT t.tore_docu_numb, btrim(c.cust_alia::text) AS cliente,"
                       " t.tore_prin_date, t.tore_due__date, t.tore_valu, t.tore_pkey,"
                       " COALESCE((SELECT sum(m.remo_valu) ") +
               kSettlements +
               " AND m.remo_movi_date < $2), 0) AS quitado, (SELECT max(m.remo_regi_date) FROM"
               " Account_ToReceive_Moviment m WHERE m.remo_tore_fkey = t.tore_pkey) AS ultimo"
               " FROM Account_ToReceive t JOIN Customer c ON c.cust_pkey = t.tore_cust_fkey WHERE"
               " c.cust_is___ente = 1 AND t.tore_site = $3 AND EXISTS (SELECT 1 FROM"
               " Account_ToReceive_Moviment m WHERE m.remo_tore_fkey = t.tore_pkey AND"
               " m.remo_regi_date >= $1 AND m.remo_regi_date < $2) AND (t.tore_valu_liqu > 0 OR"
               " COALESCE((SELECT sum(m.remo_valu) " +
               kSettlements +
               "), 0) > 0) AND (t.tore_prin_date >= $4 OR t.tore_due__date >= $4)"
               " ORDER BY t.tore_due__date, t.tore_pkey",
           {db::Value(from.date_part()), end, db::Value(branch), db::Value(since)});
       !rs.EOF_(); rs.MoveNext()) {
    CandidateRow r;
    r.number = core::trimmed(rs, "tore_docu_numb");
    r.customer = core::trimmed(rs, "cliente");
    r.issued = core::date_of(rs, "tore_prin_date");
    r.due = core::date_of(rs, "tore_due__date");
    r.value = core::money_of(rs, "tore_valu");
    r.settled = core::money_of(rs, "quitado");
    // Worked out from the settlements up to the period's end, not read from the stored balance:
    // 1000 with 400 settled by then gives 600, even if more was paid later.
    r.open = r.value - r.settled;
    // The latest registration among the title's movements of whatever type, which may fall after
    // the period.
    r.last_movement = core::date_of(rs, "ultimo");
    r.key = core::trimmed(rs, "tore_pkey");
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace finance::bureau
