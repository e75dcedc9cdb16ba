#include "fiscal/nfe_admin/document_renumbering.h"

#include <string>
#include <vector>

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/vb/strings.h"

namespace fiscal {
namespace nf {
namespace {

// The own titles of the document: those no renegotiation created.
std::vector<std::string> own_titles(db::Connection& conn, const std::string& fiou_pkey) {
  return core::first_column(
      conn.open("SELECT tore_pkey FROM Account_ToReceive t WHERE tore_fiou_fkey = $1"
                " AND NOT EXISTS (SELECT 1 FROM Account_ToReceive_Renegotiation r"
                "   WHERE r.rere_new__tore_fkey = t.tore_pkey)"
                " ORDER BY tore_pkey",
                {db::Value(fiou_pkey)}));
}

// The replacing title takes the renegotiated number, and so do the placeholders of its fee
// payables and its bank movements.
void renumber_replacement(db::Connection& conn, const std::string& tore_pkey,
                          const std::string& number) {
  conn.execute("UPDATE Account_ToReceive SET tore_docu_numb = $2 WHERE tore_pkey = $1",
               {db::Value(tore_pkey), db::Value(number)});
  conn.execute(
      "UPDATE Account_ToPay SET"
      " topa_docu_numb = left(replace(topa_docu_numb, '@DOCUMENTO', $2), 20),"
      " topa_desc = left(replace(topa_desc, '@DOCUMENTO', $2), 120),"
      " topa_memo = replace(topa_memo, '@DOCUMENTO', $2)"
      " WHERE topa_taxa_tore_fkey = $1",
      {db::Value(tore_pkey), db::Value(number)});
  conn.execute(
      "UPDATE Bank_Account_Moviment SET bamo_docu_numb = $2 WHERE bamo_pkey IN"
      " (SELECT remo_bamo_fkey FROM Account_ToReceive_Moviment"
      "   WHERE remo_tore_fkey = $1 AND remo_bamo_fkey IS NOT NULL)",
      {db::Value(tore_pkey), db::Value(number)});
}

}  // namespace

std::string document_number(const std::string& number) {
  const std::string trimmed = vb::Trim(number);
  const long length = vb::Len(trimmed);
  if (length >= 10) return trimmed;
  return std::string(static_cast<std::size_t>(10 - length), '0') + trimmed;
}

void renumber_titles(const std::string& fiou_pkey, const std::string& n) {
  db::Connection& conn = Session().Connection();
  const std::vector<std::string> titles = own_titles(conn, fiou_pkey);
  if (titles.empty()) return;
  const std::string total = Marn_Generic::GetSetting("TORE_DOC_TOTAL_PARCELAS") == "1"
                                ? "-" + std::to_string(titles.size())
                                : std::string();
  for (std::size_t i = 0; i < titles.size(); ++i) {
    const std::string own = n + "/" + std::to_string(i + 1) + total;
    conn.execute("UPDATE Account_ToReceive SET tore_docu_numb = $2 WHERE tore_pkey = $1",
                 {db::Value(titles[i]), db::Value(own)});
    const std::vector<std::string> replacements = core::first_column(
        conn.open("SELECT rere_new__tore_fkey FROM Account_ToReceive_Renegotiation"
                  " WHERE rere_old__tore_fkey = $1 ORDER BY rere_new__tore_fkey",
                  {db::Value(titles[i])}));
    for (std::size_t k = 0; k < replacements.size(); ++k)
      renumber_replacement(conn, replacements[k], own + "-R" + std::to_string(k + 1));
  }
}

}  // namespace nf

void Cls_NotaFiscal::Atualizar_Numero(const std::string& sFiou_Pkey,
                                      const std::string& sFiou_Docu_Numb, bool bAtualizar_Kardex,
                                      bool bAtualizar_Duplicatas) {
  db::Connection& conn = Session().Connection();
  const std::string n = nf::document_number(sFiou_Docu_Numb);
  conn.execute("UPDATE Fiscal_Document_Out SET fiou_docu_numb = $2 WHERE fiou_pkey = $1",
               {db::Value(sFiou_Pkey), db::Value(n)});
  if (bAtualizar_Kardex)
    conn.execute("UPDATE Kardex SET kard_docu_numb = $2 WHERE kard_fiou_fkey = $1",
                 {db::Value(sFiou_Pkey), db::Value(n)});
  if (bAtualizar_Duplicatas) nf::renumber_titles(sFiou_Pkey, n);
}

void Cls_NotaFiscal::Print_CFE_SAT_Finalizar(const std::string& sFiou_Pkey) {
  db::Connection& conn = Session().Connection();
  db::Recordset rs =
      conn.open("SELECT fiou_docu_numb FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
                {db::Value(sFiou_Pkey)});
  const std::string n = nf::document_number(rs.EOF_() ? std::string() : core::text_of(rs, 0));
  conn.execute(
      "UPDATE Fiscal_Document_Out SET fiou_docu_numb = $2, fiou_prin_date = GETDATE(),"
      " fiou_stat = '4' WHERE fiou_pkey = $1",
      {db::Value(sFiou_Pkey), db::Value(n)});
  conn.execute("UPDATE Kardex SET kard_docu_numb = $2 WHERE kard_fiou_fkey = $1",
               {db::Value(sFiou_Pkey), db::Value(n)});
  nf::renumber_titles(sFiou_Pkey, n);
}

}  // namespace fiscal
