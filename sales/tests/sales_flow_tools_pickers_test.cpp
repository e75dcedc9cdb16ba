/*
 * Checks how the sales flow form's pickers turn a typed code into a record: the code as rewritten,
 * its description, the key handed back and the found flag. SetUp seeds one record per register and
 * opens a fresh form, and the tests then set a picker's code and call the search handler
 * themselves. The handlers answer through reference parameters and through the picker, so both are
 * checked.
 */
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "platform/ui/form_registry.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"
#include "sales/tests/sales_flow_fixture.h"

namespace sales::test {
namespace {

class PickersTest : public SalesFlowTest {
 protected:
  void SetUp() override {
    SalesFlowTest::SetUp();
    // Customer and manufacturer keys are the company code 01 followed by the six-digit code, as in
    // 01000042, while the beneficiary's key is its bare code. Both family levels hold the key
    // 01AB, so only the description tells which table was read.
    conn().execute_script(
        "INSERT INTO Pontuacao_Beneficiarios (pobe_pkey, pobe_nome) VALUES ('00012', 'Ana');"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_alia, cust_desc) VALUES"
        " ('01000042', '000042', 'Gama', 'Gama Ltda');"
        "INSERT INTO Factory (fact_pkey, fact_code, fact_desc) VALUES ('01000007', '000007',"
        " 'Fabril');"
        "INSERT INTO FamilyL3 (fal3_pkey, fal3_fal2_fkey, fal3_desc) VALUES ('01AB', 'F2',"
        " 'Nível três');"
        "INSERT INTO FamilyL1 (fal1_pkey, fal1_desc) VALUES ('01AB', 'Nível um');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fal3_fkey) VALUES"
        " ('P7', '7', 'Arruela', 'F3');");
    // Unloading first makes get build a new form, so no picker contents carry over from an earlier
    // test.
    Forms().unload<frmFluxoVendas_New>();
    f = &Forms().get<frmFluxoVendas_New>();
    f->Show();
  }
  // Not owned here: the form belongs to the registry, and SetUp points this at the new one for
  // each test.
  frmFluxoVendas_New* f = nullptr;
};

// A typed code: padded where the register pads it, the company code put in front of the keys
// built from it, the description looked up; no match leaves the description empty and found
// false, the built key still returned (not for products).
TEST_F(PickersTest, TypedCodesResolveToTheirRecords) {
  // The picker is a reference into the open form, so the cases can be built only after SetUp has
  // set f.
  struct Case {
    const char* name;
    ui::PersistCombo& picker;
    std::function<void(std::string&, bool&)> search;
    const char* typed;
    const char *code, *description, *key;
    bool found;
  };
  // Wraps the handlers that take only key, found and a trailing argument. The customer and product
  // handlers also take a leading index, 1 for the pickers in ped, and need lambdas of their own.
  const auto by = [this](auto member) {
    return [this, member](std::string& k, bool& found) { (f->*member)(k, found, 1); };
  };
  const Case cases[] = {
      {"beneficiary", f->perBeneficiario, by(&frmFluxoVendas_New::perBeneficiario_Search), "12",
       "00012", "Ana", "00012", true},
      {"customer", f->ped.perCustomer,
       [this](std::string& k, bool& found) { f->perCustomer_Search(1, k, found, 1); }, "42",
       "000042", "Gama Ltda", "01000042", true},
      {"unknown customer", f->ped.perCustomer,
       [this](std::string& k, bool& found) { f->perCustomer_Search(1, k, found, 1); }, "43",
       "000043", "", "01000043", false},
      {"manufacturer", f->perFabricante, by(&frmFluxoVendas_New::perFabricante_Search), "7",
       "000007", "Fabril", "01000007", true},
      {"product, matched exactly", f->ped.perProduto,
       [this](std::string& k, bool& found) { f->perProduto_Search(1, k, found, 1); }, "7", "7",
       "Arruela", "P7", true},
      {"product not zero-filled", f->ped.perProduto,
       [this](std::string& k, bool& found) { f->perProduto_Search(1, k, found, 1); }, "07", "07",
       "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Some cases share a picker, so it is emptied before the next code is typed.
    c.picker.RemoveAll();
    c.picker.SetCode(c.typed);
    std::string key;
    // Starts as the opposite of the expected result, so a handler that leaves the flag unwritten
    // fails the case.
    bool found = !c.found;
    c.search(key, found);
    EXPECT_EQ(c.picker.Code(), c.code);
    EXPECT_EQ(c.picker.Description(), c.description);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(found, c.found);
  }
}

// The family is looked up at the level chosen, and changing the level empties the picker.
TEST_F(PickersTest, FamiliesByTheChosenLevel) {
  f->optFam3.SetValue(true);
  f->perFamily.SetCode("AB");
  std::string key;
  bool found = false;
  f->perFamily_Search(key, found, 1);
  EXPECT_EQ(f->perFamily.Description(), "Nível três");
  EXPECT_EQ(key, "01AB");
  EXPECT_TRUE(found);
  f->optFam1.SetValue(true);
  // The handler is called explicitly after the option is set, and it is what clears the
  // description found at level three.
  f->optFam_Click();
  EXPECT_EQ(f->perFamily.Description(), "");
  // The same code is typed again, and now resolves in FamilyL1 instead of FamilyL3.
  f->perFamily.SetCode("AB");
  f->perFamily_Search(key, found, 1);
  EXPECT_EQ(f->perFamily.Description(), "Nível um");
}

}  // namespace
}  // namespace sales::test
