#include "invoicing/workbench/dialogs/credit_discount_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"

namespace invoicing::workbench {

namespace {

vb::Currency money(const db::Recordset& rs, const char* field) {
  return vb::Currency::parse(core::text_of(rs, field)).value_or(vb::Currency());
}

}  // namespace

CreditDocument credit_document(const std::string& fiou_pkey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT c.cust_desc, (COALESCE(c.cust_cred_valo, 0) + COALESCE(d.fiou_cust_cred_debi, 0))"
      "::text AS available, COALESCE(d.fiou_valu, 0)::text AS total FROM Fiscal_Document_Out d"
      " LEFT JOIN Customer c ON c.cust_pkey = d.fiou_cust_fkey WHERE d.fiou_pkey = $1",
      {db::Value(fiou_pkey)});
  CreditDocument doc;
  if (rs.EOF_()) return doc;
  doc.found = true;
  doc.customer = core::trimmed(rs, "cust_desc");
  doc.available = money(rs, "available");
  doc.total = money(rs, "total");
  return doc;
}

bool apply_credit_discount(const std::string& fiou_pkey, vb::Currency discount) {
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("frmCredit_Discount.cmdAplicar_Click()");
  // The document row first, so two workstations never charge one credit twice.
  conn.execute(
      "UPDATE Customer c SET cust_cred_valo = COALESCE(c.cust_cred_valo, 0) +"
      " COALESCE(d.fiou_cust_cred_debi, 0) - $2::numeric FROM (SELECT fiou_cust_fkey,"
      " fiou_cust_cred_debi FROM Fiscal_Document_Out WHERE fiou_pkey = $1 FOR UPDATE) d"
      " WHERE c.cust_pkey = d.fiou_cust_fkey",
      {db::Value(fiou_pkey), db::Value(discount)});
  conn.execute(
      "UPDATE Fiscal_Document_Out SET fiou_disc_valu = COALESCE(fiou_disc_valu, 0) -"
      " COALESCE(fiou_cust_cred_debi, 0) + $2::numeric, fiou_cust_cred_debi = $2::numeric"
      " WHERE fiou_pkey = $1",
      {db::Value(fiou_pkey), db::Value(discount)});
  fiscal::Cls_NotaFiscal recalculation;
  if (!recalculation.Recalcular(fiou_pkey, true, false, nullptr, false, false, false))
    return false;  // the scope rolls back
  tx.commit();
  return true;
}

}  // namespace invoicing::workbench
