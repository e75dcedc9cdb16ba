#include "finance/titles/dialogs/title_dialogs_store.h"

#include "core/session/mod_shared_routines.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace finance::titles {

std::optional<OutgoingDocument> outgoing_document(const std::string& series,
                                                  const std::string& number) {
  db::Recordset rs = Session().Connection().open(
      "SELECT fiou_pkey, fiou_cust_desc, fiou_date, fiou_valu, fiou_nfe_chave_acesso,"
      " fiou_nfe_protocolo, fiou_nfe_protocolo_datetime FROM Fiscal_Document_Out"
      " WHERE fiou_seri = $1 AND fiou_docu_numb = $2 ORDER BY fiou_pkey LIMIT 1",
      {db::Value(series), db::Value(number)});
  if (rs.EOF_()) return std::nullopt;
  OutgoingDocument d;
  d.key = rs.Fields(0).Value().text_or_empty();
  d.recipient = vb::Trim(rs.Fields(1).Value().text_or_empty());
  if (!rs.Fields(2).Value().is_null()) d.issued = rs.Fields(2).Value().to_date();
  if (!rs.Fields(3).Value().is_null()) d.total = rs.Fields(3).Value().to_currency();
  d.access_key = vb::Trim(rs.Fields(4).Value().text_or_empty());
  d.protocol = vb::Trim(rs.Fields(5).Value().text_or_empty());
  if (!rs.Fields(6).Value().is_null()) d.protocol_time = vb::Trim(vb::CStr(rs.Fields(6).Value()));
  return d;
}

std::optional<InvoiceParty> invoice_party(db::Connection& conn, const std::string& invoice) {
  db::Recordset rs =
      conn.open("SELECT fiou_cust_fkey, fiou_valu FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
                {db::Value(invoice)});
  if (rs.EOF_()) return std::nullopt;
  InvoiceParty p;
  p.customer = rs.Fields(0).Value().text_or_empty();
  if (!rs.Fields(1).Value().is_null()) p.total = rs.Fields(1).Value().to_currency();
  return p;
}

std::vector<std::string> invoice_receivables(db::Connection& conn, const std::string& invoice) {
  std::vector<std::string> keys;
  for (db::Recordset rs =
           conn.open("SELECT tore_pkey FROM Account_ToReceive WHERE tore_fiou_fkey = $1"
                     " ORDER BY tore_orig_due__date, tore_pkey",
                     {db::Value(invoice)});
       !rs.EOF_(); rs.MoveNext())
    keys.push_back(rs.Fields(0).Value().text_or_empty());
  return keys;
}

long long moved_invoice_receivables(db::Connection& conn, const std::string& invoice) {
  return conn
      .open(
          "SELECT COUNT(DISTINCT t.tore_pkey) FROM Account_ToReceive t"
          " JOIN Account_ToReceive_Moviment m ON m.remo_tore_fkey = t.tore_pkey"
          " JOIN Moviment_Finance_Type f ON f.mofi_pkey = m.remo_mofi_fkey"
          " WHERE t.tore_fiou_fkey = $1 AND COALESCE(f.mofi_emissao, 0) <> 1",
          {db::Value(invoice)})
      .Fields(0)
      .Value()
      .as_integer();
}

void renumber_invoice_receivables(db::Connection& conn, const std::string& invoice) {
  int n = 0;
  for (const std::string& key : invoice_receivables(conn, invoice))
    conn.execute("UPDATE Account_ToReceive SET tore_sequ = $1 WHERE tore_pkey = $2",
                 {db::Value(Voq_Proc::ZeroFill(std::to_string(++n), 4)), db::Value(key)});
}

std::string default_cost_centre_line() {
  db::Recordset rs = Session().Connection().open(
      "SELECT acco_pkey, acco_desc FROM Account WHERE acco_default = 1 ORDER BY acco_pkey LIMIT 1");
  if (rs.EOF_()) return {};
  return mod_Shared::account_share_line(
      {vb::Trim(rs.Fields(1).Value().text_or_empty()), 100, rs.Fields(0).Value().text_or_empty()});
}

std::optional<CodeText> first_issue_code() {
  db::Recordset rs = Session().Connection().open(
      "SELECT mofi_code, mofi_desc FROM Moviment_Finance_Type WHERE mofi_emissao = 1"
      " ORDER BY mofi_pkey LIMIT 1");
  if (rs.EOF_()) return std::nullopt;
  return CodeText{rs.Fields(0).Value().text_or_empty(),
                  vb::Trim(rs.Fields(1).Value().text_or_empty())};
}

bool code_moves_bank(const std::string& mofi_pkey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT COALESCE(mofi_gera_banco::int, 0) FROM Moviment_Finance_Type WHERE mofi_pkey = $1",
      {db::Value(mofi_pkey)});
  return !rs.EOF_() && rs.Fields(0).Value().as_integer() != 0;
}

std::vector<PaymentType> payment_types() {
  std::vector<PaymentType> types;
  for (db::Recordset rs = Session().Connection().open(
           "SELECT acpa_pkey, acpa_nome FROM Account_Payment_Type ORDER BY acpa_pkey");
       !rs.EOF_(); rs.MoveNext())
    types.push_back({vb::Trim(rs.Fields(0).Value().text_or_empty()),
                     vb::Trim(rs.Fields(1).Value().text_or_empty())});
  return types;
}

std::vector<double> condition_days(const std::string& term) {
  std::vector<double> days;
  for (db::Recordset rs = Session().Connection().open(
           "SELECT tald_days FROM Installmenting_Day WHERE tald_tall_fkey = $1"
           " ORDER BY tald_sequ, tald_pkey",
           {db::Value(term)});
       !rs.EOF_(); rs.MoveNext())
    days.push_back(rs.Fields(0).Value().is_null() ? 0 : rs.Fields(0).Value().to_double());
  return days;
}

}  // namespace finance::titles
