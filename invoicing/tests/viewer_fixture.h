// The fixture of the outgoing document viewer's tests: a signed-in session of branch 001, an
// NF-e series, a customer and products, and builders of a document with its extension and
// delivery rows, items, receivables and events.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace invoicing::viewer::test {

struct Doc {
  std::string key = "NF-1";
  std::string stat = "2";
  std::string number = "1001";
  std::string series = "S55";
  std::string protocol;
  std::string carr_paid = "S";
  bool extension = true;
  bool delivery = true;
};

class ViewerTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
    Session().BranchCode = "001";
    conn().execute(
        "UPDATE Site SET site_coun = 'BRASIL', site_alia = 'MATRIZ',"
        " site_docu_01 = '12345678000199' WHERE site_pkey = '01001'");
    conn().execute(
        "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_modelo, seri_filial) VALUES"
        " ('S55', 'nfe 1', '55', '001'), ('S1', 'série 1', '1', '001')");
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_desc, cust_is___ente, cust_retem_issqn) VALUES"
        " ('01000123', 'CLIENTE TESTE LTDA', 1, 1)");
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fisc_clas) VALUES"
        " ('01000001', '7891', 'PARAFUSO', '7318.15.00'),"
        " ('01999999', '9999', 'EMBALAGEM', '4819.10.00')");
  }
  void TearDown() override {
    Forms().unload<frm_ConsultaNotaFiscal>();
    SessionTest::TearDown();
  }

  void document(const Doc& d) {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_site, fiou_seri, fiou_stat,"
        " fiou_docu_numb, fiou_date, fiou_cust_fkey, fiou_cust_desc, fiou_cust_docu_01,"
        " fiou_nfe_protocolo, fiou_carr_paid, fiou_valu, fiou_prod_valu, fiou_tax3_valu,"
        " fiou_bill_adrr, fiou_bill_numb) VALUES ($1, '001', $2, $3, NULLIF($4::text, ''),"
        " '2024-03-05 10:30', '01000123', 'CLIENTE TESTE LTDA', '11222333000181',"
        " NULLIF($5::text, ''), $6, 1250.50, 1250.50, 12.34, 'RUA A', '')",
        {db::Value(d.key), db::Value(d.series), db::Value(d.stat), db::Value(d.number),
         db::Value(d.protocol), db::Value(d.carr_paid)});
    if (d.extension)
      conn().execute(
          "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey, fiex_nfe_qrCode, fiex_ie_st,"
          " fiex_carr_rntc, fiex_nfe_indFinal, fiex_nfe_indPres, fiex_icms_vICMSUFDest,"
          " fiex_icms_vICMSUFRemet, fiex_cust_retira) VALUES"
          " ($1::text, 'QR-' || $1::text, 'IEST-' || $1::text, 'RNTC-' || $1::text, 1, '9', 10.25,"
          " 2.50, 1)",
          {db::Value(d.key)});
    if (d.delivery)
      conn().execute(
          "INSERT INTO Fiscal_Document_Out_Delivery (fdodl_pkey, fdodl_fiou_fkey, "
          "fdodl_entrega_adrr,"
          " fdodl_entrega_city) VALUES (NEWID(), $1::text, 'ENTREGA ' || $1::text, 'CAMPINAS')",
          {db::Value(d.key)});
  }

  void item(const std::string& doc, int sequ, const std::string& product, const char* qty,
            const char* price, const std::string& kardex = {}) {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_sequ,"
        " fiot_prod_fkey, fiot_prod_desc, fiot_qty, fiot_unit_pric, fiot_tax1_rate,"
        " fiot_desoneracao_icms, fiot_kard_fkey) VALUES ($1::text || '-' || $2::text, $1::text, "
        "$2::int,"
        " $3, 'ITEM ' || $2::text, $4::numeric, $5::numeric, 18, 1.5, NULLIF($6::text, ''))",
        {db::Value(doc), db::Value(std::to_string(sequ)), db::Value(product), db::Value(qty),
         db::Value(price), db::Value(kardex)});
  }

  frm_ConsultaNotaFiscal& viewer() {
    frm_ConsultaNotaFiscal& form = Forms().get<frm_ConsultaNotaFiscal>();
    form.Load();
    return form;
  }

  ui_test::TestHost host;
};

}  // namespace invoicing::viewer::test
