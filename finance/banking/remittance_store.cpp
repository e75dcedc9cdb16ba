/*
 * Reads titles, accounts and connector answers from the database and shapes them into the texts a
 * remittance takes. Each method runs a single statement on the connection given to the store and
 * opens no transaction itself, so it works inside whatever the caller has begun. The helpers at
 * the top do the shaping: trimming, dropping punctuation, and writing dates and amounts. A missing
 * title or account comes back as nullopt, whereas the other lookups fall back to defaults or empty
 * results.
 */
#include "finance/banking/remittance_store.h"

#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::banking {

namespace {

std::string f(db::Recordset& rs, const char* name) {
  return vb::Trim(rs.Fields(name).Value().text_or_empty());
}

// `chars` is a set of single characters, not a sequence: each of them is dropped wherever it
// stands.
std::string without(std::string text, const std::string& chars) {
  std::string out;
  for (char c : text)
    if (chars.find(c) == std::string::npos) out += c;
  return out;
}

// 1 March 2024 becomes "010324"; a null or empty date becomes an empty text. The buffer holds the
// six digits and the closing NUL.
std::string ddmmyy(const db::Value& v) {
  if (v.is_null() || v.is_empty()) return {};
  const vb::DateTime d = v.to_date();
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d%02d%02d", d.day(), d.month(), d.year() % 100);
  return buffer;
}

// 1234.5 as "1234,50", 0.5 as ",50": two decimals, decimal comma, no thousands separator.
std::string value_text(vb::Currency c) {
  std::string fixed = c.to_fixed(2);
  const auto dot = fixed.find('.');
  if (dot != std::string::npos) fixed[dot] = ',';
  // `rfind` at position 0 tests only the start, so "0,50" loses its zero while "10,50" is left
  // alone. The next line does the same after a minus sign: "-0,50" becomes "-,50".
  if (fixed.rfind("0,", 0) == 0) fixed.erase(0, 1);
  if (fixed.rfind("-0,", 0) == 0) fixed.erase(1, 1);
  return fixed;
}

}  // namespace

// With no "-" the `digit` argument is left untouched, so callers must pass it in empty. Splitting
// at the last one makes "12-345-6" into "12-345" and "6".
void Split_Number_Digit(const std::string& code, std::string& number, std::string& digit) {
  const auto dash = code.rfind('-');
  if (dash == std::string::npos) {
    number = code;
    return;
  }
  number = vb::Trim(code.substr(0, dash));
  digit = vb::Trim(code.substr(dash + 1));
}

// The inner join means that a title whose customer row is missing is reported as not found.
std::optional<cls_Bank_Services_Tore> RemittanceStore::title(const std::string& tore_pkey) {
  db::Recordset rs = conn_->open(
      "SELECT t.tore_pkey, t.tore_docu_numb, t.tore_valu_liqu, t.tore_due__date, t.tore_prin_date,"
      " t.tore_year, t.tore_code, t.tore_boleto_nosso_numero, c.cust_is___ente, c.cust_docu_01,"
      " c.cust_desc, c.cust_bill_adrr, c.cust_bill_numb, c.cust_bill_comp, c.cust_bill_neib,"
      " c.cust_bill_zip, c.cust_bill_city, c.cust_bill_stat FROM Account_ToReceive t"
      " JOIN Customer c ON c.cust_pkey = t.tore_cust_fkey WHERE t.tore_pkey = $1",
      {db::Value(tore_pkey)});
  if (rs.EOF_()) return std::nullopt;
  cls_Bank_Services_Tore t;
  t.Tore_Pkey = f(rs, "tore_pkey");
  t.Docu_numb = rs.Fields("tore_docu_numb").Value().text_or_empty();
  const db::Value net = rs.Fields("tore_valu_liqu").Value();
  // A title without a net value counts as zero, and its text is then ",00".
  t.net = net.is_null() || net.is_empty() ? vb::Currency() : net.to_currency();
  t.Value = value_text(t.net);
  const db::Value due = rs.Fields("tore_due__date").Value();
  // `due` keeps the date for comparisons, since the six-digit text has lost the century; without a
  // due date it stays unset and `ExpireDate` is empty.
  if (!due.is_null() && !due.is_empty()) t.due = due.to_date().date_part();
  t.ExpireDate = ddmmyy(due);
  t.Emissao_Titulo = ddmmyy(rs.Fields("tore_prin_date").Value());
  const db::Value company = rs.Fields("cust_is___ente").Value();
  // A customer whose company flag is null is treated as a person, "1".
  t.Customer_Type = !company.is_null() && !company.is_empty() && company.to_bool() ? "2" : "1";
  t.Customer_Docu = without(rs.Fields("cust_docu_01").Value().text_or_empty(), "./\\");
  t.Customer_Desc = rs.Fields("cust_desc").Value().text_or_empty();
  // The comma is written even when the street or the number is blank.
  t.Customer_Adrr = f(rs, "cust_bill_adrr") + "," + f(rs, "cust_bill_numb");
  t.Customer_Compl = f(rs, "cust_bill_comp");
  t.Customer_Neib = f(rs, "cust_bill_neib");
  // "01310-100" becomes "01310100".
  t.Customer_Zip = without(f(rs, "cust_bill_zip"), "-");
  t.Customer_City = f(rs, "cust_bill_city");
  t.Customer_Stat = f(rs, "cust_bill_stat");
  t.Tore_Year = f(rs, "tore_year");
  t.Tore_Code = f(rs, "tore_code");
  t.Nosso_Numero = f(rs, "tore_boleto_nosso_numero");
  return t;
}

// The site is a left join: an account without one is still returned, with empty enterprise fields.
std::optional<AccountHeader> RemittanceStore::account(const std::string& bacc_pkey) {
  db::Recordset rs = conn_->open(
      "SELECT a.bacc_pkey, a.bacc_bank_code, a.bacc_code, a.bacc_site, a.bacc_cessao_credito_rzs,"
      " a.bacc_cessao_credito_cnpj, a.bacc_prefixo_cnab, a.bacc_cnab_path, s.site_docu_01,"
      " s.site_desc FROM Bank_Account a LEFT JOIN Site s ON s.site_pkey = a.bacc_site_fkey"
      " WHERE a.bacc_pkey = $1",
      {db::Value(bacc_pkey)});
  if (rs.EOF_()) return std::nullopt;
  AccountHeader h;
  h.key = f(rs, "bacc_pkey");
  h.bank_code = f(rs, "bacc_bank_code");
  h.enterprise_numb = f(rs, "site_docu_01");
  h.enterprise_desc = f(rs, "site_desc");
  // `h` is new, so the check digits are empty here and stay so when the stored code has no "-".
  Split_Number_Digit(f(rs, "bacc_site"), h.agency, h.agency_dv);
  Split_Number_Digit(f(rs, "bacc_code"), h.account, h.account_dv);
  h.assignee_desc = f(rs, "bacc_cessao_credito_rzs");
  h.assignee_cnpj = f(rs, "bacc_cessao_credito_cnpj");
  h.prefix = f(rs, "bacc_prefixo_cnab");
  h.path = f(rs, "bacc_cnab_path");
  return h;
}

// Lists accounts that have not ended, belong to no customer or distributor and use a CNAB 400 or
// 240 layout. The order by bank code, then key, keeps the list stable between calls.
std::vector<SendAccount> RemittanceStore::send_accounts() {
  db::Recordset rs = conn_->open(
      "SELECT a.bacc_pkey, b.bank_code, b.bank_desc, a.bacc_code, a.bacc_owne_name"
      " FROM Bank_Account a JOIN Bank b ON b.bank_pkey = a.bacc_bank_fkey"
      " WHERE a.bacc_end__date IS NULL AND a.bacc_cust_fkey IS NULL AND a.bacc_dist_fkey IS NULL"
      " AND a.bacc_type_cnab IN ('400', '240') ORDER BY b.bank_code, a.bacc_pkey");
  std::vector<SendAccount> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({f(rs, "bacc_pkey"), f(rs, "bank_code"), f(rs, "bank_desc"), f(rs, "bacc_code"),
                   f(rs, "bacc_owne_name")});
  return out;
}

// While no payment type is flagged for bank collection, every title passes as collection; once one
// is, the title's own type must carry the flag, and a title without a type fails. `awaiting` looks
// only at the latest file by date, undated files last and the higher key breaking ties, so a later
// return file clears it.
TitleCheck RemittanceStore::check(const std::string& tore_pkey) {
  TitleCheck c;
  db::Recordset rs = conn_->open(
      "SELECT t.tore_boleto_nosso_numero, t.tore_boleto_bacc_fkey,"
      " NOT EXISTS (SELECT 1 FROM Account_Payment_Type WHERE acpa_cobr_bancaria = 1)"
      "  OR coalesce((SELECT p.acpa_cobr_bancaria = 1 FROM Account_Payment_Type p"
      "   WHERE p.acpa_pkey = t.tore_acpa_fkey), false) AS collection,"
      " coalesce((SELECT f.cnfi_envi FROM CNAB_File_Tore l JOIN CNAB_File f"
      "   ON f.cnfi_pkey = l.cnft_cnfi_fkey WHERE l.cnft_tore_fkey = t.tore_pkey"
      "   ORDER BY f.cnfi_date DESC NULLS LAST, f.cnfi_pkey DESC LIMIT 1), false) AS awaiting"
      " FROM Account_ToReceive t WHERE t.tore_pkey = $1",
      {db::Value(tore_pkey)});
  // An unknown title gets the defaults, including `collection` true, and cannot be told from a
  // real one by this result.
  if (rs.EOF_()) return c;
  c.our_number = f(rs, "tore_boleto_nosso_numero");
  c.boleto_account = f(rs, "tore_boleto_bacc_fkey");
  c.collection = rs.Fields("collection").Value().to_bool();
  c.awaiting_return = rs.Fields("awaiting").Value().to_bool();
  return c;
}

std::string RemittanceStore::collection_email(const std::string& tore_pkey) {
  db::Recordset rs = conn_->open(
      "SELECT c.cust_email_cobranca FROM Account_ToReceive t JOIN Customer c"
      " ON c.cust_pkey = t.tore_cust_fkey WHERE t.tore_pkey = $1",
      {db::Value(tore_pkey)});
  return rs.EOF_() ? std::string() : f(rs, "cust_email_cobranca");
}

// A key that matches no account updates nothing and raises no error here.
void RemittanceStore::save_path(const std::string& bacc_pkey, const std::string& path) {
  conn_->execute("UPDATE Bank_Account SET bacc_cnab_path = $2 WHERE bacc_pkey = $1",
                 {db::Value(bacc_pkey), db::Value(vb::Trim(path))});
}

// A message may have several responses; the newest is taken. No response and an empty response
// both give an empty string.
std::string RemittanceStore::connector_response(const std::string& msg_id) {
  db::Recordset rs = conn_->open(
      "SELECT itms_returned_value FROM VOQ_Interop_Messages WHERE itms_msg_id = $1"
      " AND itms_type = 'RESPONSE' ORDER BY itms_datetime DESC, itms_pkey LIMIT 1",
      {db::Value(msg_id)});
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

}  // namespace finance::banking
