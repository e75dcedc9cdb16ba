// The Quenda firm's warehouse choice for an order item: the stock rules in their order (a
// negative quantity, the disposable product, the movement types that skip the check, the
// branch's available stock outside the assistance warehouses, the selling warehouses holding
// it), and the entry forms that refuse an item the stock cannot serve or propose its warehouse.
#include "custom/specific/sale_warehouse_choice.h"

#include <gtest/gtest.h>

#include <string>

#include "custom/screens/quenda/frmPedVenda_Quenda.h"
#include "platform/ui/constants.h"
#include "sales/tests/order_entry_fixture.h"

namespace custom {
namespace {

using mod_Personalizacoes::Escolher_Almoxarifado_Venda;

constexpr const char* kW1 = "B1000000-0000-0000-0000-000000000001";
constexpr const char* kW2 = "B2000000-0000-0000-0000-000000000002";
constexpr const char* kW3 = "B3000000-0000-0000-0000-000000000003";
constexpr const char* kNotSelling = "C0000000-0000-0000-0000-000000000000";
constexpr const char* kAssistance = "DCDCDCDC-DCDC-DCDC-DCDC-DCDCDCDCDCDC";

class SaleWarehouseTest : public sales::test::OrderEntryTest {
 protected:
  void SetUp() override {
    OrderEntryTest::SetUp();
    install_sale_warehouse_choice();
    conn().execute(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_venda) VALUES ($1, 'Loja 1', true),"
        " ($2, 'Loja 2', true), ($3, 'Loja 3', true), ($4, 'Depósito', false), ($5,"
        " 'Assistência', true)",
        {db::Value(kW1), db::Value(kW2), db::Value(kW3), db::Value(kNotSelling),
         db::Value(kAssistance)});
    setting("PROD_DESCARTAVEL_FAL3", "01999999");
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fal3_fkey)"
        " VALUES ('PD', 'PD', 'Descartável', '01999999'), ('PX', 'PX', 'Sem família',"
        " NULL)");
  }
  void stock(const std::string& product, const std::string& warehouse, double qty,
             const std::string& branch = "001") {
    conn().execute(
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_seri_numb, stoc_site,"
        " stoc_actu_qty, stoc_lock_qty) VALUES ($1, $2, '0', $3, $4, 0)",
        {db::Value(product), db::Value(warehouse), db::Value(branch), db::Value(qty)});
  }
  static std::string answer(const sales::SaleWarehouseChoice& c) {
    return std::string(c.available ? "sim" : "não") + "/" + c.warehouse + "/" +
           std::to_string(c.count);
  }
};

TEST_F(SaleWarehouseTest, TheRulesDecideInTheirOrder) {
  struct Case {
    const char* what;
    std::string product, movement;
    double qty;
    std::string expected;
  };
  stock("P1", kW2, 2);
  stock("P1", kW1, 3);
  stock("P1", kW3, 4);
  stock("P1", kNotSelling, 1);
  stock("P1", kAssistance, 50);
  stock("P1", kW1, 100, "002");  // another branch's stock serves nobody here
  stock("P2", kNotSelling, 10);
  // The selling warehouses with stock, the assistance one flagged for sale among them.
  const std::string first = std::string("sim/") + kW1 + "/4";
  const std::vector<Case> cases = {
      {"negative quantity", "P1", "010101", -1, "sim//0"},
      {"disposable, no stock", "PD", "010101", 5, "sim/33333333-3333-3333-3333-333333333333/1"},
      {"disposable, negative", "PD", "010101", -1, "sim//0"},
      {"skipping movement", "PX", "010093", 3, "sim//0"},
      {"skipping movement", "PX", "010094", 3, "sim//0"},
      {"total reached", "P1", "010101", 10, first},
      {"one more than the total", "P1", "010101", 11, "não//0"},
      {"only a warehouse that does not sell", "P2", "010101", 5, "sim//0"},
      {"nothing anywhere, quantity 0", "PX", "010101", 0, "sim//0"},
      {"no family with an empty setting is no disposable", "PX", "010101", 1, "não//0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(answer(Escolher_Almoxarifado_Venda(c.movement, c.product, c.qty)), c.expected)
        << c.what;
  // The assistance warehouse alone does not count; a negative total refuses even 0.
  conn().execute("DELETE FROM Stock WHERE stoc_prod_fkey = 'P1'");
  stock("P1", kAssistance, 10);
  EXPECT_EQ(answer(Escolher_Almoxarifado_Venda("010101", "P1", 1)), "não//0");
  stock("P1", kW1, -2);
  EXPECT_EQ(answer(Escolher_Almoxarifado_Venda("010101", "P1", 0)), "não//0");
  // With the setting empty, a product without family is no disposable product either.
  setting("PROD_DESCARTAVEL_FAL3", "");
  EXPECT_EQ(answer(Escolher_Almoxarifado_Venda("010101", "PX", 1)), "não//0");
}

// The standard entry form of the firm's main database adds only what the stock serves.
TEST_F(SaleWarehouseTest, TheStandardFormOfTheMainDatabaseRefusesWhatTheStockCannotServe) {
  Session().Database = "Quenda_Tavrel";
  auto f = open_form(2);
  fill_header(*f);
  host.answer(sales::kNoStockForSale, ui::vbOK);
  add_line(*f, "P1", 2, 100);
  EXPECT_EQ(f->rptItens.Records().Count(), 0);
  stock("P1", kW1, 2);
  add_line(*f, "P1", 2, 100);
  EXPECT_EQ(f->rptItens.Records().Count(), 1);

  Session().Database = "OUTRA";
  add_line(*f, "P2", 5, 100);
  EXPECT_EQ(f->rptItens.Records().Count(), 2);
}

// The firm's own form proposes the warehouse of the product picked, imposing the only one, and
// checks the stock outside consignment.
TEST_F(SaleWarehouseTest, TheQuendaFormProposesTheWarehouseAndChecksOutsideConsignment) {
  Session().Database = "QUENDA_CAMBUI";
  install_quenda_order_entry();
  conn().execute(
      "INSERT INTO Customer_CRM_Dicionario (ccrmd_id, ccrmd_cust_fkey, ccrmd_crmdc_id,"
      " ccrmd_valor) VALUES (1, '01000001', 1, 'S')");
  conn().execute(
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_venda, moty_pv,"
      " moty_orc_pv, moty_movi_esto) VALUES ('010072', '0072', 'CONSIGNADO', 'S', 1, 1, 1, 0)");
  stock("P1", kW2, 5);
  auto f = std::make_unique<frmPedVenda_Quenda>();
  f->SetTipoDocumento(2);
  fill_header(*f);
  f->txtQty.SetText("1");
  f->perProduto.SetCode("P1");
  f->perProduto.RaiseLookup(ui::kLookupCode);
  ASSERT_GE(f->cboAlmoxarifado.ListIndex(), 0);
  EXPECT_EQ(f->cboAlmoxarifado.ItemKey(f->cboAlmoxarifado.ListIndex()), kW2);
  EXPECT_FALSE(f->cboAlmoxarifado.Enabled());
  f->perProduto.SetCode("P2");
  f->perProduto.RaiseLookup(ui::kLookupCode);
  EXPECT_TRUE(f->cboAlmoxarifado.Enabled());

  const auto movement = [&f](const char* code) {
    for (int i = 0; i < f->cboTipoMovimento.ListCount(); ++i)
      if (f->cboTipoMovimento.List(i).rfind(code, 0) == 0) f->cboTipoMovimento.SetListIndex(i);
  };
  movement("VEND");
  host.answer(sales::kNoStockForSale, ui::vbOK);
  add_line(*f, "P2", 1, 50);
  EXPECT_EQ(f->rptItens.Records().Count(), 0);
  movement("0072");
  add_line(*f, "P2", 1, 50);
  EXPECT_EQ(f->rptItens.Records().Count(), 1);
}

}  // namespace
}  // namespace custom
