#include "invoicing/workbench/dialogs/request_consolidation_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/sell_order_save_context.h"

namespace invoicing::workbench {

namespace {

std::string joined(const std::string& current, const std::string& next) {
  return vb::Trim(current + " " + vb::Trim(next));
}

}  // namespace

std::string new_document_memo(const std::string& fiou_pkey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT fiou_memo FROM Fiscal_Document_Out WHERE fiou_pkey = $1", {db::Value(fiou_pkey)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, "fiou_memo");
}

std::vector<RequestNotes> request_notes(const std::vector<std::string>& solbp_ids) {
  db::Recordset rs = Session().Connection().open(
      "SELECT solbp_observacoes_nota, solbp_especie, solbp_numeros FROM Solicitacao_Liberacao"
      " WHERE solbp_id::text = ANY(string_to_array($1, chr(31))) ORDER BY solbp_id",
      {db::Value(sales::key_list(solbp_ids))});
  std::vector<RequestNotes> notes;
  for (; !rs.EOF_(); rs.MoveNext()) {
    notes.push_back({core::text_of(rs, "solbp_observacoes_nota"),
                     core::text_of(rs, "solbp_especie"), core::text_of(rs, "solbp_numeros")});
  }
  return notes;
}

ConsolidatedTexts consolidate(const std::string& memo, const std::vector<RequestNotes>& notes) {
  ConsolidatedTexts out{memo, "", ""};
  for (size_t i = 0; i < notes.size(); ++i) {
    out.memo += notes[i].note;
    if (i + 1 < notes.size()) out.memo += "\r\n";
    out.species = joined(out.species, notes[i].species);
    out.numbers = joined(out.numbers, notes[i].numbers);
  }
  return out;
}

bool save_consolidated(const std::string& fiou_pkey, const ConsolidatedTexts& texts) {
  return Session().Connection().execute(
             "UPDATE Fiscal_Document_Out SET fiou_memo = $2, fiou_carr_espe = $3,"
             " fiou_carr_nume = $4 WHERE fiou_pkey = $1",
             {db::Value(fiou_pkey), db::Value(texts.memo), db::Value(texts.species),
              db::Value(texts.numbers)}) > 0;
}

}  // namespace invoicing::workbench
