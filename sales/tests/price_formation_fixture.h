// The fixture of the sale-price dialogs with limits: a family markup of 30, a manufacturer's
// factor of 10, product P1 costed in reais (list price 250) and P2 in foreign currency (100)
// with its own markup 40, both at ICMS 18 on a full base; RJ's internal rate 12; the free and
// restricted groups of both installations; a pending dialog that lists what it was asked and
// releases it when `release_` is set.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sales/tests/customer_price_fixture.h"
#include "security/tests/listed_pending_items.h"

namespace sales::test {

// A pending dialog that lists the items and releases them as an authorised user would.
class ReleasedItems : public security_test::ListedItems {
 public:
  using ListedItems::ListedItems;
  bool Autorizado() const override { return true; }
};

class LimitedPriceTest : public CustomerPriceTest {
 protected:
  void SetUp() override {
    CustomerPriceTest::SetUp();
    conn().execute_script(
        "INSERT INTO FamilyL3 (fal3_pkey, fal3_joke_numeric_02) VALUES ('F3', 30);"
        "INSERT INTO Factory (fact_pkey, fact_joke_numeric_01) VALUES ('FB', 10);"
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_venda, moty_calc_icms) VALUES"
        " ('01VEND', 'VENDA', 1, 1);"
        "UPDATE Product SET prod_fal3_fkey = 'F3', prod_fact_fkey = 'FB', prod_defa_tax1 = 18,"
        " prod_defa_tax1_base = 100 WHERE prod_pkey IN ('P1', 'P2');"
        "UPDATE Product SET prod_list_pric = 250 WHERE prod_pkey = 'P1';"
        "UPDATE Product SET prod_cust_exte = 100 WHERE prod_pkey = 'P2';"
        "INSERT INTO Product_Extensao (prext_prod_fkey, prext_numeric_16) VALUES ('P2', 40);"
        "INSERT INTO Aliquota_Interestadual (alqit_uf_origem, alqit_uf_destino, alqit_aliquota)"
        " VALUES ('RJ', 'RJ', 12);"
        "INSERT INTO VOQ_Groups (cgrp_pkey, cgrp_name) VALUES ('LIVRE', 'Livre'),"
        " ('RESTR', 'Restrito');"
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES"
        " ('TRESKFIRE_FORM_PRECO_LIVRE', 'LIVRE'), ('TRESKFIRE_FORM_PRECO_RESTRITO', 'RESTR'),"
        " ('TOLVAFIRE_FORM_PRECO_LIVRE', 'LIVRE'), ('TOLVAFIRE_FORM_PRECO_RESTRITO', 'RESTR');");
    saved_factory_ =
        security::set_pending_dialog_factory([this]() -> std::unique_ptr<PendingDialog> {
          if (release_) return std::make_unique<ReleasedItems>(listed_);
          return std::make_unique<security_test::ListedItems>(listed_);
        });
  }
  void TearDown() override {
    security::set_pending_dialog_factory(std::move(saved_factory_));
    CustomerPriceTest::TearDown();
  }
  void join(const std::string& group) {
    conn().execute("INSERT INTO VOQ_Users_Groups (cusg_cgrp_fkey, cusg_cuse_fkey) VALUES ($1, $2)",
                   {db::Value(group), db::Value(Session().UserKey)});
  }
  // The dialog as the order opens it, activated once (which fixes the limits).
  template <class Dialog>
  std::unique_ptr<Dialog> shown_dialog(const std::string& product, const std::string& customer) {
    auto d = std::make_unique<Dialog>();
    d->Load();
    d->Prod_Pkey(product);
    d->Cust_Pkey(customer);
    d->Moty_Pkey("01VEND");
    d->Show();
    return d;
  }

  std::vector<std::string> listed_;
  bool release_ = false;
  PendingDialogFactory saved_factory_;
};

}  // namespace sales::test
