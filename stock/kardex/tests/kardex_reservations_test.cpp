// The kardex screen's reservations page: each reservation once with its document, the chosen
// warehouse or all, blank empty delivery dates, the physical balance sequenced over the list,
// and the document opened from a row.
#include <gtest/gtest.h>

#include "platform/ui/constants.h"
#include "platform/ui/report_row.h"
#include "stock/kardex/tests/kardex_fixture.h"

namespace stock::test {
namespace {

constexpr int kOk = ui::vbOK;

class KardexReservationsTest : public KardexTest {
 protected:
  void SetUp() override {
    KardexTest::SetUp();
    // Physical 10 in W1 (free -2, reserved 12) and 1 reserved in W2.
    conn().execute(
        "INSERT INTO Stock (stoc_pkey, stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty,"
        " stoc_lock_qty) VALUES ('S1', 'P1', 'W1', -2, 12), ('S2', 'P1', 'W2', 0, 1);"
        "INSERT INTO Customer (cust_pkey, cust_desc) VALUES ('C1', 'Cliente Um');"
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey) VALUES"
        " ('V1', '000101', 'C1'), ('V2', '000102', 'C1');"
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_deli_date) VALUES"
        " ('SI1', 'V1', '2026-04-10'), ('SI2', 'V2', NULL);"
        "INSERT INTO Production_Order (pror_pkey, pror_docu_numb, pror_prod_fkey) VALUES"
        " ('OP1', '5001', 'P1');"
        "INSERT INTO Production_Order_Dependency (podp_pkey, podp_pror_fkey, podp_vivi_fkey,"
        " podp_seli_fkey) VALUES ('D1', 'OP1', 'V1', 'SI1'), ('D2', 'OP1', 'V2', 'SI2');"
        "INSERT INTO Production_Order_Moviment_Itens (poit_pkey, poit_pror_fkey) VALUES"
        " ('PI1', 'OP1');"
        "INSERT INTO OS (oser_pkey, oser_docu_numb) VALUES ('OS1', '777');"
        "INSERT INTO OS_Itens (osit_pkey, osit_oser_fkey) VALUES ('OI1', 'OS1');"
        "INSERT INTO Stock_Lock (stol_pkey, stol_stoc_fkey, stol_qty, stol_regi_date,"
        " stol_seli_fkey, stol_poit_fkey, stol_osit_fkey) VALUES"
        " ('L1', 'S1', 4, '2026-03-01', 'SI2', NULL, NULL),"
        " ('L2', 'S1', 5, '2026-03-02', NULL, 'PI1', NULL),"
        " ('L3', 'S1', 3, '2026-03-03', NULL, NULL, 'OI1'),"
        " ('L4', 'S2', 1, '2026-03-04', NULL, NULL, NULL)");
  }
  frmKardex& reservations(const char* warehouse = "Principal") {
    frmKardex& f = open(warehouse);
    f.tabKardex.SetTab(1);
    return f;
  }
  static std::string rows(frmKardex& f, std::initializer_list<int> cells) {
    std::string out;
    for (int r = 0; r < f.rptEmpenho.Records().Count(); ++r)
      out += (out.empty() ? "" : "; ") + shown(f.rptEmpenho.Records().Record(r), cells);
    return out;
  }
};

TEST_F(KardexReservationsTest, EachReservationIsListedOnceWithItsDocument) {
  frmKardex& f = reservations();
  EXPECT_EQ(rows(f, {0, 2, 3, 4, 6, 7, 8, 10}),
            "Principal|4,0000|000102|Pedido de Venda|000102|Cliente Um||; "
            "Principal|5,0000|5001|Ordem de Produção|000101|Cliente Um|10/04/2026|NÃO; "
            "Principal|3,0000|777|Ordem de Serviço||||; "
            "Filial|1,0000|?? ERRO ??|?? ERRO ??||||");
  EXPECT_EQ(f.rptEmpenho.FooterRecords().Record(0).Item(2).display_text(), "13,0000");
  // Only the chosen warehouse; "<TODOS>" lists all whatever the option.
  f.optEmpenho_Selecionado.SetValue(true);
  EXPECT_EQ(f.rptEmpenho.Records().Count(), 3);
  f.cboAlmoxarifado.user_select(frmKardex::kAll);
  EXPECT_EQ(f.rptEmpenho.Records().Count(), 4);
}

TEST_F(KardexReservationsTest, ThePhysicalBalanceIsSequencedOverTheList) {
  frmKardex& f = reservations();
  f.optEmpenho_Selecionado.SetValue(true);
  host.answer("Colunas calculadas com sucesso!", kOk);
  f.Calcular_Colunas_Empenho({11});
  EXPECT_EQ(rows(f, {11}), "6,00; 1,00; -2,00");
  EXPECT_TRUE(f.rptEmpenho.Columns().Find(11)->Visible());
  // A reload puts the column back to 0; an empty list computes nothing and says so.
  f.cmdAtualizar_Emp.Click();
  EXPECT_EQ(f.rptEmpenho.Records().Record(0).Item(11).Value().to_double(), 0);
  conn().execute("DELETE FROM Stock_Lock");
  f.cmdAtualizar_Emp.Click();
  host.answer("Não há empenhos na lista para calcular.", kOk);
  f.Calcular_Colunas_Empenho({11});
  EXPECT_EQ(host.dialogs().size(), 2u);
}

TEST_F(KardexReservationsTest, DetailOpensTheSalesOrderOrSaysThereIsNone) {
  frmKardex& f = reservations();
  ASSERT_EQ(f.rptEmpenho.Records().Count(), 4);
  f.rptEmpenho.user_select(*f.rptEmpenho.row_of(f.rptEmpenho.Records().Record(2)));
  host.answer(
      "O movimento selecionado não possui detalhamento disponível ou não está atrelado a um "
      "documento formal.",
      kOk);
  f.cmdDetalhes_Emp.Click();
  EXPECT_EQ(host.dialogs().size(), 1u);
}

}  // namespace
}  // namespace stock::test
