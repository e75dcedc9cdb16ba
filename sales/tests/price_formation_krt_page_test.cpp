// The KRT price page of the product search: the price of the chosen list, branch, state and
// buyer status from the product's latest quotation, and its detail dialog.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/screens/order_entry/pricing/frmFormar_Preco_Venda_KRT_Novo.h"
#include "sales/screens/order_entry/pricing/uscKRT_Preco.h"
#include "sales/tests/customer_price_fixture.h"

namespace sales::test {
namespace {

using order_entry::cells::value;

// A form holding the page, as the product search does.
class PageHost : public ui::Form {
 public:
  PageHost() : ui::Form("frmPageHost") {}
  ui::TabControl tabs{this, "tabs", 1};
  uscKRT_Preco page{*this, tabs, 0};
};

class KrtPricePageTest : public CustomerPriceTest {
 protected:
  void SetUp() override {
    CustomerPriceTest::SetUp();
    // Cost 100 with a purchase IPI of 10; every default rate 0; SP to RJ leaves a DIFAL of 8.
    conn().execute_script(
        "UPDATE Site SET site_site = '001', site_stat = 'SP' WHERE site_code = '001';"
        "INSERT INTO Aliquota_Interestadual (alqit_uf_origem, alqit_uf_destino, alqit_ncm,"
        " alqit_aliquota) VALUES ('SP', 'SP', '', 18), ('RJ', 'RJ', '', 20), ('SP', 'RJ', '',"
        " 12);"
        "INSERT INTO Product_Quotation (proq_prod_fkey, proq_data_cotacao, proq_unit_pric,"
        " proq_ipi) VALUES ('P1', '2026-03-02 09:00', 100, 10);"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_stat, moty_orc_pv,"
        " moty_venda, moty_gera_nota) VALUES ('01VEND', 'VEND', 'VENDA', 0, 1, 1, 0),"
        " ('01NOTA', 'NOTA', 'NOTA', 0, 1, 0, 1), ('01OUTR', 'OUTR', 'OUTRA FILIAL', 0, 1, 1, 0);"
        "INSERT INTO Moviment_Type_Site (motys_moty_fkey, motys_site) VALUES ('01OUTR', '009');"
        "INSERT INTO VOQ_Groups (cgrp_pkey, cgrp_name) VALUES ('KRTG', 'Preços');"
        "DELETE FROM VOQ_Setting WHERE sett_pkey = 'KRT_GRUPO_ACESSO_TELA_PRECO';"
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('KRT_GRUPO_ACESSO_TELA_PRECO',"
        " 'KRTG');");
    conn().execute(
        "INSERT INTO VOQ_Users_Groups (cusg_cgrp_fkey, cusg_cuse_fkey) VALUES ('KRTG', $1)",
        {db::Value(Session().UserKey)});
  }
  void choose(ui::ComboBox& combo, const std::string& start) {
    for (int i = 0; i < combo.ListCount(); ++i)
      if (combo.List(i).rfind(start, 0) == 0) return combo.SetListIndex(i);
    FAIL() << start;
  }
};

TEST_F(KrtPricePageTest, PricesTheChosenListStateAndBuyer) {
  PageHost host_form;
  uscKRT_Preco& p = host_form.page;
  p.Inicializar();
  EXPECT_EQ(p.panProd_Price.Caption(), "R$ 0,00");  // no product yet
  EXPECT_EQ(p.cboUF.Text(), "SP - São Paulo");
  EXPECT_EQ(p.cboTipoMovimento.ListCount(), 1);  // the sale type of every branch only
  p.VoqLoadd("P1");
  EXPECT_EQ(p.panProduto.Caption(), "A100 - PARAFUSO");
  struct Case {
    const char *list, *state;
    bool contributor;
    const char* price;
  } cases[] = {
      {"1", "SP", true, "R$ 122,22"},   // 110 / 0.90
      {"1", "SP", false, "R$ 122,22"},  // no DIFAL within the state
      {"1", "RJ", true, "R$ 122,22"},
      {"1", "RJ", false, "R$ 132,85"},  // and once more by 1 − (20 − 12) %
      {"2", "SP", true, "R$ 129,41"},   // 110 / 0.85
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list) + c.state + (c.contributor ? "+" : "-"));
    choose(p.cboPreco, std::string(c.list) + " -");
    choose(p.cboUF, c.state);
    (c.contributor ? p.optContribuinte : p.RadioButton1).SetValue(true);
    EXPECT_EQ(p.panProd_Price.Caption(), c.price);
  }

  // The detail dialog: one row at quantity 1 priced alike, without its accept button.
  choose(p.cboPreco, "1 -");
  choose(p.cboUF, "RJ");
  p.RadioButton1.SetValue(true);
  host.on_modal<frmFormar_Preco_Venda_KRT_Novo>([](frmFormar_Preco_Venda_KRT_Novo& d) {
    EXPECT_FALSE(d.cmdOK.Visible());
    ASSERT_EQ(d.rptItens.Records().Count(), 1);
    const ui::ReportRecord& r = d.rptItens.Records().Record(0);
    EXPECT_EQ(value(r, krt_col::Qtde).to_double(), 1);
    EXPECT_NEAR(value(r, krt_col::UnitarioSemDIFAL).to_double(), 122.22, 0.005);
    EXPECT_NEAR(value(r, krt_col::UnitarioComDIFAL).to_double(), 132.85, 0.005);
    d.cmdFechar_Click();
  });
  p.cmdCalcular_Click();
}

TEST_F(KrtPricePageTest, InvoicingTypesWhenEveryTypeIsShown) {
  conn().execute("UPDATE VOQ_Setting SET sett_valu = '1' WHERE sett_pkey = 'SELLER_SHOW_ALL_MOTY'");
  PageHost host_form;
  host_form.page.Inicializar();
  ASSERT_EQ(host_form.page.cboTipoMovimento.ListCount(), 1);
  EXPECT_EQ(host_form.page.cboTipoMovimento.List(0), "NOTA - NOTA");
}

}  // namespace
}  // namespace sales::test
