// The invoice console tests' fixture: a signed-in session, a branch in São Paulo, a customer, a
// seller, sale and return movement types, products with their maker and families, and builders
// of issued documents and their items written straight into the tables the console reads.
#pragma once

#include <string>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "invoicing/console/console_store.h"
#include "platform/ui_test/test_host.h"

namespace invoicing::test {

struct Doc {
  std::string key;
  std::string number;
  vb::DateTime date = vb::DateTime::from_parts(2024, 3, 5, 10, 0, 0);
  std::string moty = "VENDA";
  double value = 100;
  std::string stat = "4";
  std::string series = "1";
  std::string customer = "01000001";
  std::string state = "SP";
};

class InvoiceConsoleTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
    Session().BranchState = "SP";
    conn().execute_script(
        "INSERT INTO Site (site_pkey, site_code, site_alia, site_stat) VALUES ('01001', '001',"
        " 'Matriz', 'SP') ON CONFLICT DO NOTHING;"
        "INSERT INTO Seller (sell_pkey, sell_alia, sell_rate) VALUES ('S1', ' Bia ', 10);"
        "INSERT INTO Customer (cust_pkey, cust_alia, cust_stat, cust_sell_fkey) VALUES"
        " ('01000001', 'Cliente Um', 'SP', 'S1'), ('01000002', 'Cliente Dois', 'RJ', NULL);"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_venda, moty_devo,"
        " moty_gera_nota) VALUES ('VENDA', 'VEND', 'Venda', 1, 0, 1), ('DEVOL', 'DEVO',"
        " 'Devolução', 0, 1, 1) ON CONFLICT (moty_pkey) DO UPDATE SET moty_venda ="
        " EXCLUDED.moty_venda, moty_devo = EXCLUDED.moty_devo, moty_gera_nota = 1;"
        "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_modelo, seri_ecf, seri_inativo)"
        " VALUES ('1', 'NF-e', '55', 0, 0), ('E', 'Cupom', '2D', 1, 0) ON CONFLICT (seri_pkey)"
        " DO UPDATE SET seri_name = EXCLUDED.seri_name, seri_modelo = EXCLUDED.seri_modelo,"
        " seri_ecf = EXCLUDED.seri_ecf, seri_inativo = 0;"
        "INSERT INTO Factory (fact_pkey, fact_alia) VALUES ('F1', 'Fabrica');"
        "INSERT INTO FamilyL1 (fal1_pkey, fal1_desc) VALUES ('L1', 'Um');"
        "INSERT INTO FamilyL2 (fal2_pkey, fal2_desc, fal2_fal1_fkey) VALUES ('L2', 'Dois', 'L1');"
        "INSERT INTO FamilyL3 (fal3_pkey, fal3_desc, fal3_fal2_fkey) VALUES ('L3', 'Tres', 'L2');"
        "INSERT INTO Product (prod_pkey, prod_desc, prod_bar__code, prod_unit, prod_fact_fkey,"
        " prod_fal3_fkey, prod_buy__pric, prod_sell_price) VALUES ('P1', 'Parafuso', ' 789 ',"
        " 'UN', 'F1', 'L3', 5, 12), ('P2', 'Porca', '790', 'UN', 'F1', 'L3', 2, 4)");
  }

  void doc(const Doc& d) {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_date, fiou_moty_fkey,"
        " fiou_valu, fiou_prod_valu, fiou_stat, fiou_seri, fiou_cust_fkey, fiou_site,"
        " fiou_sell_fkey, fiou_deli_stat, fiou_cust_desc) VALUES ($1, $2, $3, $4, $5, $5, $6, $7,"
        " $8, '001', 'S1', $9, 'Cliente')",
        {db::Value(d.key), db::Value(d.number), db::Value(d.date), db::Value(d.moty),
         db::Value(d.value), db::Value(d.stat), db::Value(d.series), db::Value(d.customer),
         db::Value(d.state)});
  }
  void item(const std::string& doc_key, const std::string& item_key, const std::string& product,
            double qty, double price, const std::string& cfop = "5102", double disc = 0) {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_qty, fiot_unit_pric, fiot_clas_fkey, fiot_disc_perc, fiot_sequ, fiot_prod_desc)"
        " VALUES ($1, $2, $3, $4, $5, $6, $7, (SELECT count(*) + 1 FROM Fiscal_Document_Out_Item"
        " WHERE fiot_fiou_fkey = $2), (SELECT prod_desc FROM Product WHERE prod_pkey = $3))",
        {db::Value(item_key), db::Value(doc_key), db::Value(product), db::Value(qty),
         db::Value(price), db::Value(cfop), db::Value(disc)});
  }
  // Grants the session's user one of the console's function rights.
  void grant(const std::string& function) {
    conn().execute(
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT $1,"
        " fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = $2 AND fuse_form_name ="
        " 'frmManutNF'",
        {db::Value(Session().UserKey), db::Value(function)});
  }
  std::string scalar(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? std::string("<none>") : rs.Fields(0).Value().text_or_empty();
  }
  // The rows of a recordset as text, one field.
  static std::string field_text(db::Recordset& rs, int field) {
    return rs.Fields(field).Value().text_or_empty();
  }

  ui_test::TestHost host;
};

}  // namespace invoicing::test
