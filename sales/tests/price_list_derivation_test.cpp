// The derivation of the branch lists from list 5, through its form: prices 1 to 4 from price 5,
// each branch's list 5 with the IPI and ICMS-ST of a sale from branch 002, lists 4 to 1 by the
// markups, all in one transaction under the lists' old numbers.
#include <gtest/gtest.h>

#include <string>

#include "sales/screens/price_lists/frmDravo_Lista_Preco.h"
#include "sales/tests/customer_price_fixture.h"

namespace sales::test {
namespace {

constexpr const char* kQuestion = "Confirma geração das listas de preço?";
constexpr const char* kDone = "Listas geradas com sucesso.";

class PriceListDerivationTest : public CustomerPriceTest {
 protected:
  void SetUp() override {
    CustomerPriceTest::SetUp();
    grant_form_rights({.menu = "MNU_DRAVO_LISTA_PRECO", .form = "frmDravo_Lista_Preco"});
    // P1 under substitution (margin 40 at 18 %) with IPI 10; P2 without; P3 inactive.
    conn().execute_script(
        "INSERT INTO Site (site_pkey, site_site, site_code, site_alia, site_stat) VALUES"
        " ('01002', '002', '002', 'DOIS', 'SP'), ('01007', '007', '007', 'SETE', 'SP');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_venda, moty_stat,"
        " moty_calc_icms, moty_calc_ipi, moty_calc_subst_trib) VALUES"
        " ('01VEND', 'VEND', 'VENDA', 1, 0, 1, 1, 1), ('01XXXX', 'XXXX', 'ANTIGA', 1, 1, 1, 1, 1);"
        "UPDATE Product SET prod_sell_pric5 = 100, prod_buy__pric = 50, prod_defa_tax1 = 18,"
        " prod_defa_tax1_base = 100 WHERE prod_pkey IN ('P1', 'P2', 'P3');"
        "UPDATE Product SET prod_defa_tax2 = 10, prod_perc_iva = 40 WHERE prod_pkey = 'P1';"
        "UPDATE Product SET prod_type = '4' WHERE prod_pkey = 'P3';");
  }
  // Runs the form with markups -10, 10, 20, 30 and 100 % over the cost, answering `answers`.
  void run(std::initializer_list<std::pair<const char*, int>> answers) {
    frmDravo_Lista_Preco f;
    f.Show();
    EXPECT_FALSE(f.cboLista_Preco.Enabled());
    EXPECT_EQ(f.cboTipoMovimento.ListCount(), 1);  // active sale types only
    f.txtPerc_1.SetValue(-10);
    f.txtPerc_2.SetValue(10);
    f.txtPerc_3.SetValue(20);
    f.txtPerc_4.SetValue(30);
    f.txtCusto_Perc.SetValue(100);
    for (const auto& [text, answer] : answers) {
      if (*text)
        host.answer(text, answer);
      else
        host.answer(answer);
    }
    f.cmdPreco_Click();
    EXPECT_TRUE(f.cmdPreco.Enabled());
  }
  std::string query(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? "-" : rs.Fields(0).Value().text_or_empty();
  }
  std::string item(int replaced, const std::string& product) {
    return query(
        "SELECT plpit_preco::numeric(19,2)::text FROM Produto_Lista_Preco_Item i"
        " JOIN Produto_Lista_Preco l ON l.prolp_id = i.plpit_prolp_id WHERE l.prolp_filial ="
        " '007' AND l.prolp_joke_01 = '" +
        std::to_string(replaced) + "' AND i.plpit_prod_fkey = '" + product + "'");
  }
  std::string lists() {
    return query(
        "SELECT string_agg(prolp_id || ':' || COALESCE(prolp_filial, '') || ':' ||"
        " COALESCE(prolp_joke_01, ''), ' ' ORDER BY prolp_id) FROM Produto_Lista_Preco");
  }
};

TEST_F(PriceListDerivationTest, DerivesPricesAndBranchListsUnderTheirOldNumbers) {
  run({{kQuestion, ui::vbYes}, {kDone, ui::vbOK}});

  // Prices 1 to 4 from price 5, inactive products too.
  EXPECT_EQ(query("SELECT concat_ws(' ', prod_sell_price::numeric(19,2), prod_sell_pric2::"
                  "numeric(19,2), prod_sell_pric3::numeric(19,2), prod_sell_pric4::numeric(19,2))"
                  " FROM Product WHERE prod_pkey = 'P3'"),
            "90.00 110.00 120.00 130.00");
  // Each branch has the five lists; 007's are named for its state.
  EXPECT_EQ(query("SELECT count(*) FROM Produto_Lista_Preco"), "20");
  EXPECT_EQ(query("SELECT prolp_nome FROM Produto_Lista_Preco WHERE prolp_filial = '007' AND"
                  " prolp_joke_01 = '5'"),
            "007 SP | #Lista Fixa 05");

  // List 5: price 5 plus the IPI and ICMS-ST on the cost raised by 100 %; the note tells them.
  const std::string note = query(
      "SELECT plpit_observacoes FROM Produto_Lista_Preco_Item i JOIN Produto_Lista_Preco l ON"
      " l.prolp_id = i.plpit_prolp_id WHERE l.prolp_filial = '007' AND l.prolp_joke_01 = '5'"
      " AND i.plpit_prod_fkey = 'P1'");
  // On 100: IPI 10; ST (100 + 10) × 1.4 × 18 % − 18 = 9.72.
  EXPECT_EQ(note, "Lista 5: R$ 100,00 | IPI: R$ 10,00 | ICMS-ST: R$ 9,72");
  EXPECT_EQ(item(5, "P1"), "119.72");
  // Without substitution the price carries no ST, and says so.
  EXPECT_EQ(item(5, "P2"), "100.00");
  EXPECT_EQ(item(5, "P3"), "-");  // inactive: no item
  // Lists 4 to 1 by the markups, not rounded to cents.
  EXPECT_EQ(item(4, "P1"), "155.64");  // 119.72 × 1.3
  EXPECT_EQ(item(1, "P1"), "107.75");  // 119.72 × 0.9 = 107.748

  // A second run keeps every number and a list of another kind.
  const std::string numbers = lists();
  conn().execute("INSERT INTO Produto_Lista_Preco (prolp_id, prolp_nome) VALUES (60, 'PROMO')");
  run({{kQuestion, ui::vbYes}, {kDone, ui::vbOK}});
  EXPECT_EQ(lists(), numbers + " 60::");
}

TEST_F(PriceListDerivationTest, NothingChangesWithoutTheAnswerOrTheRight) {
  run({{kQuestion, ui::vbNo}});
  conn().execute(
      "UPDATE VOQ_Rights SET voqr_tag = 'H' WHERE voqr_form_name_cadastro ="
      " 'frmDravo_Lista_Preco'");
  run({{"", ui::vbOK}});  // access denied
  EXPECT_EQ(lists(), "");
  EXPECT_EQ(query("SELECT prod_sell_price::numeric(19,2)::text FROM Product WHERE prod_pkey ="
                  " 'P1'"),
            "0.00");
}

}  // namespace
}  // namespace sales::test
