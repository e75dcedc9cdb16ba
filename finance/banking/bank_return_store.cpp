/*
 * Looks up what a bank return names (accounts, banks, occurrence codes, movement types and titles)
 * and gives back the keys and texts stored for it. Each method runs a single SELECT with its
 * values bound as parameters, and nothing here writes. A single lookup that finds nothing gives
 * nullopt, while the lookups by list leave the missing keys out of their map. The object keeps no
 * results between calls. lock_title and lock_titles also take row locks, so they belong inside the
 * caller's transaction, before the amounts they return are used.
 */
#include "finance/banking/bank_return_store.h"

#include "core/data/sql_arrays.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace finance::banking {

namespace {

// Makes the text match literally in a LIKE pattern that uses a backslash as its escape: "10_5%"
// becomes "10\_5\%". The backslash itself must be escaped too, or it would swallow the character
// after it.
std::string like_escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == '%' || c == '_') out += '\\';
    out += c;
  }
  return out;
}

// The result is nullopt just when there is no row; a null column in a found row gives an empty
// text instead.
std::optional<std::string> first_text(db::Recordset rs) {
  if (rs.EOF_()) return std::nullopt;
  return vb::Trim(rs.Fields(0).Value().text_or_empty());
}

}  // namespace

std::optional<std::string> BankReturnStore::account_by_code(const std::string& bank_code,
                                                            const std::string& account,
                                                            const std::string& digit) {
  // The account may stand anywhere in the stored code and the digit must end it, with anything
  // between: account 12345 and digit 6 match "12345-6" and "0012345-6". An empty digit drops the
  // condition on the ending. When several accounts match, the lowest key is taken.
  const std::string pattern = "%" + like_escaped(account) + "%" + like_escaped(digit);
  return first_text(
      conn_->open("SELECT bacc_pkey FROM Bank_Account WHERE btrim(bacc_bank_code::text) = $1"
                  " AND bacc_code LIKE $2 ESCAPE '\\' ORDER BY bacc_pkey LIMIT 1",
                  {db::Value(bank_code), db::Value(pattern)}));
}

std::optional<std::string> BankReturnStore::account_code_by_digits(const std::string& bank_code,
                                                                   const std::string& digits) {
  // The stored code is stripped to its digits and needs only to begin with the given ones: "12345"
  // finds "1234-56". The argument must hold digits alone, because a hyphen in it could never
  // match.
  db::Recordset rs = conn_->open(
      "SELECT bacc_code FROM Bank_Account WHERE btrim(bacc_bank_code::text) = $1"
      " AND regexp_replace(bacc_code::text, '[^0-9]', '', 'g') LIKE $2 ESCAPE '\\'"
      " ORDER BY bacc_pkey LIMIT 1",
      {db::Value(bank_code), db::Value(like_escaped(digits) + "%")});
  if (rs.EOF_()) return std::nullopt;
  // The code is returned as stored, with its punctuation and without trimming, which is why
  // first_text is not used.
  return rs.Fields(0).Value().text_or_empty();
}

std::optional<std::string> BankReturnStore::account_by_parameter_value(const std::string& bank_code,
                                                                       const std::string& value) {
  // Any CNAB parameter of an account at this bank may hold the value; which parameter it is plays
  // no part in the match. The blanks around the stored value are ignored, but those in the
  // argument are not.
  return first_text(
      conn_->open("SELECT p.bacp_bacc_fkey FROM Bank_Account_CNABParameters p"
                  " JOIN Bank_Account a ON a.bacc_pkey = p.bacp_bacc_fkey"
                  " WHERE btrim(a.bacc_bank_code::text) = $1 AND btrim(p.bacp_valu::text) = $2"
                  " ORDER BY p.bacp_bacc_fkey LIMIT 1",
                  {db::Value(bank_code), db::Value(value)}));
}

std::optional<std::string> BankReturnStore::account_by_parameter_values(
    const std::string& bank_code, const std::vector<std::string>& values) {
  // An aggregate without grouping gives one row even when nothing matches, so the miss shows as a
  // null value and not as an empty recordset. Among several matching accounts the key that sorts
  // last as text wins, while the lookup by a single value takes the first.
  db::Recordset rs = conn_->open(
      "SELECT max(p.bacp_bacc_fkey::text) FROM Bank_Account_CNABParameters p"
      " JOIN Bank_Account a ON a.bacc_pkey = p.bacp_bacc_fkey"
      " WHERE btrim(a.bacc_bank_code::text) = $1 AND p.bacp_valu::text = ANY($2::text[])",
      {db::Value(bank_code), db::Value(core::text_array(values))});
  const db::Value v = rs.Fields(0).Value();
  if (v.is_null()) return std::nullopt;
  return v.text_or_empty();
}

std::optional<std::string> BankReturnStore::account_by_parameter(const std::string& parameter,
                                                                 const std::string& value) {
  // The search is by one given parameter and is not limited to a bank. If several accounts share
  // the value, the parameter row with the lowest key decides.
  return first_text(
      conn_->open("SELECT bacp_bacc_fkey FROM Bank_Account_CNABParameters WHERE bacp_cnpa_fkey = $1"
                  " AND bacp_valu = $2 ORDER BY bacp_pkey LIMIT 1",
                  {db::Value(parameter), db::Value(value)}));
}

std::optional<std::string> BankReturnStore::account_by_zero_filled_code(const std::string& bank_key,
                                                                        const std::string& piece,
                                                                        int width) {
  // A code longer than the width stays as it is.
  return first_text(conn_->open(
      "SELECT bacc_pkey FROM Bank_Account WHERE bacc_bank_fkey = $1 AND (CASE WHEN"
      " length(replace(bacc_code::text, '-', '')) >= $3 THEN replace(bacc_code::text, '-', '')"
      " ELSE lpad(replace(bacc_code::text, '-', ''), $3, '0') END) = $2 ORDER BY bacc_pkey"
      " LIMIT 1",
      {db::Value(bank_key), db::Value(piece), db::Value(static_cast<long long>(width))}));
}

std::optional<Occurrence> BankReturnStore::occurrence_by_key(const std::string& barv_pkey) {
  // A null barv_quit is read as false, so an occurrence settles a title only where the table says
  // so expressly.
  db::Recordset rs = conn_->open(
      "SELECT barv_pkey, barv_desc, coalesce(barv_quit, false) FROM Bank_ReturnValue"
      " WHERE barv_pkey = $1",
      {db::Value(barv_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return Occurrence{vb::Trim(rs.Fields(0).Value().text_or_empty()),
                    vb::Trim(rs.Fields(1).Value().text_or_empty()), rs.Fields(2).Value().to_bool()};
}

std::optional<std::pair<std::string, std::string>> BankReturnStore::account(
    const std::string& bacc_pkey) {
  db::Recordset rs =
      conn_->open("SELECT bacc_bank_code, bacc_code FROM Bank_Account WHERE bacc_pkey = $1",
                  {db::Value(bacc_pkey)});
  if (rs.EOF_()) return std::nullopt;
  // The pair is the bank code, trimmed, and then the account code exactly as stored.
  return std::make_pair(vb::Trim(rs.Fields(0).Value().text_or_empty()),
                        rs.Fields(1).Value().text_or_empty());
}

std::optional<std::pair<std::string, std::string>> BankReturnStore::bank(
    const std::string& bank_code) {
  db::Recordset rs = conn_->open(
      "SELECT bank_pkey, bank_desc FROM Bank WHERE bank_code = $1 ORDER BY bank_pkey LIMIT 1",
      {db::Value(bank_code)});
  if (rs.EOF_()) return std::nullopt;
  return std::make_pair(vb::Trim(rs.Fields(0).Value().text_or_empty()),
                        vb::Trim(rs.Fields(1).Value().text_or_empty()));
}

std::optional<BankReturnStore::Coded> BankReturnStore::account_field(const std::string& bank_key,
                                                                     const std::string& code,
                                                                     const std::string& key) {
  // A given key decides alone; the code is tried only when the key is empty, so a wrong key finds
  // nothing even beside a right code. Both searches stay within the bank.
  db::Recordset rs = conn_->open(
      "SELECT bacc_pkey, bacc_code, bacc_owne_name FROM Bank_Account WHERE bacc_bank_fkey = $1"
      " AND (bacc_pkey = $2 OR ($2 = '' AND bacc_code = $3)) ORDER BY bacc_pkey LIMIT 1",
      {db::Value(bank_key), db::Value(key), db::Value(code)});
  if (rs.EOF_()) return std::nullopt;
  return Coded{vb::Trim(rs.Fields(0).Value().text_or_empty()),
               vb::Trim(rs.Fields(1).Value().text_or_empty()),
               vb::Trim(rs.Fields(2).Value().text_or_empty())};
}

std::optional<BankReturnStore::Coded> BankReturnStore::movement_type(const std::string& code,
                                                                     const std::string& key) {
  // The same rule of key before code applies, but here $1 is the key and $2 the code, the reverse
  // of the parameter order of the method.
  db::Recordset rs = conn_->open(
      "SELECT mofi_pkey, mofi_code, mofi_desc FROM Moviment_Finance_Type"
      " WHERE mofi_pkey = $1 OR ($1 = '' AND mofi_code = $2) ORDER BY mofi_pkey LIMIT 1",
      {db::Value(key), db::Value(code)});
  if (rs.EOF_()) return std::nullopt;
  return Coded{vb::Trim(rs.Fields(0).Value().text_or_empty()),
               vb::Trim(rs.Fields(1).Value().text_or_empty()),
               vb::Trim(rs.Fields(2).Value().text_or_empty())};
}

std::optional<Occurrence> BankReturnStore::occurrence(const std::string& bank_key,
                                                      const std::string& layout,
                                                      const std::string& code) {
  // Bank, layout and code are all needed, because the same code can have another row under another
  // bank or layout.
  db::Recordset rs = conn_->open(
      "SELECT barv_pkey, barv_desc, coalesce(barv_quit, false) FROM Bank_ReturnValue"
      " WHERE barv_bank_fkey = $1 AND barv_type_cnab = $2 AND barv_code = $3"
      " ORDER BY barv_pkey LIMIT 1",
      {db::Value(bank_key), db::Value(layout), db::Value(code)});
  if (rs.EOF_()) return std::nullopt;
  return Occurrence{vb::Trim(rs.Fields(0).Value().text_or_empty()),
                    vb::Trim(rs.Fields(1).Value().text_or_empty()), rs.Fields(2).Value().to_bool()};
}

std::optional<std::string> BankReturnStore::title(const std::string& tore_pkey) {
  // An empty key is answered without a query.
  if (tore_pkey.empty()) return std::nullopt;
  return first_text(conn_->open("SELECT tore_pkey FROM Account_ToReceive WHERE tore_pkey = $1",
                                {db::Value(tore_pkey)}));
}

std::map<std::string, std::string> BankReturnStore::titles(const std::vector<std::string>& keys) {
  std::map<std::string, std::string> out;
  // The map goes from the key as asked to the key as stored. The comparison ignores case through
  // citext, so asking "ab12" for a stored "AB12" gives an entry under "ab12". Empty keys are
  // dropped and repeated ones are asked once.
  for (db::Recordset rs = conn_->open(
           "SELECT u.k, t.tore_pkey FROM (SELECT DISTINCT k FROM unnest($1::text[]) k WHERE k <>"
           " '') u JOIN Account_ToReceive t ON t.tore_pkey = u.k::citext",
           {db::Value(core::text_array(keys))});
       !rs.EOF_(); rs.MoveNext())
    out.emplace(rs.Fields(0).Value().text_or_empty(),
                vb::Trim(rs.Fields(1).Value().text_or_empty()));
  return out;
}

std::optional<std::string> BankReturnStore::title_by_our_number(const std::string& our_number,
                                                                vb::Currency face) {
  // A blank number is refused first, since it could otherwise match a title whose own number is
  // empty.
  if (vb::Trim(our_number).empty()) return std::nullopt;
  // The face amount must agree as well as the number. The stored value is rounded to cents first,
  // so 150.004 matches a face of 150.00.
  return first_text(
      conn_->open("SELECT tore_pkey FROM Account_ToReceive WHERE tore_boleto_nosso_numero = $1"
                  " AND round(tore_valu, 2) = $2 ORDER BY tore_pkey LIMIT 1",
                  {db::Value(vb::Trim(our_number)), db::Value(face)}));
}

std::optional<ListedTitle> BankReturnStore::listed_title(const std::string& tore_pkey) {
  // The left join keeps a title without a customer; its alias is then empty.
  db::Recordset rs = conn_->open(
      "SELECT t.tore_pkey, t.tore_docu_numb, c.cust_alia FROM Account_ToReceive t"
      " LEFT JOIN Customer c ON c.cust_pkey = t.tore_cust_fkey WHERE t.tore_pkey = $1",
      {db::Value(tore_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return ListedTitle{vb::Trim(rs.Fields(0).Value().text_or_empty()),
                     vb::Trim(rs.Fields(1).Value().text_or_empty()),
                     vb::Trim(rs.Fields(2).Value().text_or_empty())};
}

std::optional<vb::Currency> BankReturnStore::lock_title(const std::string& tore_pkey) {
  // The row stays locked until the transaction ends, so no other transaction can change the amount
  // between this reading and the posting based on it. A null amount counts as zero; nullopt means
  // that the title does not exist.
  db::Recordset rs = conn_->open(
      "SELECT coalesce(tore_valu_liqu, 0) FROM Account_ToReceive WHERE tore_pkey = $1 FOR UPDATE",
      {db::Value(tore_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return rs.Fields(0).Value().to_currency();
}

std::map<std::string, vb::Currency> BankReturnStore::lock_titles(
    const std::vector<std::string>& keys) {
  std::map<std::string, vb::Currency> out;
  // Rows are locked in key order, so that two transactions with overlapping lists wait for each
  // other instead of deadlocking. The map's keys are trimmed and upper-cased, and a caller must
  // look them up in that form.
  for (db::Recordset rs = conn_->open(
           "SELECT tore_pkey, coalesce(tore_valu_liqu, 0) FROM Account_ToReceive WHERE tore_pkey ="
           " ANY($1::citext[]) ORDER BY tore_pkey FOR UPDATE",
           {db::Value(core::text_array(keys))});
       !rs.EOF_(); rs.MoveNext())
    out.emplace(vb::UCase(vb::Trim(rs.Fields(0).Value().text_or_empty())),
                rs.Fields(1).Value().to_currency());
  return out;
}

std::vector<std::string> BankReturnStore::overdue_customers(vb::DateTime day) {
  std::vector<std::string> out;
  // The limit is midnight after the given day, so titles due on that day count too, at whatever
  // hour: for the 10th at 14:30 the test is before the 11th at 0:00. Titles with nothing left to
  // settle or without a customer are left out.
  for (db::Recordset rs = conn_->open(
           "SELECT DISTINCT tore_cust_fkey FROM Account_ToReceive WHERE tore_valu_liqu > 0"
           " AND tore_due__date < $1 AND tore_cust_fkey IS NOT NULL ORDER BY tore_cust_fkey",
           {db::Value(vb::DateAdd("d", 1, day.date_part()))});
       !rs.EOF_(); rs.MoveNext())
    out.push_back(vb::Trim(rs.Fields(0).Value().text_or_empty()));
  return out;
}

namespace {

// Both history queries append this text directly to their column list, so its leading blank is
// needed.
constexpr const char* kHistorySource =
    " FROM Account_ToReceive t LEFT JOIN Customer c ON c.cust_pkey = t.tore_cust_fkey";

// The history of the columns document, customer code and name from `first`.
std::string history_of(const db::Recordset& rs, int first) {
  // The three columns must follow each other from first in the order document, code, name.
  // Document 123 of customer C01 named LOJA ends in "[123] DE [C01-LOJA]"; a title without a
  // customer ends in "DE [-]".
  return "BAIXA CNAB 400 REF. DOCTO [" + vb::Trim(rs.Fields(first).Value().text_or_empty()) +
         "] DE [" + rs.Fields(first + 1).Value().text_or_empty() + "-" +
         rs.Fields(first + 2).Value().text_or_empty() + "]";
}

}  // namespace

std::optional<std::string> BankReturnStore::settlement_history(const std::string& tore_pkey) {
  db::Recordset rs = conn_->open(std::string("SELECT t.tore_docu_numb, c.cust_code, c.cust_desc") +
                                     kHistorySource + " WHERE t.tore_pkey = $1",
                                 {db::Value(tore_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return history_of(rs, 0);
}

std::map<std::string, std::string> BankReturnStore::settlement_histories(
    const std::vector<std::string>& keys) {
  std::map<std::string, std::string> out;
  // The title's key comes first in this query, so the history columns start at 1 and not at 0. The
  // map uses the same upper-cased keys as lock_titles, so one key serves for both.
  for (db::Recordset rs = conn_->open(
           std::string("SELECT t.tore_pkey, t.tore_docu_numb, c.cust_code, c.cust_desc") +
               kHistorySource + " WHERE t.tore_pkey = ANY($1::citext[])",
           {db::Value(core::text_array(keys))});
       !rs.EOF_(); rs.MoveNext())
    out.emplace(vb::UCase(vb::Trim(rs.Fields(0).Value().text_or_empty())), history_of(rs, 1));
  return out;
}

}  // namespace finance::banking
