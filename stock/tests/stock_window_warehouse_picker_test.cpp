// The warehouse picker: kind flag filters, the user's and branch's restrictions, the order by
// description, the keyed entries and the preselected default.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/keyed_entries.h"
#include "platform/ui/ui.h"
#include "stock/screens/commands/warehouse_picker.h"
#include "stock/tests/stock_test_fixture.h"

namespace stock::test {
namespace {

class WarehousePickerTest : public StockAreaTest {
 protected:
  void SetUp() override {
    StockAreaTest::SetUp();
    conn().execute("DELETE FROM Almoxarifados");
    // key, description, sale, receiving, wip, third parties, quarantine
    conn().execute(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_venda, almx_recebimento, almx_wip,"
        " almx_terceiros, almx_quarentena) VALUES"
        " ('W-LOJA', 'Loja', true, false, false, false, false),"
        " ('W-TERC', 'Consignado', true, false, false, true, false),"
        " ('W-QUAR', 'Quarentena', true, true, false, false, true),"
        " ('W-CENT', 'Central', false, true, false, false, false),"
        " ('W-PROD', 'Produção', false, false, true, NULL, false)");
  }
  // The entries as "description=key" joined by ", ", and the selected entry's key.
  std::string entries() {
    std::string out;
    for (int i = 0; i < cbo.ListCount(); ++i)
      out += (i ? ", " : "") + cbo.List(i) + "=" + ui::key_of(cbo, i);
    return out;
  }
  ui::Form form{"frmTeste"};
  ui::ComboBox cbo{&form, "cboAlmoxarifado"};
};

TEST_F(WarehousePickerTest, FlagFiltersSelectTheWarehouses) {
  struct Case {
    WarehouseFilters filters;
    const char* expected;
  } cases[] = {
      {{}, "Central=W-CENT, Consignado=W-TERC, Loja=W-LOJA, Produção=W-PROD, Quarentena=W-QUAR"},
      // the sales order's call: sales warehouses, none of third parties' stock or quarantine
      {{FlagFilter::Set, FlagFilter::Ignore, FlagFilter::Ignore, FlagFilter::Clear,
        FlagFilter::Clear},
       "Loja=W-LOJA"},
      {{FlagFilter::Ignore, FlagFilter::Set}, "Central=W-CENT, Quarentena=W-QUAR"},
      // a flag never set counts as clear
      {{FlagFilter::Clear, FlagFilter::Ignore, FlagFilter::Ignore, FlagFilter::Clear},
       "Central=W-CENT, Produção=W-PROD"},
      {{FlagFilter::Ignore, FlagFilter::Ignore, FlagFilter::Set, FlagFilter::Set}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    LoadCombo_Almoxarifados_New(cbo, "", c.filters, "");
    EXPECT_EQ(entries(), c.expected);
    EXPECT_EQ(cbo.ListIndex(), -1);
  }
}

TEST_F(WarehousePickerTest, UserAndBranchRestrictions) {
  conn().execute(
      "INSERT INTO Almoxarifados_Usuario VALUES ('W-LOJA', '0000000007'), ('W-CENT', "
      "'0000000099')");
  conn().execute("INSERT INTO Almoxarifados_Filial VALUES ('W-TERC', '002'), ('W-QUAR', '001')");
  const WarehouseFilters all;
  LoadCombo_Almoxarifados_New(cbo, "", all, "001");
  EXPECT_EQ(entries(), "Loja=W-LOJA, Produção=W-PROD, Quarentena=W-QUAR");
  LoadCombo_Almoxarifados_New(cbo, "", all, "");  // no branch: no branch restriction
  EXPECT_EQ(entries(), "Consignado=W-TERC, Loja=W-LOJA, Produção=W-PROD, Quarentena=W-QUAR");
}

TEST_F(WarehousePickerTest, TheDefaultIsSelectedByItsExactKey) {
  conn().execute("INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('{B1C2}', 'Depósito')");
  struct Case {
    const char* default_key;
    const char* selected;
  } cases[] = {
      {"W-LOJA", "W-LOJA"}, {"B1C2", "{B1C2}"}, {"w-loja", "W-CENT"}, {"NADA", "W-CENT"}, {"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.default_key);
    LoadCombo_Almoxarifados_New(cbo, c.default_key, {}, "");
    EXPECT_EQ(ui::selected_key(cbo), c.selected);
  }
  conn().execute("DELETE FROM Almoxarifados");
  LoadCombo_Almoxarifados_New(cbo, "W-LOJA", {}, "");
  EXPECT_EQ(cbo.ListCount(), 0);
  EXPECT_EQ(cbo.ListIndex(), -1);
}

}  // namespace
}  // namespace stock::test
