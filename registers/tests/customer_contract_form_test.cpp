// A customer's service contract: saving and loading its terms and product lines, the refused
// product lines, the rewrite of the lines in one transaction, the edit right, and the customer
// card's companion hook.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "registers/customer/customer_contract_store.h"
#include "registers/customer/customer_form_store.h"
#include "registers/screens/customer/customer_quick_commands.h"
#include "registers/screens/customer/frmCustomer_Service_Contract.h"
#include "registers/tests/customer_card_fixture.h"

namespace {

using customer_card_test::CustomerCardTest;
using registers::frmCustomer_Service_Contract;

constexpr const char* kCustomer = "01000042";

class ContractFormTest : public CustomerCardTest {
 protected:
  void SetUp() override {
    CustomerCardTest::SetUp();
    add_customer("000042", "JOSE");
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES"
        " ('P1', '100', 'HORA TECNICA'), ('P2', '200', 'VISITA')");
    conn().execute("INSERT INTO Turnos (turn_pkey, turn_desc) VALUES ('T1', 'COMERCIAL')");
  }
  std::unique_ptr<frmCustomer_Service_Contract> open_new() {
    auto f = std::make_unique<frmCustomer_Service_Contract>();
    f->Cust_Pkey(kCustomer);
    f->Show();
    return f;
  }
  void choose_product(frmCustomer_Service_Contract& f, const std::string& code) {
    f.perProduto.SetCode(code);
    f.perProduto.RaiseLookup(ui::kLookupCode);
  }
  void add_line(frmCustomer_Service_Contract& f, const std::string& code, double qty,
                double price) {
    choose_product(f, code);
    f.txtQtde.SetValue(qty);
    f.txtUnitario.SetValue(price);
    f.cmdContrato_Adicionar_Click();
  }
  void save(frmCustomer_Service_Contract& f) {
    host.answer("Confirma a inclusão do contrato atual?", ui::vbYes);
    f.cmdSave_Click();
  }
};

TEST_F(ContractFormTest, ANewContractIsStoredWithItsLinesAndLoadsBack) {
  auto f = open_new();
  f->txtDescricao.SetText(" SUPORTE ");
  f->txtCusto_Hora_Excedente.SetValue(123.45);
  add_line(*f, "100", 2, 80.5);
  add_line(*f, "100", 1, 80.5);  // the same product twice keeps both lines
  save(*f);
  ASSERT_TRUE(f->Sucess());
  EXPECT_EQ(scalar("SELECT cuct_descricao || '|' || (cuct_vigencia_fim IS NULL) || '|' ||"
                   " (cuct_turn_fkey IS NULL) || '|' || cuct_custo_hora_adicional FROM"
                   " Customer_Contract WHERE cuct_cust_fkey = $1",
                   {db::Value(kCustomer)}),
            "SUPORTE|true|true|123.4500");
  EXPECT_EQ(scalar("SELECT string_agg(cctp_prod_fkey || ':' || cctp_qtde || ':' || cctp_unitario,"
                   " ',' ORDER BY cctp_qtde) FROM Customer_Contract_Product"),
            "P1:1.0000:80.5000,P1:2.0000:80.5000");

  frmCustomer_Service_Contract again;
  again.VoqLoad(f->ContractKey());
  EXPECT_EQ(again.txtDescricao.Text(), "SUPORTE");
  EXPECT_FALSE(again.dtpVigencia_Termino.Value().has_value());
  EXPECT_EQ(again.cboTurno.ListIndex(), 0);
  EXPECT_EQ(again.rptProdutos.Records().Count(), 2);
}

TEST_F(ContractFormTest, ALineNeedsAProductAndAmountsAboveZero) {
  auto f = open_new();
  struct Case {
    const char* code;
    double qty;
    double price;
  };
  const Case refused[] = {{"100", 0, 10}, {"100", 0.004, 10}, {"100", 1, -1}, {"999", 1, 1}};
  for (const Case& c : refused) {
    host.answer(
        "Preenche acorretamente os campos de produto ou serviço, quantidade e preço "
        "unitário.",
        1);
    add_line(*f, c.code, c.qty, c.price);
  }
  EXPECT_EQ(host.dialog_texts().size(), 4u);
  EXPECT_EQ(f->rptProdutos.Records().Count(), 0);
  choose_product(*f, "200");
  EXPECT_EQ(f->perProduto.Description(), "VISITA");
  EXPECT_EQ(f->txtQtde.Value(), 0);  // a new product empties the amounts
}

TEST_F(ContractFormTest, SavingAStoredContractRewritesItsLinesAsListed) {
  auto f = open_new();
  f->txtDescricao.SetText("SUPORTE");
  add_line(*f, "100", 1, 10);
  save(*f);
  frmCustomer_Service_Contract again;
  again.VoqLoad(f->ContractKey());
  again.Show();
  again.rptProdutos.user_select(again.rptProdutos.Rows().Row(0));
  again.cmdContrato_Remover_Click();
  save(again);
  EXPECT_TRUE(again.Sucess());
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer_Contract_Product"), "0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer_Contract"), "1");
}

TEST_F(ContractFormTest, AFailingLineLeavesNothingOfTheContract) {
  registers::ServiceContract c;
  c.customer_key = kCustomer;
  c.description = "SUPORTE";
  c.products = {{"P1", "HORA TECNICA", vb::Currency::from_double(1), vb::Currency()}};
  EXPECT_ANY_THROW(registers::save_service_contract(c));
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer_Contract"), "0");
}

TEST_F(ContractFormTest, SavingNeedsTheEditRightOnTheCustomerCard) {
  conn().execute(
      "UPDATE VOQ_Rights SET voqr_tag = 'HIP' WHERE voqr_form_name_cadastro = 'frmCustomer'");
  auto f = open_new();
  f->txtDescricao.SetText("SUPORTE");
  host.answer("Confirma a inclusão do contrato atual?", ui::vbYes);
  host.answer(ui::vbOK);
  f->cmdSave_Click();
  EXPECT_FALSE(f->Sucess());
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer_Contract"), "0");
}

TEST_F(ContractFormTest, TheCardsHookAnswersWhetherTheContractWasSaved) {
  registers::install_customer_quick_companions();
  const auto* hook = registers::customer_companion(registers::CustomerCompanion::ServiceContract);
  ASSERT_NE(hook, nullptr);
  host.on_modal("frmCustomer_Service_Contract", [this](ui::Form& form) {
    auto& f = static_cast<frmCustomer_Service_Contract&>(form);
    f.txtDescricao.SetText("NOVO");
    save(f);
  });
  EXPECT_TRUE((*hook)({registers::CustomerCompanion::ServiceContract, kCustomer, "", false}));
  EXPECT_EQ(scalar("SELECT cuct_cust_fkey FROM Customer_Contract"), kCustomer);
}

}  // namespace
