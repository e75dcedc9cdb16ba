/*
 * Reads and writes the boleto columns of receivables and the CNAB parameters of bank accounts. No
 * method here opens or commits a transaction, so the row locks of title and take_sequence last
 * only as long as the caller's transaction. A connector issue runs in two steps: mark_issued
 * claims the title, then store_connector_boleto completes it or unmark_issued releases it. The
 * other route writes account, texts and issue time at once through issue. Single-value lookups
 * answer an empty string both for a missing row and for a blank value.
 */
#include "finance/banking/boleto_store.h"

#include "core/text/marn_generic_validators.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace finance::banking {

namespace {

// NULL reads as an empty string and blanks are trimmed, which is what lets callers test a
// BoletoTitle text with empty().
std::string f(db::Recordset& rs, const char* name) {
  return vb::Trim(rs.Fields(name).Value().text_or_empty());
}

// Takes the recordset by value so that a query result can be passed straight in.
std::string first(db::Recordset rs) {
  return rs.EOF_() ? std::string() : vb::Trim(rs.Fields(0).Value().text_or_empty());
}

}  // namespace

std::optional<BoletoTitle> BoletoStore::title(const std::string& tore_pkey, bool lock) {
  // The joins are LEFT so that a title without payment type, boleto account or bank still comes
  // back. The lock names t alone: PostgreSQL refuses FOR UPDATE on the nullable side of an outer
  // join, and the joined rows stay free for other sessions.
  db::Recordset rs = conn_->open(
      std::string(
          "SELECT t.tore_pkey, t.tore_boleto_bacc_fkey, b.bank_code, t.tore_boleto_carteira,"
          " t.tore_boleto_nosso_numero, t.tore_boleto_msg_corpo, t.tore_msg_mora,"
          " t.tore_msg_multa, t.tore_year, t.tore_code, t.tore_site, t.tore_acpa_fkey,"
          " t.tore_boleto_barras, t.tore_boleto_ipte,"
          " p.acpa_cobr_bancaria, t.tore_valu_liqu, t.tore_due__date FROM Account_ToReceive t"
          " LEFT JOIN Account_Payment_Type p ON p.acpa_pkey = t.tore_acpa_fkey"
          " LEFT JOIN Bank_Account a ON a.bacc_pkey = t.tore_boleto_bacc_fkey"
          " LEFT JOIN Bank b ON b.bank_pkey = a.bacc_bank_fkey WHERE t.tore_pkey = $1") +
          (lock ? " FOR UPDATE OF t" : ""),
      {db::Value(tore_pkey)});
  if (rs.EOF_()) return std::nullopt;
  BoletoTitle t;
  t.key = f(rs, "tore_pkey");
  t.boleto_account = f(rs, "tore_boleto_bacc_fkey");
  t.boleto_bank_code = f(rs, "bank_code");
  t.carteira = f(rs, "tore_boleto_carteira");
  t.our_number = f(rs, "tore_boleto_nosso_numero");
  t.body = f(rs, "tore_boleto_msg_corpo");
  t.mora = f(rs, "tore_msg_mora");
  t.multa = f(rs, "tore_msg_multa");
  t.bar_code = f(rs, "tore_boleto_barras");
  t.line = f(rs, "tore_boleto_ipte");
  t.year = f(rs, "tore_year");
  t.code = f(rs, "tore_code");
  t.site = f(rs, "tore_site");
  // Taken from the title's own column, not from the joined row, so a key that finds no payment
  // type row still counts as having one.
  t.has_payment_type = !rs.Fields("tore_acpa_fkey").Value().is_null();
  const db::Value flag = rs.Fields("acpa_cobr_bancaria").Value();
  // Left unset when the flag is NULL or no payment type row was joined; false means that the type
  // exists and says no.
  if (!flag.is_null() && !flag.is_empty()) t.collection = flag.to_bool();
  const db::Value net = rs.Fields("tore_valu_liqu").Value();
  // A NULL net value leaves the amount at its default, whereas a NULL due date below leaves the
  // optional empty.
  if (!net.is_null() && !net.is_empty()) t.net = net.to_currency();
  const db::Value due = rs.Fields("tore_due__date").Value();
  if (!due.is_null() && !due.is_empty()) t.due = due.to_date();
  return t;
}

std::vector<BoletoAccount> BoletoStore::configured_accounts(const std::string& site) {
  // The parameter is matched by the end of its key, so one account can match through several
  // parameters and DISTINCT keeps it once. The branch is prefixed with '01': site "03" looks for
  // accounts whose bacc_site_fkey is '0103'.
  db::Recordset rs = conn_->open(
      "SELECT DISTINCT a.bacc_pkey, a.bacc_code, b.bank_desc, b.bank_code"
      " FROM Bank_Account_CNABParameters p JOIN Bank_Account a ON a.bacc_pkey = p.bacp_bacc_fkey"
      " JOIN Bank b ON b.bank_pkey = a.bacc_bank_fkey"
      " WHERE p.bacp_cnpa_fkey LIKE '%PrintBoletoLocal' AND btrim(p.bacp_valu::text) = 'S'"
      " AND a.bacc_site_fkey = '01' || $1 ORDER BY a.bacc_pkey",
      {db::Value(site)});
  std::vector<BoletoAccount> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({f(rs, "bacc_pkey"), f(rs, "bacc_code"), f(rs, "bank_desc"), f(rs, "bank_code")});
  return out;
}

std::string BoletoStore::bank_code(const std::string& bacc_pkey) {
  return first(conn_->open(
      "SELECT b.bank_code FROM Bank_Account a JOIN Bank b ON b.bank_pkey = a.bacc_bank_fkey"
      " WHERE a.bacc_pkey = $1",
      {db::Value(bacc_pkey)}));
}

std::string BoletoStore::bank_key(const std::string& bacc_pkey) {
  return first(conn_->open("SELECT bacc_bank_fkey FROM Bank_Account WHERE bacc_pkey = $1",
                           {db::Value(bacc_pkey)}));
}

std::string BoletoStore::parameter(const std::string& bacc_pkey, const std::string& key) {
  return first(
      conn_->open("SELECT bacp_valu FROM Bank_Account_CNABParameters WHERE bacp_bacc_fkey = $1"
                  " AND bacp_cnpa_fkey = $2",
                  {db::Value(bacc_pkey), db::Value(key)}));
}

std::optional<long long> BoletoStore::take_sequence(const std::string& bacc_pkey,
                                                    const std::string& key, bool integer,
                                                    bool create) {
  // A second session asking for the same sequence waits here until the first one's transaction
  // ends, then reads the number that one wrote, so the two never take the same number from an
  // existing row.
  db::Recordset rs = conn_->open(
      "SELECT bacp_valu FROM Bank_Account_CNABParameters WHERE bacp_bacc_fkey = $1"
      " AND bacp_cnpa_fkey = $2 FOR UPDATE",
      {db::Value(bacc_pkey), db::Value(key)});
  const bool exists = !rs.EOF_();
  const std::string stored =
      exists ? vb::Trim(rs.Fields(0).Value().text_or_empty()) : std::string();
  std::string digits;
  // The two readings differ when the stored text has separators: "12-3" gives 12 and so 13 as an
  // integer, but 123 and so 124 by its digits. An integer of zero or less counts as empty.
  if (integer) {
    const long long v = static_cast<long long>(vb::Val(stored));
    digits = v > 0 ? std::to_string(v) : std::string();
  } else {
    digits = Marn_Generic::OnlyDigits(stored);
  }
  if (digits.empty() && !create) return std::nullopt;
  // The number is written back without its leading zeros: "00041" becomes "42". A digit string
  // beyond the range of long long raises here, before anything is written.
  const long long next = (digits.empty() ? 0 : std::stoll(digits)) + 1;
  if (exists)
    conn_->execute(
        "UPDATE Bank_Account_CNABParameters SET bacp_valu = $3 WHERE bacp_bacc_fkey = $1"
        " AND bacp_cnpa_fkey = $2",
        {db::Value(bacc_pkey), db::Value(key), db::Value(std::to_string(next))});
  else
    conn_->execute(
        "INSERT INTO Bank_Account_CNABParameters (bacp_pkey, bacp_bacc_fkey, bacp_cnpa_fkey,"
        " bacp_valu) VALUES ($1 || $2, $1, $2, $3)",
        {db::Value(bacc_pkey), db::Value(key), db::Value(std::to_string(next))});
  return next;
}

// Clearing the second-copy time makes the title count as freshly issued, with no reprint yet.
void BoletoStore::issue(const std::string& tore_pkey, const BoletoIssue& i) {
  conn_->execute(
      "UPDATE Account_ToReceive SET tore_boleto_bacc_fkey = $2, tore_boleto_bank_fkey = $3,"
      " tore_boleto_carteira = $4, tore_boleto_nosso_numero = $5, tore_boleto_msg_corpo = $6,"
      " tore_msg_mora = $7, tore_msg_multa = $8, tore_boleto_1a_via_datetime = GETDATE(),"
      " tore_boleto_2a_via_datetime = NULL WHERE tore_pkey = $1",
      {db::Value(tore_pkey), db::Value(i.account), db::Value(i.bank_key), db::Value(i.carteira),
       db::Value(i.our_number), db::Value(i.body), db::Value(i.mora), db::Value(i.multa)});
}

void BoletoStore::store_connector_boleto(const std::string& tore_pkey, const BoletoIssue& i,
                                         const std::string& bar_code, const std::string& line) {
  // The account and bank_key of the passed issue are not read here, so filling them has no effect.
  conn_->execute(
      "UPDATE Account_ToReceive SET tore_boleto_carteira = $2, tore_boleto_nosso_numero = $3,"
      " tore_boleto_msg_corpo = $4, tore_msg_mora = $5, tore_msg_multa = $6,"
      " tore_boleto_barras = $7, tore_boleto_ipte = $8 WHERE tore_pkey = $1",
      {db::Value(tore_pkey), db::Value(i.carteira), db::Value(i.our_number), db::Value(i.body),
       db::Value(i.mora), db::Value(i.multa), db::Value(bar_code), db::Value(line)});
}

void BoletoStore::second_copy(const std::string& tore_pkey) {
  conn_->execute(
      "UPDATE Account_ToReceive SET tore_boleto_2a_via_datetime = GETDATE() WHERE tore_pkey = $1",
      {db::Value(tore_pkey)});
}

bool BoletoStore::mark_issued(const std::string& tore_pkey, const std::string& bacc_pkey,
                              const std::string& bank_key) {
  // The test for NULL and the update are one statement, so when two workstations try the same
  // title just one of them gets a row count of 1. A key that names no title also gives false.
  return conn_->execute(
             "UPDATE Account_ToReceive SET tore_boleto_bacc_fkey = $2, tore_boleto_bank_fkey = $3,"
             " tore_boleto_1a_via_datetime = GETDATE() WHERE tore_pkey = $1"
             " AND tore_boleto_bacc_fkey IS NULL",
             {db::Value(tore_pkey), db::Value(bacc_pkey), db::Value(bank_key)}) == 1;
}

void BoletoStore::unmark_issued(const std::string& tore_pkey) {
  // Clears the three columns mark_issued sets without checking who set them, so it is meant for
  // the caller whose own mark_issued returned true.
  conn_->execute(
      "UPDATE Account_ToReceive SET tore_boleto_bacc_fkey = NULL, tore_boleto_bank_fkey = NULL,"
      " tore_boleto_1a_via_datetime = NULL WHERE tore_pkey = $1",
      {db::Value(tore_pkey)});
}

void BoletoStore::set_bank(const std::string& tore_pkey, const std::string& bank_key) {
  // This is tore_bank_fkey, a different column from the tore_boleto_bank_fkey that issue and
  // mark_issued write.
  conn_->execute("UPDATE Account_ToReceive SET tore_bank_fkey = $2 WHERE tore_pkey = $1",
                 {db::Value(tore_pkey), db::Value(bank_key)});
}

bool BoletoStore::collected_by_bank(const std::string& tore_pkey) {
  // The inner join gives no row for a title without a payment type, and a NULL flag counts as 0,
  // so both answer false. The collection field of title keeps those cases apart from a plain no.
  db::Recordset rs = conn_->open(
      "SELECT coalesce(p.acpa_cobr_bancaria::int, 0) <> 0 FROM Account_ToReceive t"
      " JOIN Account_Payment_Type p ON p.acpa_pkey = t.tore_acpa_fkey WHERE t.tore_pkey = $1",
      {db::Value(tore_pkey)});
  return !rs.EOF_() && rs.Fields(0).Value().to_bool();
}

std::pair<std::string, std::string> BoletoStore::customer_and_value(const std::string& tore_pkey) {
  db::Recordset rs = conn_->open(
      "SELECT c.cust_desc, t.tore_valu FROM Account_ToReceive t LEFT JOIN Customer c"
      " ON c.cust_pkey = t.tore_cust_fkey WHERE t.tore_pkey = $1",
      {db::Value(tore_pkey)});
  // A missing title gives two empty texts; a title without a customer still gives its value, with
  // an empty name.
  if (rs.EOF_()) return {};
  const db::Value value = rs.Fields(1).Value();
  return {vb::Trim(rs.Fields(0).Value().text_or_empty()),
          value.is_null() ? std::string() : value.to_text()};
}

std::string BoletoStore::collection_email(const std::string& tore_pkey) {
  return first(
      conn_->open("SELECT c.cust_email_cobranca FROM Account_ToReceive t JOIN Customer c"
                  " ON c.cust_pkey = t.tore_cust_fkey WHERE t.tore_pkey = $1",
                  {db::Value(tore_pkey)}));
}

}  // namespace finance::banking
