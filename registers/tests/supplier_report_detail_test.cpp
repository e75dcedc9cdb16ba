// The supplier detail view on the real database: documents through the mask settings by
// person or company, the postal code, empty values, the status description and the contacts.
#include "registers/supplier/supplier_report_detail.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "registers/screens/supplier/frmDistributor_Detail.h"
#include "registers/tests/supplier_browser_fixture.h"

namespace {

using registers::frmDistributor_Detail;
using supplier_browser_test::SupplierTest;
namespace sd = registers::supplier_detail;

class SupplierDetailTest : public SupplierTest {
 protected:
  void SetUp() override {
    SupplierTest::SetUp();
    conn().execute_script(
        "DELETE FROM VOQ_Setting WHERE sett_pkey LIKE 'MASK_DOCU_%';"
        "INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu) VALUES"
        " ('MASK_DOCU_01_ENTERPRISE', 'S', '##.###.###/####-##'),"
        " ('MASK_DOCU_02_ENTERPRISE', 'S', '99.999.999-C'),"
        " ('MASK_DOCU_01_PERSON', 'S', '999.999.999-99'),"
        " ('MASK_DOCU_02_PERSON', 'S', '99.999.999-C')"
        ";");
  }
  std::unique_ptr<frmDistributor_Detail> open(const std::string& key, bool expected = true) {
    auto f = std::make_unique<frmDistributor_Detail>();
    f->Load();
    EXPECT_EQ(f->VoqLoad(key), expected);
    return f;
  }
};

TEST_F(SupplierDetailTest, DisplayMasksFillFromTheLeftAndKeepTheValueWhole) {
  struct Case {
    std::string value, setting, placeholders, shown;
  } cases[] = {
      {"ABCDEFGHIJKLMN", "##.###.###/####-##", "#9", "AB.CDE.FGH/IJKL-MN"},
      {"123456789", "99.999.999-C", "#C9", "12.345.678-9"},
      {"12345678", "99.999.999-c", "#C9", "12.345.678-c"},  // a lower-case c is a literal
      {"123456789", "99.999.999-C", "#", "123456789"},      // no placeholder: the value as is
      {"ABCD", "@@@@@-@@@", "", "ABCD -   "},
      {"1234567890", "@@@-@@", "", "123-4567890"},  // the last placeholder takes the rest
      {"AÇÃO", "@-@@@", "", "A-ÇÃO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value + " " + c.setting);
    EXPECT_EQ(sd::format_masked(c.value, sd::display_mask(c.setting, c.placeholders)), c.shown);
  }
}

TEST_F(SupplierDetailTest, ACompanyAndAPersonShowTheirDocumentsBesideTheirLabels) {
  add_supplier("000001", " Metal Sul ",
               {{"dist_alia", db::Value(" Metal ")},
                {"dist_is___ente", db::Value(1)},
                {"dist_docu_01", db::Value("12345678000190")},
                {"dist_docu_02", db::Value("123456789")},
                {"dist_zip", db::Value("13010100")},
                {"dist_status", db::Value("10")}});
  auto company = open("01000001");
  EXPECT_EQ(company->panDesc.Text(), "Metal Sul");
  EXPECT_EQ(company->panAlia.Text(), "Metal");
  EXPECT_TRUE(company->optPeople_0.Value());
  EXPECT_EQ(company->panDocu_02_p.Caption(), "CNPJ");
  EXPECT_EQ(company->panDocu_01.Text(), "12.345.678/0001-90");
  EXPECT_EQ(company->panDocu_01_p.Caption(), "IE");
  EXPECT_EQ(company->panDocu_02.Text(), "123456789");
  EXPECT_EQ(company->panCep.Text(), "13010-100");
  EXPECT_EQ(company->panStat_Code.Text(), "10");
  EXPECT_EQ(company->panStat_Desc.Text(), "Inativo");

  for (db::Value kind : {db::Value(0), db::Value(2), db::Value::null()}) {
    conn().execute("DELETE FROM Distributor");
    add_supplier("000002", "Ana",
                 {{"dist_is___ente", kind},
                  {"dist_docu_01", db::Value("12345678909")},
                  {"dist_docu_02", db::Value("1234567")},
                  {"dist_status", db::Value("7")}});
    auto person = open("01000002");
    EXPECT_TRUE(person->optPeople_1.Value());
    EXPECT_EQ(person->panDocu_02_p.Caption(), "CPF");
    EXPECT_EQ(person->panDocu_01.Text(), "123.456.789-09");
    EXPECT_EQ(person->panDocu_01_p.Caption(), "RG");
    EXPECT_EQ(person->panDocu_02.Text(), "12.345.67 - ");
    EXPECT_EQ(person->panStat_Code.Text(), "7");
    EXPECT_EQ(person->panStat_Desc.Text(), "");  // a code without description
    EXPECT_EQ(person->panDocu_03.Text(), "");
    EXPECT_EQ(person->panMemo.Text(), "");
    EXPECT_EQ(person->panInet_Mail.Text(), "");
  }
}

TEST_F(SupplierDetailTest, ContactsOfTheSupplierInSequenceAndAnUnknownKeyFillsNothing) {
  add_supplier("000001", "Metal Sul", {{"dist_status", db::Value::null()}});
  conn().execute_script(
      "INSERT INTO Contact (cont_pkey, cont_id, cont_tabl, cont_fkey, cont_sequ, cont_desc,"
      " cont_fone, cont_emai) VALUES"
      " ('C2', '2', 'Distributor', '01000001', '2', ' Bruno ', '1111', NULL),"
      " ('C1', '1', 'Distributor', '01000001', '1', 'Alice', NULL, 'a@x.com'),"
      " ('C3', '3', 'Customer', '01000001', '0', 'Cliente', NULL, NULL);");
  auto f = open("01000001 ");
  EXPECT_EQ(f->panStat_Code.Text(), "");
  EXPECT_EQ(f->panStat_Desc.Text(), "");
  ASSERT_EQ(f->lvwContact.ItemCount(), 2);
  EXPECT_EQ(f->lvwContact.Item(1).Text(), "Alice");
  EXPECT_EQ(f->lvwContact.Item(1).SubItems(2), "a@x.com");
  EXPECT_EQ(f->lvwContact.Item(2).Text(), "Bruno");
  EXPECT_EQ(f->lvwContact.Item(2).SubItems(1), "1111");
  EXPECT_EQ(f->lvwContact.Item(2).SubItems(3), "2");

  auto none = open("01999999", false);
  EXPECT_EQ(none->panDocu_01_p.Caption(), "&I.E.");
  EXPECT_EQ(none->panCode.Text(), "");
  EXPECT_EQ(none->lvwContact.ItemCount(), 0);
}

}  // namespace
