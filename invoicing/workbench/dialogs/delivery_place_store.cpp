#include "invoicing/workbench/dialogs/delivery_place_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/strings.h"

namespace invoicing::workbench {

std::string document_customer(const std::string& fiou_pkey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT fiou_cust_fkey FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
      {db::Value(fiou_pkey)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, "fiou_cust_fkey");
}

std::vector<DeliveryPlace> delivery_places(const std::string& cust_pkey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT clend_nome AS nome, clend_cpf_cnpj AS documento, TRIM(clend_adrr) AS endereco,"
      " clend_numb AS numero, clend_city AS cidade, clend_stat AS uf, clend_id AS id"
      " FROM QIX_Cliente_Enderecos WHERE clend_cust_fkey = $1"
      " UNION SELECT $2::citext, '', TRIM(cust_deli_adrr), cust_deli_numb, cust_deli_city,"
      " cust_deli_stat, -1 FROM Customer WHERE cust_pkey = $1"
      " ORDER BY nome, id",
      {db::Value(cust_pkey), db::Value(kStandardDelivery)});
  std::vector<DeliveryPlace> places;
  for (; !rs.EOF_(); rs.MoveNext()) {
    places.push_back({core::text_of(rs, "nome"), core::text_of(rs, "documento"),
                      core::text_of(rs, "endereco"), core::text_of(rs, "numero"),
                      core::text_of(rs, "cidade"), core::text_of(rs, "uf"),
                      static_cast<long>(rs.Fields("id").Value().to_long())});
  }
  return places;
}

bool delivery_place_wanted(const std::string& fiou_pkey) {
  if (vb::Trim(Marn_Generic::GetSetting("ERP_FAT_NFE_ENTREGA_AUTO")) != "1") return false;
  db::Recordset rs = Session().Connection().open(
      "SELECT EXISTS (SELECT 1 FROM QIX_Cliente_Enderecos e WHERE e.clend_cust_fkey ="
      " d.fiou_cust_fkey) OR UPPER(TRIM(COALESCE(d.fiou_deli_adrr, ''))) <>"
      " UPPER(TRIM(COALESCE(c.cust_deli_adrr, ''))) FROM Fiscal_Document_Out d"
      " LEFT JOIN Customer c ON c.cust_pkey = d.fiou_cust_fkey WHERE d.fiou_pkey = $1",
      {db::Value(fiou_pkey)});
  return !rs.EOF_() && rs.Fields(0).Value().to_bool();
}

bool assign_delivery_place(const std::string& fiou_pkey, long id, const std::string& name) {
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("frmFaturamento_Enderecos.cmdSave_Click()");
  // The document row is held so that two workstations never leave two delivery rows.
  conn.execute("SELECT 1 FROM Fiscal_Document_Out WHERE fiou_pkey = $1 FOR UPDATE",
               {db::Value(fiou_pkey)});
  db::Recordset place =
      id != kStandardDeliveryId
          ? conn.open(
                "SELECT clend_adrr, clend_numb, clend_comp, clend_zip, clend_neib,"
                " clend_city, clend_stat, clend_coun, clend_cpf_cnpj"
                " FROM QIX_Cliente_Enderecos WHERE clend_id = $1",
                {db::Value(id)})
          : conn.open(
                "SELECT c.cust_deli_adrr, c.cust_deli_numb, c.cust_deli_comp,"
                " c.cust_deli_zip, c.cust_deli_neib, c.cust_deli_city, c.cust_deli_stat,"
                " c.cust_deli_coun, '' FROM Fiscal_Document_Out d JOIN Customer c"
                " ON c.cust_pkey = d.fiou_cust_fkey WHERE d.fiou_pkey = $1",
                {db::Value(fiou_pkey)});
  if (place.EOF_()) return false;  // the scope rolls back: nothing was written
  auto field = [&place](int n) { return db::Value(core::trimmed(place, n)); };
  conn.execute("DELETE FROM Fiscal_Document_Out_Delivery WHERE fdodl_fiou_fkey = $1",
               {db::Value(fiou_pkey)});
  conn.execute(
      "INSERT INTO Fiscal_Document_Out_Delivery (fdodl_pkey, fdodl_fiou_fkey, fdodl_entrega_adrr,"
      " fdodl_entrega_numb, fdodl_entrega_comp, fdodl_entrega_zip, fdodl_entrega_neib,"
      " fdodl_entrega_city, fdodl_entrega_stat, fdodl_entrega_pais, fdodl_entrega_cpf_cnpj,"
      " fdodl_entrega_xNome, fdodl_entrega_IE, fdodl_entrega_fone, fdodl_entrega_email)"
      " VALUES (NEWID(), $1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, '', '', '')",
      {db::Value(fiou_pkey), field(0), field(1), field(2), field(3), field(4), field(5), field(6),
       field(7), field(8), db::Value(name)});
  tx.commit();
  return true;
}

}  // namespace invoicing::workbench
