#include "fiscal/nfe/nfe_numbering.h"

#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "fiscal/saved_document/nota_fiscal_numbering.h"
#include "platform/vb/strings.h"
#include "stock/posting/stock_store.h"

namespace fiscal::nfe {
namespace {

struct FciAdjuster {
  std::function<void(const std::string&)> adjust;
};

std::string text(db::Recordset& rs, int i) { return rs.Fields(i).Value().text_or_empty(); }

}  // namespace

void install_fci_adjuster(std::function<void(const std::string&)> adjuster) {
  Session().State<FciAdjuster>().adjust = std::move(adjuster);
}

void number_titles(db::Connection& conn, const std::string& pkey, const std::string& number) {
  const bool with_count = Marn_Generic::GetSetting("TORE_DOC_TOTAL_PARCELAS", &conn) == "1";
  db::Recordset own = conn.open(
      "SELECT tore_pkey FROM Account_ToReceive WHERE tore_fiou_fkey = $1 AND tore_pkey NOT IN"
      " (SELECT rere_new__tore_fkey FROM Account_ToReceive_Renegotiation"
      " WHERE rere_new__tore_fkey IS NOT NULL) ORDER BY tore_due__date, tore_pkey",
      {db::Value(pkey)});
  std::vector<std::string> titles;
  for (; !own.EOF_(); own.MoveNext()) titles.push_back(text(own, 0));
  const std::string suffix = with_count ? "-" + std::to_string(titles.size()) : "";
  for (std::size_t i = 0; i < titles.size(); ++i) {
    const std::string own_number = number + "/" + std::to_string(i + 1) + suffix;
    conn.execute("UPDATE Account_ToReceive SET tore_docu_numb = $2 WHERE tore_pkey = $1",
                 {db::Value(titles[i]), db::Value(own_number)});
    db::Recordset rep = conn.open(
        "SELECT rere_new__tore_fkey FROM Account_ToReceive_Renegotiation"
        " WHERE rere_old__tore_fkey = $1 AND rere_new__tore_fkey IS NOT NULL"
        " ORDER BY rere_new__tore_fkey",
        {db::Value(titles[i])});
    std::vector<std::string> replacing;
    for (; !rep.EOF_(); rep.MoveNext()) replacing.push_back(text(rep, 0));
    for (std::size_t p = 0; p < replacing.size(); ++p) {
      const std::string r_number = own_number + "-R" + std::to_string(p + 1);
      const db::Value r(replacing[p]), n(r_number);
      conn.execute("UPDATE Account_ToReceive SET tore_docu_numb = $2 WHERE tore_pkey = $1", {r, n});
      conn.execute(
          "UPDATE Account_ToPay SET topa_docu_numb = left(replace(topa_docu_numb, '@DOCUMENTO',"
          " $2), 20), topa_desc = left(replace(topa_desc, '@DOCUMENTO', $2), 120), topa_memo ="
          " replace(topa_memo, '@DOCUMENTO', $2) WHERE topa_taxa_tore_fkey = $1",
          {r, n});
      conn.execute(
          "UPDATE Bank_Account_Moviment SET bamo_docu_numb = $2 WHERE bamo_pkey IN (SELECT"
          " remo_bamo_fkey FROM Account_ToReceive_Moviment WHERE remo_tore_fkey = $1"
          " AND remo_bamo_fkey IS NOT NULL)",
          {r, n});
    }
  }
}

bool number_nfe(const std::string& pkey) { return number_nfe(Session().Connection(), pkey); }

bool number_nfe(db::Connection& conn, const std::string& pkey) {
  Marn_Generic::TransactionScope tx(conn, "frmFaturamento.Gerar_Transmitir_NFe()");
  // The row lock makes a second workstation numbering the same document wait and then find
  // it numbered.
  db::Recordset rs = conn.open(
      "SELECT btrim(d.fiou_docu_numb), d.fiou_seri, btrim(s.seri_modelo) FROM Fiscal_Document_Out d"
      " LEFT JOIN Fiscal_Series s ON s.seri_pkey = d.fiou_seri WHERE d.fiou_pkey = $1"
      " FOR UPDATE OF d",
      {db::Value(pkey)});
  if (rs.EOF_() || !text(rs, 0).empty()) return false;
  const std::string series = text(rs, 1);
  const bool consumer = text(rs, 2) == "65";
  const std::string number = Voq_Proc::ZeroFill(
      std::to_string(take_document_number(conn, DocumentSequence::NfeNumber, series)), 10);
  conn.execute(
      "UPDATE Fiscal_Document_Out SET fiou_docu_numb = $2, fiou_prin_date = GETDATE(),"
      " fiou_date = CASE WHEN $3::int = 1 THEN GETDATE() ELSE fiou_date END WHERE fiou_pkey = $1",
      {db::Value(pkey), db::Value(number), db::Value(consumer ? 1 : 0)});
  stock::number_document_movements(conn, pkey, number);
  if (const auto& adjust = Session().State<FciAdjuster>().adjust) adjust(pkey);
  number_titles(conn, pkey, number);
  tx.commit();
  return true;
}

void number_rps(const std::string& pkey) {
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("frmFaturamento.Gerar_Transmitir_NFe()");
  db::Recordset rs = conn.open(
      "SELECT x.fiex_nfse_numero_rps, d.fiou_seri FROM Fiscal_Document_Out d"
      " LEFT JOIN Fiscal_Document_Out_Ex x ON x.fiex_fiou_fkey = d.fiou_pkey"
      " WHERE d.fiou_pkey = $1 FOR UPDATE OF d",
      {db::Value(pkey)});
  if (rs.EOF_()) return;
  const db::Value rps = rs.Fields(0).Value();
  if (!rps.is_null() && rps.to_double() == 0) {
    const std::int64_t next = take_document_number(conn, DocumentSequence::Rps, text(rs, 1));
    conn.execute(
        "UPDATE Fiscal_Document_Out_Ex SET fiex_nfse_numero_rps = $2 WHERE"
        " fiex_fiou_fkey = $1",
        {db::Value(pkey), db::Value(static_cast<long long>(next))});
  }
  conn.execute("UPDATE Fiscal_Document_Out SET fiou_prin_date = GETDATE() WHERE fiou_pkey = $1",
               {db::Value(pkey)});
  tx.commit();
}

}  // namespace fiscal::nfe
