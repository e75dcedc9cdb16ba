#include "purchasing/inbound/audit/audit_references.h"

#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/audit/audit_store.h"
#include "security/rights/record_rights.h"

namespace purchasing::audit {

namespace {

db::Connection& conn() { return Session().Connection(); }

db::Value key_or_null(const std::string& key) {
  return vb::Trim(key).empty() ? db::Value::null() : db::Value(vb::Trim(key));
}

bool may_change() {
  return security::holds_record_right(kInboundForm, security::RecordChange::Edit);
}

constexpr const char* kReferences =
    "SELECT CASE WHEN COALESCE(fdirf_referenciada_fiou_fkey, '') <> '' THEN 'Nossa Nota'"
    " WHEN COALESCE(fdirf_referenciada_fiin_fkey, '') <> '' THEN 'Nota de Terceiros'"
    " ELSE '?? DESCONHECIDO ??' END,"
    " CASE WHEN COALESCE(fdirf_referenciada_fiou_fkey, '') <> '' THEN fiou_docu_numb::text"
    " WHEN COALESCE(fdirf_referenciada_fiin_fkey, '') <> '' THEN fiin_code::text"
    " ELSE '?? DESCONHECIDO ??' END,"
    " CASE WHEN COALESCE(fdirf_referenciada_fiou_fkey, '') <> '' THEN fiou_date"
    " WHEN COALESCE(fdirf_referenciada_fiin_fkey, '') <> '' THEN fiin_date"
    " ELSE '1900-01-01'::timestamp END,"
    " CASE WHEN COALESCE(fdirf_referenciada_fiou_fkey, '') <> '' THEN 'Nossa Nota'"
    " WHEN COALESCE(fdirf_referenciada_fiin_fkey, '') <> '' THEN"
    " CASE WHEN COALESCE(fiin_cust_fkey, '') <> '' THEN c.cust_desc::text"
    " ELSE d.dist_desc::text END ELSE '?? DESCONHECIDO ??' END,"
    " fdirf_referenciada_fiou_fkey, fdirf_referenciada_fiin_fkey, fdirf_id"
    " FROM fiscal_document_in_referenciada"
    " LEFT JOIN Fiscal_Document_Out ON fdirf_referenciada_fiou_fkey = fiou_pkey"
    " LEFT JOIN Fiscal_Document_In ON fdirf_referenciada_fiin_fkey = fiin_pkey"
    " LEFT JOIN Distributor d ON fiin_dist_fkey = d.dist_pkey"
    " LEFT JOIN Customer c ON fiin_cust_fkey = c.cust_pkey"
    " WHERE fdirf_fiin_fkey = $1 ORDER BY fdirf_id";

ReferenceRow reference_of(const db::Recordset& rs) {
  ReferenceRow r;
  r.origem = rs.value(0).text_or_empty();
  r.numero = vb::Trim(rs.value(1).text_or_empty());
  const db::Value date = rs.value(2);
  if (!date.is_null()) r.emissao = date.to_date();
  r.emitente = vb::Trim(rs.value(3).text_or_empty());
  r.fiou_pkey = rs.value(4).text_or_empty();
  r.fiin_pkey = rs.value(5).text_or_empty();
  r.id = static_cast<long long>(rs.value(6).to_double());
  return r;
}

}  // namespace

std::vector<ReferenceRow> read_references(const std::string& fiin_pkey) {
  std::vector<ReferenceRow> out;
  conn().each_row(kReferences, {db::Value(fiin_pkey)},
                  [&out](const db::Recordset& rs) { out.push_back(reference_of(rs)); });
  return out;
}

db::Connection::Rows references_rows(const db::Value& fiin_pkey, std::vector<ReferenceRow>& out) {
  return {kReferences, {&fiin_pkey, 1}, [&out](const db::Recordset& rs) {
            out.push_back(reference_of(rs));
          }};
}

ReferenceResult add_reference(const std::string& fiin_pkey, const std::string& ref_fiou,
                              const std::string& ref_fiin) {
  if (vb::UCase(vb::Trim(ref_fiin)) == vb::UCase(vb::Trim(fiin_pkey)))
    return ReferenceResult::Itself;
  if (!may_change()) return ReferenceResult::NoRight;
  conn().execute(
      "INSERT INTO fiscal_document_in_referenciada (fdirf_fiin_fkey,"
      " fdirf_referenciada_fiou_fkey, fdirf_referenciada_fiin_fkey) VALUES ($1, $2, $3)",
      {db::Value(fiin_pkey), key_or_null(ref_fiou), key_or_null(ref_fiin)});
  return ReferenceResult::Done;
}

ReferenceResult clear_references(const std::string& fiin_pkey) {
  if (!may_change()) return ReferenceResult::NoRight;
  conn().execute("DELETE FROM fiscal_document_in_referenciada WHERE fdirf_fiin_fkey = $1",
                 {db::Value(fiin_pkey)});
  return ReferenceResult::Done;
}

}  // namespace purchasing::audit
