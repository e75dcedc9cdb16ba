// The people of the sale: a found seller fills a rate left at 0 and keeps a typed one, and its
// reset clears the rate; only active suppliers are professionals; a professional's percentage
// and value follow each other over the document total only while the user types in them; the
// beneficiary shows her points.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/constants.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

class ParticipantsTest : public OrderEntryTest {
 protected:
  void SetUp() override {
    OrderEntryTest::SetUp();
    conn().execute_script(
        "UPDATE Seller SET sell_rate = 3.5 WHERE sell_pkey = '01001001';"
        "INSERT INTO Seller (sell_pkey, sell_alia, sell_rate) VALUES ('01001003', 'VENDEDOR TRES',"
        " 4);"
        "INSERT INTO Distributor (dist_pkey, dist_alia, dist_status) VALUES"
        " ('01000010', ' ARQUITETA ', '2'), ('01000011', 'INATIVO', '10');"
        "INSERT INTO Pontuacao_Beneficiarios (pobe_pkey, pobe_nome, pobe_cpf) VALUES"
        " ('B1', 'MARIA', '111'), ('B2', 'JOANA', '222');"
        "INSERT INTO Pontuacao_Extrato (poex_pobe_fkey, poex_data, poex_pontuacao) VALUES"
        " ('B1', '2024-01-01', 1234.4), ('B1', '2024-02-01', 1000);");
    f = open_form(2);
    f->VoqNew();
    f->Show();
    f->tabPedido_Orcamento.SetTab(4);
  }
  void look_up(ui::CodeDescription& field, const std::string& code) {
    field.SetCode(code);
    field.RaiseLookup(ui::kLookupCode);
  }
  std::unique_ptr<frmPedVenda> f;
};

TEST_F(ParticipantsTest, FoundSellerFillsOnlyARateLeftAtZero) {
  struct Case {
    int seller;
    const char* rate_before;
    const char* rate_after;
  };
  for (const Case& c : {Case{1, "0", "3,50"}, Case{1, "2,5", "2,5"}, Case{3, "0", "4,00"}}) {
    ui::CodeDescription& field = c.seller == 1 ? f->perSeller_1 : f->perSeller_3;
    ui::TextBox& rate = c.seller == 1 ? f->txtComissao_V1_Perc : f->txtComissao_V3_Perc;
    rate.SetText(c.rate_before);
    look_up(field, c.seller == 1 ? "001" : "003");
    EXPECT_EQ(rate.Text(), c.rate_after) << c.seller << " " << c.rate_before;
  }
  EXPECT_EQ(f->panVendedor_1.Caption(), "VENDEDOR UM");
  // The reset clears the rate (and seller 1's name): the next look-up takes the register's.
  f->perSeller_1.Reset();
  EXPECT_EQ(f->txtComissao_V1_Perc.Text(), "0");
  EXPECT_EQ(f->panVendedor_1.Caption(), "");
  look_up(f->perSeller_1, "001");
  EXPECT_EQ(f->txtComissao_V1_Perc.Text(), "3,50");
  // Unknown seller: nothing found, the name emptied, the rate kept.
  look_up(f->perSeller_1, "999");
  EXPECT_FALSE(f->perSeller_1.Found());
  EXPECT_EQ(f->panVendedor_1.Caption(), "");
  EXPECT_EQ(f->txtComissao_V1_Perc.Text(), "3,50");
}

TEST_F(ParticipantsTest, OnlyActiveSuppliersAreProfessionals) {
  look_up(f->perProfissional, "000011");
  EXPECT_FALSE(f->perProfissional.Found());
  look_up(f->perProfissional, "000010");
  EXPECT_TRUE(f->perProfissional.Found());
  EXPECT_EQ(f->perProfissional.Description(), "ARQUITETA");
}

TEST_F(ParticipantsTest, PercentageAndValueFollowEachOtherWhileTyped) {
  struct Case {
    const char* total;
    bool percent_typed;
    const char* typed;
    const char* other;
  };
  for (const Case& c :
       {Case{"1.000,00", true, "10", "100,00"}, Case{"1.000,00", false, "250", "25,00"},
        Case{"0,00", false, "300", "0,00"}}) {
    f->panTotal_Pedido.SetCaption(c.total);
    ui::TextBox& typed = c.percent_typed ? f->txtProfissional_Comissao : f->txtProfissional_Valor;
    ui::TextBox& other = c.percent_typed ? f->txtProfissional_Valor : f->txtProfissional_Comissao;
    other.SetText("7");
    typed.SetFocus();
    typed.SetText(c.typed);
    EXPECT_EQ(other.Text(), c.other) << c.typed;
  }
  // Set by the program while another field is active: nothing follows.
  f->txtMemo_Interno.SetFocus();
  f->txtProfissional_Comissao.SetText("50");
  EXPECT_EQ(f->txtProfissional_Valor.Text(), "300");
}

TEST_F(ParticipantsTest, EnterAddsTheProfessionalAndRemoveTakesTheSelectedOut) {
  conn().execute(
      "INSERT INTO Installmenting (tall_pkey, tall_code, tall_desc) VALUES ('01007', '007',"
      " 'A VISTA')");
  for (const char* code : {"000010", "000010"}) {
    look_up(f->perProfissional, code);
    look_up(f->perPartic_CondPagto, "007");
    f->txtProfissional_Comissao.SetFocus();
    f->user_key(ui::vbKeyReturn);
  }
  ASSERT_EQ(f->rptProfissionais.Records().Count(), 2);
  f->rptProfissionais.SelectedRows().DeleteAll();
  f->cmdRemove_Profissional_Click();  // nothing selected: nothing removed
  EXPECT_EQ(f->rptProfissionais.Records().Count(), 2);
  f->rptProfissionais.user_select(f->rptProfissionais.Rows().Row(0));
  f->cmdRemove_Profissional_Click();
  EXPECT_EQ(f->rptProfissionais.Records().Count(), 1);
}

TEST_F(ParticipantsTest, BeneficiaryShowsHerPoints) {
  struct Case {
    const char* code;
    const char* balance;
  };
  for (const Case& c : {Case{"B1", "2.234"}, Case{"B2", "0"}, Case{"B9", "0"}}) {
    f->panSaldoTotal.SetCaption("x");
    look_up(f->perBeneficiario, c.code);
    EXPECT_EQ(f->panSaldoTotal.Caption(), c.balance) << c.code;
  }
  look_up(f->perBeneficiario, "B1");
  f->perBeneficiario.Reset();
  EXPECT_EQ(f->panSaldoTotal.Caption(), "0");
}

}  // namespace
}  // namespace sales::test
