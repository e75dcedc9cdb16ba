// The seller-change record of the supplier record in the Quenda installation: saving a stored
// supplier whose seller changed writes one CRM event, with its reminders, in the save's
// transaction; other saves and other installations write none.
#include <gtest/gtest.h>

#include <memory>

#include "platform/testing/clock_pin.h"
#include "registers/supplier/supplier_checks.h"
#include "registers/tests/supplier_record_fixture.h"

namespace supplier_record_test {
namespace {

using registers::supplier_record::kSellerChangeCustomization;

class SupplierSellerChangeTest : public SupplierRecordTest {
 protected:
  void SetUp() override {
    SupplierRecordTest::SetUp();
    // The last minute of a month, so that the reminder's end falls on the next month.
    clock_ = std::make_unique<voq::test::ClockPin>(
        vb::DateTime::from_parts(2026, 4, 30, 23, 59, 30),
        std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
    Session().CustomizationId = kSellerChangeCustomization;
    conn().execute(
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('0100000000000000S001', 'ALDO'),"
        " ('0100000000000000S002', 'BETO')");
    conn().execute(
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_empl_fkey) VALUES ('0000000000',"
        " 'SISTEMA', 'E-SISTEMA') ON CONFLICT (cuse_pkey) DO UPDATE SET cuse_empl_fkey ="
        " 'E-SISTEMA'");
    add_supplier("000007", "ACME", ", dist_sell_fkey", ", '0100000000000000S001'");
    add_supplier("000008", "SEM VENDEDOR");
  }
  // Loads the supplier, edits it, chooses the seller entry and saves past the checks.
  void save_with_seller(const std::string& key, int seller_entry) {
    auto f = open();
    ASSERT_TRUE(f->VoqLoad(key));
    f->cmdEditar.Click();
    f->cboVendedor.SetListIndex(seller_entry);
    ASSERT_TRUE(f->Save_Distributor());
  }
  std::string events() {
    return scalar(
        "SELECT string_agg(crmf_assunto || '|' || crmf_memo || '|' || crmf_prioridade || '|' ||"
        " crmf_particular || crmf_pessoal || crmf_concluido || crmf_gera_ocupacao || '|' ||"
        " COALESCE(crmf_para_empl_fkey, '-') || '|' || crmf_owner_cuse_fkey || '|' ||"
        " COALESCE(crmf_dist_fkey, '-') || '|' || (crmf_data_inicio = '2026-04-30') ||"
        " (crmf_data_termino = '2026-05-01'), ';') FROM CRM_Follow_Up");
  }
  void TearDown() override {
    clock_.reset();
    SupplierRecordTest::TearDown();
  }

  std::unique_ptr<voq::test::ClockPin> clock_;
};

TEST_F(SupplierSellerChangeTest, AChangedSellerOfAStoredSupplierIsRecordedWithItsReminders) {
  save_with_seller("01000007", 2);  // BETO
  EXPECT_EQ(events(),
            "FORNECEDOR 000007 - VENDEDOR ALTERADO|VENDEDOR DO FORNECEDOR COD 000007 ALTERADO"
            " PARA [BETO]|A|1000|0100000000000000S001|0000000000|-|truetrue");
  EXPECT_EQ(scalar("SELECT dist_sell_fkey FROM Distributor WHERE dist_pkey = '01000007'"),
            "0100000000000000S002");
  EXPECT_EQ(scalar("SELECT string_agg(crma_empl_fkey || '/' || crma_alert_minutes || '/' ||"
                   " crma_exibir_mural || '/' || (crma_alert_data_base = crmf_data_inicio), ','"
                   " ORDER BY crma_empl_fkey) FROM CRM_Follow_Up_Alert JOIN CRM_Follow_Up ON"
                   " crma_crmf_fkey = crmf_pkey"),
            "0100000000000000S001/0/0/true,E-SISTEMA/0/0/true");
}

TEST_F(SupplierSellerChangeTest, OnlyAChangeFromASellerLoadedInTheQuendaInstallationCounts) {
  struct Case {
    const char* name;
    const char* customization;
    const char* key;
    int entry;
    const char* memo;  // nullptr: no event
  } cases[] = {
      {"the empty entry counts", kSellerChangeCustomization, "01000007", 0,
       "VENDEDOR DO FORNECEDOR COD 000007 ALTERADO PARA []"},
      {"same seller", kSellerChangeCustomization, "01000007", 1, nullptr},
      {"no seller loaded", kSellerChangeCustomization, "01000008", 2, nullptr},
      {"another installation", "OUTRA", "01000007", 2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    conn().execute("DELETE FROM CRM_Follow_Up_Alert");
    conn().execute("DELETE FROM CRM_Follow_Up");
    conn().execute(
        "UPDATE Distributor SET dist_sell_fkey = '0100000000000000S001' WHERE dist_pkey ="
        " '01000007'");
    Session().CustomizationId = c.customization;
    save_with_seller(c.key, c.entry);
    EXPECT_EQ(scalar("SELECT string_agg(crmf_memo, ';') FROM CRM_Follow_Up"),
              c.memo ? c.memo : "<null>");
  }
}

}  // namespace
}  // namespace supplier_record_test
