#include "invoicing/subforms/group_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "invoicing/subforms/store_fields.h"

namespace invoicing::subforms {

namespace {

db::Connection& conn() { return Session().Connection(); }

}  // namespace

std::string group_document_number(const std::string& group_key) {
  db::Recordset rs =
      conn().open("SELECT fiou_docu_numb FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
                  {db::Value(group_key)});
  return rs.EOF_() ? "" : core::trimmed(rs, 0);
}

std::vector<GroupDocument> group_documents(const std::string& group_key) {
  std::vector<GroupDocument> out;
  for (db::Recordset rs =
           conn().open("SELECT o.fiou_docu_numb, COALESCE(o.fiou_seri, '') || ' - ' ||"
                       " COALESCE(s.seri_name, ''), o.fiou_valu, o.fiou_pkey"
                       " FROM Fiscal_Document_Out o"
                       " JOIN Fiscal_Document_Out_Ex x ON o.fiou_pkey = x.fiex_fiou_fkey"
                       " JOIN Fiscal_Series s ON o.fiou_seri = s.seri_pkey"
                       " WHERE x.fiex_grupo_fiou_fkey = $1 ORDER BY o.fiou_docu_numb, o.fiou_pkey",
                       {db::Value(group_key)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back(
        {core::trimmed(rs, 0), core::text_of(rs, 1), core::trimmed(rs, 3), amount_of(rs, 2)});
  return out;
}

std::vector<GroupReceivable> group_receivables(const std::string& group_key) {
  std::vector<GroupReceivable> out;
  for (db::Recordset rs = conn().open(
           "SELECT tore_docu_numb, tore_orig_due__date, tore_valu, tore_valu_liqu, tore_pkey"
           " FROM Account_ToReceive WHERE tore_fiou_fkey = $1"
           " ORDER BY tore_docu_numb, tore_orig_due__date, tore_pkey",
           {db::Value(group_key)});
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 4), date_of(rs, 1), amount_of(rs, 2),
                   amount_of(rs, 3)});
  }
  return out;
}

}  // namespace invoicing::subforms
