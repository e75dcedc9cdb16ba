// Customers and suppliers are created, changed and deleted only by a user who holds that right
// on their card, whichever window, button or caller reaches the store: each path is tried by a
// user who lacks the right, and nothing is written.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "registers/customer/Cls_Customer.h"
#include "registers/customer/customer_mass_change_store.h"
#include "registers/customer/customer_quick_store.h"
#include "registers/customer/customer_store.h"
#include "registers/screens/supplier/frmDistributor.h"
#include "registers/supplier/Cls_Distributor.h"
#include "registers/supplier/supplier_mass_change_store.h"
#include "registers/supplier/supplier_store.h"
#include "registers/tests/card_rights.h"
#include "registers/tests/customer_card_fixture.h"
#include "security/rights/record_rights.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"

namespace {

using registers::frmDistributor;
using registers_test::Card;
using registers_test::kCustomerCard;
using registers_test::kSupplierCard;

constexpr const char* kUser = "0000000001";

class PartyRecordRightsTest : public customer_card_test::CustomerCardTest {
 protected:
  void SetUp() override {
    CustomerCardTest::SetUp();
    rights(kSupplierCard, "HIEDP");
    security::register_pending_dialog();
  }

  void rights(const Card& card, const char* letters) {
    registers_test::set_card_rights(conn(), kUser, card, letters);
  }
  void expect_refusal() { host.answer(security::kAccessDeniedText, ui::vbOK); }

  std::string add_supplier(const std::string& code, const std::string& name) {
    insert("Distributor", {{"dist_pkey", db::Value("01" + code)},
                           {"dist_ente", db::Value("01")},
                           {"dist_code", db::Value(code)},
                           {"dist_desc", db::Value(name)}});
    return "01" + code;
  }
  std::unique_ptr<frmDistributor> open_supplier() {
    auto f = std::make_unique<frmDistributor>();
    f->Show();
    return f;
  }
};

TEST_F(PartyRecordRightsTest, NoPathCreatesChangesOrDeletesACustomerWithoutTheCardsRight) {
  const std::string supplier_key = add_supplier("000001", "ACME LTDA");
  const auto customers = [this] { return scalar("SELECT count(*) FROM Customer"); };

  // Without the insert right: "Register as customer" on the supplier card opens no card, a
  // card put in new mode by any caller saves nothing, nor does the quick registration.
  rights(kCustomerCard, "HEDP");
  auto supplier = open_supplier();
  ASSERT_TRUE(supplier->VoqLoad(supplier_key));
  expect_refusal();
  supplier->cmdCadastro_Cliente_Click();
  auto card = open();
  card->VoqNew();
  card->Load_Data_From_Distributor(supplier_key);
  expect_refusal();
  EXPECT_FALSE(card->Save_Customer());
  registers::QuickSaveValues quick;
  quick.desc = "BALCÃO";
  EXPECT_EQ(registers::save_quick_customer("", quick).error, security::kAccessDeniedText);
  EXPECT_EQ(customers(), "0");

  // Without the edit right: neither the card, the quick registration nor the mass change.
  const std::string key = add_customer("000010", "ANA LIMA");
  rights(kCustomerCard, "HIDP");
  ASSERT_TRUE(card->VoqLoad(key));
  card->txtDescricao.SetText("OUTRO NOME");
  expect_refusal();
  EXPECT_FALSE(card->Save_Customer());
  EXPECT_EQ(registers::save_quick_customer(key, quick).error, security::kAccessDeniedText);
  registers::customer_mass_change::Changes changes;
  changes.status = "I";
  EXPECT_THROW(registers::customer_mass_change::apply(changes, {key}, kUser),
               security::AccessDenied);
  EXPECT_EQ(scalar("SELECT cust_desc || '|' || COALESCE(cust_status, '') FROM Customer"),
            "ANA LIMA|");

  // Without the delete right.
  rights(kCustomerCard, "HIEP");
  std::string error;
  EXPECT_FALSE(Cls_Customer().Delete(key, error));
  EXPECT_EQ(error, security::kAccessDeniedText);
  EXPECT_EQ(customers(), "1");
}

TEST_F(PartyRecordRightsTest, NoPathCreatesChangesOrDeletesASupplierWithoutTheRecordsRight) {
  namespace store = registers::supplier_record;
  const auto suppliers = [this] { return scalar("SELECT count(*) FROM Distributor"); };

  // Without the insert right: neither the record's save of a new supplier nor the store.
  rights(kSupplierCard, "HEDP");
  auto f = open_supplier();
  f->txtDescricao.SetText("NOVO FORNECEDOR");
  expect_refusal();
  EXPECT_FALSE(f->Save_Distributor());
  store::SupplierSaveRequest request;
  request.values["dist_desc"] = db::Value("NOVO FORNECEDOR");
  {
    Marn_Generic::TransactionScope tx(conn(), "test");
    EXPECT_THROW(store::write_supplier(conn(), request, "01", kUser), security::AccessDenied);
  }
  EXPECT_EQ(suppliers(), "0");

  // Without the edit right: neither the record nor the mass change.
  const std::string key = add_supplier("000002", "ACME LTDA");
  rights(kSupplierCard, "HIDP");
  ASSERT_TRUE(f->VoqLoad(key));
  f->txtDescricao.SetText("OUTRO NOME");
  expect_refusal();
  EXPECT_FALSE(f->Save_Distributor());
  registers::supplier_mass_change::Changes changes;
  changes.status = "I";
  EXPECT_THROW(registers::supplier_mass_change::apply(changes, {key}, kUser),
               security::AccessDenied);
  EXPECT_EQ(scalar("SELECT dist_desc || '|' || COALESCE(dist_status, '') FROM Distributor"),
            "ACME LTDA|");

  // Without the delete right.
  rights(kSupplierCard, "HIEP");
  std::string error;
  EXPECT_FALSE(registers::Cls_Distributor().Delete(key, error));
  EXPECT_EQ(error, security::kAccessDeniedText);
  EXPECT_EQ(suppliers(), "1");

  // The edit right held through a group counts, a lower-case letter does not.
  rights(kSupplierCard, "H");
  conn().execute("INSERT INTO VOQ_Groups (cgrp_pkey, cgrp_name) VALUES ('G1', 'Compras')");
  conn().execute("INSERT INTO VOQ_Users_Groups (cusg_cgrp_fkey, cusg_cuse_fkey) VALUES ('G1', $1)",
                 {db::Value(kUser)});
  conn().execute(
      "INSERT INTO VOQ_Rights (voqr_cgrp_fkey, voqr_msch_fkey, voqr_tag, voqr_form_name_cadastro)"
      " VALUES ('G1', 'MNU_CADASTRO_FORNECEDORES', 'e', 'frmDistributor')");
  ASSERT_TRUE(f->VoqLoad(key));
  f->txtDescricao.SetText("OUTRO NOME");
  expect_refusal();
  EXPECT_FALSE(f->Save_Distributor());
  conn().execute("UPDATE VOQ_Rights SET voqr_tag = 'E' WHERE voqr_cgrp_fkey = 'G1'");
  EXPECT_TRUE(f->Save_Distributor());
  EXPECT_EQ(scalar("SELECT dist_desc FROM Distributor"), "OUTRO NOME");
}

}  // namespace
