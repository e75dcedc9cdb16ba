// The header's second pass: with release requests, their volumes, weights and notes replace
// the orders' ones; without, the redispatch carrier's memo may follow the invoice memo.
#include <fmt/format.h>

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/marn_generic_validators.h"
#include "invoicing/run/run_state.h"
#include "platform/vb/strings.h"

namespace invoicing {

namespace {

// The release requests' volumes, species, numbering and weights, their (greatest) note after
// the invoice memo and their internal observation in place of the internal memo.
void release_request_volumes(RunState& s, db::Connection& conn) {
  db::Recordset r = open_with_keys(
      conn, *s.release_requests,
      "SELECT COALESCE(SUM(solbp_quantidade), 0), MAX(solbp_especie), MAX(solbp_numeros),"
      " COALESCE(SUM(solbp_peso_bruto), 0), COALESCE(SUM(solbp_peso_liquido), 0),"
      " MAX(solbp_observacoes_internas), MAX(solbp_observacoes_nota) FROM Solicitacao_Liberacao"
      " WHERE solbp_id::text IN (",
      ")");
  db::Recordset memo = conn.open("SELECT fiou_memo FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
                                 {db::Value(s.document_key)});
  const std::string current = memo.EOF_() ? "" : core::text_of(memo, 0);
  const std::string note = core::trimmed(r, 6);
  conn.execute(
      "UPDATE Fiscal_Document_Out SET fiou_carr_qty = $1, fiou_carr_espe = $2, fiou_carr_nume ="
      " $3, fiou_carr_peso_brut = $4, fiou_carr_peso_liqu = $5, fiou_memo = $6,"
      " fiou_memo_interno = $7 WHERE fiou_pkey = $8",
      {r.Fields(0).Value(), db::Value(core::trimmed(r, 1)), db::Value(core::trimmed(r, 2)),
       r.Fields(3).Value(), r.Fields(4).Value(),
       db::Value(vb::Trim(current).empty() ? note : current + "\r\n" + note),
       db::Value(core::trimmed(r, 5)), db::Value(s.document_key)});
}

// "00.000.000/0000-00" for a document of 14 digits, else "".
std::string laid_out_cnpj(const std::string& document) {
  const std::string d = Marn_Generic::OnlyDigits(db::Value(vb::Trim(document)));
  if (d.size() != 14) return {};
  return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" +
         d.substr(12, 2);
}

std::string replace_all(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

}  // namespace

std::string redispatch_memo(db::Connection& conn, const std::string& carrier) {
  db::Recordset c = conn.open("SELECT * FROM Carrier WHERE carr_pkey = $1", {db::Value(carrier)});
  if (c.EOF_()) return {};
  const auto t = [&](const char* field) { return core::trimmed(c, field); };
  const std::string mask = vb::Trim(Marn_Generic::GetSetting("ERP_FAT_MEMO_REDESPACHO_MASK"));
  const std::string cnpj = laid_out_cnpj(core::text_of(c, "carr_docu_01"));
  const std::string complement = t("carr_comp").empty() ? "" : " - " + t("carr_comp");
  const std::string address = t("carr_adrr") + ", " + t("carr_numb") + complement + " - " +
                              t("carr_neib") + " - CEP: " + t("carr_zip") + " - " + t("carr_city") +
                              "/" + t("carr_stat");
  if (mask.empty()) {
    return "[Redespacho FOB: " + t("carr_desc") + " - " + address +
           (cnpj.empty() ? "" : " - CNPJ: " + cnpj) + " - Fone: " + core::text_of(c, "carr_phon") +
           "]";
  }
  std::string memo = replace_all(mask, "@razaosocial", t("carr_desc"));
  memo = replace_all(memo, "@endereco", vb::Trim(address));
  memo = replace_all(memo, "@cnpj", cnpj);
  return replace_all(memo, "@telefone", t("carr_phon"));
}

void write_header_notes(RunState& s) {
  db::Connection& conn = Session().Connection();
  if (!s.release_requests->empty()) return release_request_volumes(s, conn);
  if (Marn_Generic::GetSetting("FAT_MEMO_REDESPACHO") != "1") return;
  const std::string carrier = vb::Trim(s.first_text("vivi_redespacho_carr_fkey"));
  if (carrier.empty()) return;
  const std::string memo = redispatch_memo(conn, carrier);
  if (memo.empty()) return;
  conn.execute(
      "UPDATE Fiscal_Document_Out SET fiou_memo = COALESCE(fiou_memo, '') || $1 WHERE fiou_pkey"
      " = $2",
      {db::Value(memo), db::Value(s.document_key)});
}

}  // namespace invoicing
