// The fixture of the item tax tests: a session on the test database, builders for products,
// interstate rates and settings, and items of one document made on the session's connection.
#pragma once

#include <memory>
#include <string>

#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/tests/session_test.h"
#include "fiscal/item_tax/Cls_NotaFiscal_Item.h"
#include "platform/vb/currency.h"

namespace fiscal::test {

inline vb::Currency money(const std::string& text) { return *vb::Currency::parse(text); }

class ItemTaxTest : public voq::test::SessionTest {
 protected:
  void TearDown() override {
    Session().State<ItemFormulaProvider>().make = nullptr;
    SessionTest::TearDown();
  }

  void product(const std::string& key, bool service = false, const std::string& ncm = "",
               const std::string& cofins = "0", const std::string& defa_tax1 = "0") {
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_service, prod_fisc_clas,"
        " prod_aliquota_pis, prod_aliquota_cofins, prod_defa_tax1) VALUES ($1::text, $1::text,"
        " 'Produto ' || $1::text, $2::smallint, $3::text, 1.65, $4::numeric, $5::numeric)",
        {db::Value(key), db::Value(service ? 1 : 0), db::Value(ncm), db::Value(cofins),
         db::Value(defa_tax1)});
  }
  void rate(const std::string& from, const std::string& to, const std::string& icms,
            const std::string& fcp = "0", const std::string& ncm = "") {
    conn().execute(
        "INSERT INTO Aliquota_Interestadual (alqit_uf_origem, alqit_uf_destino, alqit_ncm,"
        " alqit_aliquota, alqit_aliquota_fecp) VALUES ($1, $2, $3, $4::numeric, $5::numeric)",
        {db::Value(from), db::Value(to), db::Value(ncm), db::Value(icms),
         fcp.empty() ? db::Value::null() : db::Value(fcp)});
  }
  void setting(const std::string& key, const std::string& value) {
    conn().execute("UPDATE VOQ_Setting SET sett_valu = $2 WHERE sett_pkey = $1",
                   {db::Value(key), db::Value(value)});
  }

  std::shared_ptr<ItemTaxDocument> document() {
    if (!document_) document_ = std::make_shared<ItemTaxDocument>();
    return document_;
  }
  // An item of the fixture's document: product, quantity and unit price.
  Cls_NotaFiscal_Item item(const std::string& prod, const std::string& qty, double unit) {
    Cls_NotaFiscal_Item i(document());
    i.Prod_Pkey(prod);
    i.Quantidade(money(qty));
    i.Unitario(unit);
    return i;
  }

  std::shared_ptr<ItemTaxDocument> document_;
};

}  // namespace fiscal::test
