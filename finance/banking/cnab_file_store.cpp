/*
 * Writes and reads the register of exchanged bank files and their title rows. Add_CNAB_File must
 * come first, because its key becomes part of each title row's key; the content is then stored on
 * that same row. The single and the batch insert share one column list and one value builder, so
 * both write identical rows. Received content and settled rows can be looked up again to recognise
 * repeated files and payments. save_remittance opens its own transaction scope and ties the
 * database rows to a file on disk.
 */
#include "finance/banking/cnab_file_store.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/data/marn_generic_transaction.h"
#include "core/data/sql_arrays.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "finance/banking/remittance_text.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace finance::banking {

namespace {

// Blank text is stored as null, so a column of spaces and a missing value look the same to later
// reads.
db::Value optional_text(const std::string& text) {
  return vb::Trim(text).empty() ? db::Value::null() : db::Value(text);
}

db::Value optional_amount(const std::optional<vb::Currency>& value) {
  return value ? db::Value(*value) : db::Value::null();
}

db::Bytes bytes_of(const std::string& content) { return db::Bytes(content.begin(), content.end()); }

}  // namespace

std::int64_t CnabFileStore::next_sequence(const std::string& bacc_pkey) {
  core::NextNumberRequest request{.table = "CNAB_File", .column = "cnfi_sequ"};
  request.kind = core::NumberColumn::DigitText;
  // With the shared setting the highest number is sought over the files of all accounts; otherwise
  // only over this account's. The stored account key is padded, so both sides are trimmed before
  // they are compared.
  if (Marn_Generic::GetSetting("CNAB_SEQU_COMPARTILHADO", conn_) == "1") {
    request.condition = "cnfi_bacc_fkey IS NOT NULL";
  } else {
    request.condition = "rtrim(cnfi_bacc_fkey::text) = $1";
    request.params = {db::Value(vb::Trim(bacc_pkey))};
  }
  return core::next_number(*conn_, request);
}

std::string CnabFileStore::Add_CNAB_File(const std::string& bacc_pkey, bool sent) {
  const std::string account = vb::Trim(bacc_pkey);
  // The check also protects the padding below: 15 - account.size() is unsigned and would wrap to a
  // huge length for a longer key.
  if (account.size() > 15)
    throw vb::RuntimeError(vb::kInvalidProcedureCall,
                           "A chave da conta corrente tem mais de 15 caracteres: " + account);
  // Fixed widths keep the joined key unambiguous: account "12" with sequence 7 gives "12", 13
  // spaces and "0000000007", 25 characters in all.
  const std::string padded = account + std::string(15 - account.size(), ' ');
  const std::string sequence = Voq_Proc::ZeroFill(std::to_string(next_sequence(account)), 10);
  const std::string key = padded + sequence;
  conn_->execute(
      "INSERT INTO CNAB_File (cnfi_pkey, cnfi_bacc_fkey, cnfi_sequ, cnfi_envi,"
      " cnfi_regi_empl_fkey, cnfi_date) VALUES ($1, $2, $3, $4, $5, $6)",
      {db::Value(key), db::Value(padded), db::Value(sequence), db::Value(sent),
       optional_text(Session().EmployeeKey), db::Value(vb::Now())});
  return key;
}

namespace {

constexpr const char* kLineInsert =
    "INSERT INTO CNAB_File_Tore (cnft_pkey, cnft_cnfi_fkey, cnft_tore_fkey, cnft_sequ,"
    " cnft_barv_fkey, cnft_payvalue, cnft_paymulta, cnft_payjuros, cnft_bank_desc, cnft_value,"
    " cnft_tore_bank_code, cnft_paydate, cnft_quitado) VALUES ";
// Must equal the number of columns in kLineInsert and of values appended by add_line_values, which
// also follow the same order; a column added to one has to be added to all three.
constexpr std::size_t kLineColumns = 13;

// The values of a line's row, numbered `number` among its title's rows of the file.
void add_line_values(std::vector<db::Value>& out, const CnabFileLine& l,
                     const std::string& number) {
  const std::string sequence = Voq_Proc::ZeroFill(number, 2);
  std::optional<vb::DateTime> pay_date;
  if (!l.pay_date.empty()) pay_date = vb::parse_date(l.pay_date);
  // The row key goes first because Add_CNAB_File_Tore returns the front value as the new key. The
  // title's own value takes precedence for cnft_value, and the bank's value is used only when it
  // is absent.
  out.insert(
      out.end(),
      {db::Value(l.file_key + l.title_key + sequence), db::Value(l.file_key),
       db::Value(l.title_key), db::Value(sequence), optional_text(l.occurrence_key),
       optional_amount(l.paid), optional_amount(l.fine), optional_amount(l.interest),
       optional_text(l.reason), optional_amount(l.title_value ? l.title_value : l.bank_value),
       optional_text(l.bank_number), pay_date ? db::Value(*pay_date) : db::Value::null(),
       db::Value(l.settled)});
}

}  // namespace

std::string CnabFileStore::Add_CNAB_File_Tore(const CnabFileLine& l) {
  std::string number = std::to_string(l.sequence);
  // Without a sequence from the caller, the title's next number in this file is read from the
  // table: 1 for its first row, 3 when the highest is 2. A title may thus appear several times in
  // one file.
  if (l.sequence <= 0) {
    db::Recordset rs = conn_->open(
        "SELECT coalesce(max(voq_digit_number(btrim(cnft_sequ::text))), 0) + 1 FROM CNAB_File_Tore"
        " WHERE cnft_cnfi_fkey = $1 AND cnft_tore_fkey = $2",
        {db::Value(l.file_key), db::Value(l.title_key)});
    number = rs.Fields(0).Value().text_or_empty();
  }
  std::vector<db::Value> values;
  add_line_values(values, l, number);
  conn_->execute(std::string(kLineInsert) + core::value_rows(1, kLineColumns),
                 std::span<const db::Value>(values));
  return values.front().text_or_empty();
}

void CnabFileStore::Add_CNAB_File_Tores(const std::vector<CnabFileLine>& lines) {
  // Chunks of a fixed size, so the server keeps a few statements, not one per count of rows.
  constexpr std::size_t kChunk = 250;
  std::vector<db::Value> values;
  for (std::size_t first = 0; first < lines.size(); first += kChunk) {
    // The last chunk takes what remains: 600 lines go out as 250, 250 and 100. An empty list
    // executes nothing.
    const std::size_t count = std::min(kChunk, lines.size() - first);
    values.clear();
    for (std::size_t i = first; i < first + count; ++i) {
      // A batch does not look up numbers, so each line must bring its own. Earlier chunks may
      // already be inserted when this throws, and the caller's transaction has to undo them.
      if (lines[i].sequence <= 0)
        throw std::logic_error("Add_CNAB_File_Tores: a line without its sequence");
      add_line_values(values, lines[i], std::to_string(lines[i].sequence));
    }
    conn_->execute(std::string(kLineInsert) + core::value_rows(count, kLineColumns),
                   std::span<const db::Value>(values));
  }
}

bool CnabFileStore::SaveCNABFileContent(const std::string& file_key, const std::string& content) {
  // The server computes the digest from the very bytes it stores, so received_with_content can
  // search by it. One updated row means success; an unknown key updates none and gives false.
  return conn_->execute(
             "UPDATE CNAB_File SET cnfi_file = $2::bytea, cnfi_file_md5 = md5($2::bytea) WHERE "
             "cnfi_pkey = $1",
             {db::Value(file_key), db::Value(bytes_of(content))}) == 1;
}

std::string CnabFileStore::save_remittance(
    const std::string& bacc_pkey, const std::string& folder, const std::string& name,
    const std::string& content, const std::vector<std::pair<std::string, vb::Currency>>& titles) {
  namespace fs = std::filesystem;
  Marn_Generic::TransactionScope tx(*conn_, "cls_Bank_Services.SaveBankServicesTore()");
  const std::string key = Add_CNAB_File(bacc_pkey, true);
  if (!SaveCNABFileContent(key, content))
    throw vb::RuntimeError(vb::kInvalidProcedureCall, "O arquivo de remessa não foi registrado.");
  for (const auto& [title, value] : titles) {
    // The sequence is left at 0, so Add_CNAB_File_Tore numbers the row itself.
    CnabFileLine line;
    line.file_key = key;
    line.title_key = title;
    line.title_value = value;
    Add_CNAB_File_Tore(line);
  }
  const fs::path path = unused_path(folder, name);
  // The file is written after the rows but before the commit: a failed write leaves the
  // transaction uncommitted, and a failed commit can still take the file away again.
  write_remittance_file(path, content);
  try {
    tx.commit();
  } catch (...) {
    std::error_code ec;
    // The error_code overload does not throw on a failed removal, so the commit's own exception is
    // the one that reaches the caller.
    fs::remove(path, ec);
    throw;
  }
  return path.string();
}

std::optional<CnabFileStore::Detail> CnabFileStore::detail(const std::string& file_key) {
  // The inner joins demand at least one row with an existing title, so a file without any gives
  // nullopt just as an unknown key does. The occurrence is a left join, and a row without one is
  // still listed.
  db::Recordset rs = conn_->open(
      "SELECT f.cnfi_envi, t.tore_docu_numb, r.barv_code, r.barv_desc, l.cnft_bank_desc,"
      " l.cnft_payvalue, l.cnft_payjuros, l.cnft_paymulta, l.cnft_tore_fkey FROM CNAB_File f"
      " JOIN CNAB_File_Tore l ON l.cnft_cnfi_fkey = f.cnfi_pkey"
      " JOIN Account_ToReceive t ON t.tore_pkey = l.cnft_tore_fkey"
      " LEFT JOIN Bank_ReturnValue r ON r.barv_pkey = l.cnft_barv_fkey WHERE f.cnfi_pkey = $1"
      " ORDER BY l.cnft_pkey",
      {db::Value(file_key)});
  if (rs.EOF_()) return std::nullopt;
  // A missing amount stays absent and is not turned into zero.
  const auto amount = [&](int i) -> std::optional<vb::Currency> {
    const db::Value v = rs.Fields(i).Value();
    if (v.is_null() || v.is_empty()) return std::nullopt;
    return v.to_currency();
  };
  Detail d;
  d.sent = rs.Fields(0).Value().to_bool();
  for (; !rs.EOF_(); rs.MoveNext()) {
    DetailLine l;
    l.document = rs.Fields(1).Value().text_or_empty();
    const db::Value code = rs.Fields(2).Value();
    if (!code.is_null())
      l.return_code = code.text_or_empty() + " - " + vb::Trim(rs.Fields(3).Value().text_or_empty());
    l.occurrence = vb::Trim(rs.Fields(4).Value().text_or_empty());
    l.paid = amount(5);
    l.interest = amount(6);
    l.fine = amount(7);
    l.title_key = vb::Trim(rs.Fields(8).Value().text_or_empty());
    d.lines.push_back(std::move(l));
  }
  return d;
}

std::optional<std::string> CnabFileStore::content(const std::string& file_key) {
  db::Recordset rs =
      conn_->open("SELECT cnfi_file FROM CNAB_File WHERE cnfi_pkey = $1", {db::Value(file_key)});
  if (rs.EOF_()) return std::nullopt;
  const db::Value v = rs.Fields(0).Value();
  // A file row without stored bytes gives an empty text, which callers can tell from the nullopt
  // of an unknown key.
  if (v.is_null() || v.is_empty()) return std::string();
  const db::Bytes& b = v.as_bytes();
  return std::string(b.begin(), b.end());
}

std::optional<std::string> CnabFileStore::received_with_content(const std::string& content) {
  // The digest narrows the search and the comparison of the bytes decides, so two contents with
  // the same md5 are not confused. Sent files are left out.
  db::Recordset rs = conn_->open(
      "SELECT cnfi_pkey FROM CNAB_File WHERE NOT cnfi_envi AND cnfi_file_md5 = md5($1::bytea)"
      " AND cnfi_file = $1::bytea ORDER BY cnfi_pkey LIMIT 1",
      {db::Value(bytes_of(content))});
  if (rs.EOF_()) return std::nullopt;
  return rs.Fields(0).Value().text_or_empty();
}

bool CnabFileStore::settled_before(const std::string& tore_pkey, vb::Currency paid,
                                   const std::string& pay_date) {
  const std::optional<vb::DateTime> day = vb::parse_date(pay_date);
  // IS NOT DISTINCT FROM lets a row without a date match a search without one, which a plain
  // equality would not. The amount must match exactly: 100.00 does not match 100.01.
  db::Recordset rs = conn_->open(
      "SELECT 1 FROM CNAB_File_Tore WHERE cnft_tore_fkey = $1 AND cnft_quitado"
      " AND cnft_payvalue = $2 AND cnft_paydate IS NOT DISTINCT FROM $3 LIMIT 1",
      {db::Value(tore_pkey), db::Value(paid), day ? db::Value(*day) : db::Value::null()});
  return !rs.EOF_();
}

CnabFileStore::SettledRows CnabFileStore::settled_rows(const std::vector<std::string>& tore_pkeys) {
  SettledRows out;
  for (db::Recordset rs = conn_->open(
           "SELECT cnft_tore_fkey, cnft_payvalue, cnft_paydate FROM CNAB_File_Tore WHERE"
           " cnft_tore_fkey = ANY($1::citext[]) AND cnft_quitado AND cnft_payvalue IS NOT NULL",
           {db::Value(core::text_array(tore_pkeys))});
       !rs.EOF_(); rs.MoveNext()) {
    const db::Value day = rs.Fields(2).Value();
    // Keys are trimmed and upper-cased to keep the case-insensitive match of the citext query once
    // the comparison moves into memory.
    out.rows.emplace(vb::UCase(vb::Trim(rs.Fields(0).Value().text_or_empty())),
                     rs.Fields(1).Value().to_currency().raw(),
                     day.is_null() ? std::nullopt : std::optional<vb::DateTime>(day.as_date()));
  }
  return out;
}

bool CnabFileStore::SettledRows::settled_before(const std::string& tore_pkey, vb::Currency paid,
                                                const std::string& pay_date) const {
  // The lookup key must be built exactly as settled_rows builds it. The set is a snapshot, so rows
  // recorded after that read are not seen here.
  return rows.count({vb::UCase(vb::Trim(tore_pkey)), paid.raw(), vb::parse_date(pay_date)}) > 0;
}

}  // namespace finance::banking
