// The fixture of the inbound document save tests: a signed-in user at branch 001 with both
// clocks held on 15/03/2024, a supplier, two products, a warehouse, movement types for a
// purchase (stock entry, installments allowed) and a financial code for the payables, and a
// builder of a document as the entry form fills it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/db/connection.h"
#include "platform/testing/clock_pin.h"
#include "purchasing/inbound/inbound_document.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/posting/stock_store.h"

namespace purchasing::test {

class InboundSaveTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    clock_.emplace(vb::DateTime::from_parts(2024, 3, 15, 10, 0, 0),
                   std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
    sign_in();
    Session().BranchCode = "001";
    stock::install_stock_services();
    conn().execute_script(R"(
INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_alia)
  VALUES ('01000001', '000001', 'AÇOS BRASIL LTDA', 'AÇOS BRASIL'),
         ('01000000', '000000', 'EMPRESA', 'EMPRESA');
INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_alia, prod_unit, prod_buy__pric,
  prod_fisc_clas, prod_peso_liquido)
  VALUES ('P1', '7890001', 'PARAFUSO SEXTAVADO 10MM', 'PARAFUSO', 'UN', 2, '7318.15.00', 0.5),
         ('P2', '7890002', 'PORCA 10MM', 'PORCA', 'UN', 1, '7318.16.00', 0.2);
INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('W1', 'Principal');
INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto, moty_gera_dupl)
  VALUES ('COMPRA', 'Compra para revenda', 'E', 1, 1), ('REMESSA', 'Remessa', 'E', 0, 0);
INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_code, mofi_desc, mofi_valo_nomina,
  mofi_valo_liquid, mofi_valo_acresc, mofi_valo_descon, mofi_quit, mofi_estorno, mofi_emissao,
  mofi_credito, mofi_juros, mofi_multa, mofi_stat)
  VALUES ('010001', '0001', 'EMISSÃO', 1, 1, 0, 0, false, 0, 1, 0, 0, 0, 0);
)");
  }
  void TearDown() override {
    clock_.reset();
    SessionTest::TearDown();
  }

  static vb::Currency money(const char* text) { return *vb::Currency::parse(text); }

  // One item of `qty` units of `product` at `price`, entry cost equal to the price.
  static inbound::InboundItemValues item(const std::string& product, double qty, double price,
                                         const std::string& type = "COMPRA") {
    inbound::InboundItemValues i;
    i.produto = product;
    i.codigo = product == "P1" ? "7890001" : "7890002";
    i.descricao = "Item " + product;
    i.qtde = qty;
    i.unitario = price;
    i.total = vb::Currency::from_double(qty * price);
    i.cfop = "1.102";
    i.cst_a = "0";
    i.cst_b = "00";
    i.moviment_type = type;
    i.ncm = product == "P1" ? "7318.15.00" : "7318.16.00";
    i.custo_unit = price;
    i.custo_total = i.total;
    i.cst_pis = "50";
    i.cst_cofins = "50";
    return i;
  }

  // A supplier's document number 123, series 1, issued on the 14th and entered on the 15th,
  // with 10 × P1 at 12,50 and 4 × P2 at 5,00 (total 145,00) and no installments.
  static inbound::InboundDocument document() {
    inbound::InboundDocument d;
    d.values.emitente_fornecedor = true;
    d.values.emitente_codigo = "000001";
    d.values.filial = "001";
    d.serie = "1";
    d.numero = "123";
    d.data_emissao = vb::DateTime::from_parts(2024, 3, 14, 9, 0, 0);
    d.data_entrada = vb::DateTime::from_parts(2024, 3, 15, 8, 30, 0);
    d.almoxarifado = "W1";
    d.modelo = "55";
    d.frete_embutido = true;
    d.values.items = {item("P1", 10, 12.5), item("P2", 4, 5)};
    d.values.total_produtos = money("145");
    d.values.total_documento = money("145");
    d.pagamento.cod_fin = "010001";
    return d;
  }

  // `qty` units of `product` in warehouse W1 at `cost`, posted on 01/03/2024.
  static void stock_at(const std::string& product, double qty, const char* cost) {
    stock::StockMovement m;
    m.dData_Movimento = vb::DateTime::from_parts(2024, 3, 1, 10, 0, 0);
    m.sMovimentType = "COMPRA";
    m.sProd_Pkey = product;
    m.dQtdeRef = qty;
    m.dCusto = money(cost);
    m.sAlmx_Pkey = "W1";
    ASSERT_TRUE(stock::Cls_Stock().Make_Moviment_New(m));
  }

  // The receipt of the fixture's document against order item OI1 (10 × P1 at 12,50 over 10 in
  // stock at 2,00): stock 20, average cost 7,25, the order item received, the titles given.
  void expect_received_against_the_order(const std::string& key, const std::string& titles) {
    stock::Cls_Stock stock;
    EXPECT_DOUBLE_EQ(stock.GetActual_Qty("P1", "", "W1"), 20);
    EXPECT_DOUBLE_EQ(stock.GetActual_Qty("P2", "", "W1"), 4);
    double average = 0, last = 0;
    stock.GetCusto("P1", "W1", average, last);
    EXPECT_NEAR(average, 7.25, 1e-9);  // (10 × 2,00 + 10 × 12,50) / 20
    EXPECT_EQ(scalar("SELECT buoi_deli_qty::float8 FROM Buy_Order_Iten WHERE buoi_pkey = 'OI1'"),
              "10");
    EXPECT_EQ(scalar("SELECT string_agg(btrim(topa_docu_numb) || '=' || topa_valu::float8, ','"
                     " ORDER BY topa_docu_numb) FROM Account_ToPay WHERE topa_fiin_fkey = $1",
                     {key}),
              titles);
  }

  std::string scalar(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }

 private:
  std::optional<voq::test::ClockPin> clock_;
};

}  // namespace purchasing::test
