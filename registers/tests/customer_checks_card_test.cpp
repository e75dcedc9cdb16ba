// The customer card's checks before saving, driven on the card: what it holds reaches the
// pending-authorisations dialog as one list in the order of the checks, and with nothing
// pending only a doubtful telephone is warned of.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "registers/customer/customer_check_store.h"
#include "registers/tests/customer_card_fixture.h"
#include "security/pending/PendingDialog.h"

namespace {

using customer_card_test::CustomerCardTest;

// Stands in for the pending dialog: keeps the rows and leaves without authorising.
class RecordingDialog : public PendingDialog {
 public:
  explicit RecordingDialog(std::vector<Pendencia>& rows, bool& blocked)
      : rows_(rows), blocked_(blocked) {}
  void block_authorisation() override { blocked_ = true; }
  void set_Seev_Pkey(const std::string&) override {}
  void add_item(const Pendencia& item) override { rows_.push_back(item); }
  void set_memo(const std::string&) override {}
  void set_NotCheckSkill(bool) override {}
  void show_modal() override {}
  bool Autorizado() const override { return false; }
  void set_Autorizado(bool) override {}
  std::string ValidateUserPkey() const override { return {}; }
  void set_ValidateUserPkey(const std::string&) override {}
  void unload() override {}

 private:
  std::vector<Pendencia>& rows_;
  bool& blocked_;
};

class CustomerChecksCardTest : public CustomerCardTest {
 protected:
  void SetUp() override {
    CustomerCardTest::SetUp();
    insert("Customer_Type",
           {{"cuty_pkey", db::Value("0000000001")}, {"cuty_desc", db::Value("Varejo")}});
    clear_seeded({"Cities"});
    conn().execute(
        "INSERT INTO Cities (city_ibge_code, city_desc, city_uf, city_uf_ibge_code)"
        " VALUES ('3550308', 'SÃO PAULO', 'SP', '35')");
    saved_ = security::set_pending_dialog_factory(
        [this] { return std::make_unique<RecordingDialog>(rows, blocked); });
  }
  void TearDown() override {
    security::set_pending_dialog_factory(std::move(saved_));
    CustomerCardTest::TearDown();
  }

  // A new legal entity of São Paulo that passes every check.
  std::unique_ptr<registers::frmCustomer> valid_card() {
    auto f = open();
    f->VoqNew();
    f->optPessoa_Juridica.SetValue(true);
    f->cboTipoCliente.SetListIndex(0);
    f->cboSituacao.SetListIndex(0);
    f->txtDescricao.SetText("Padaria Central Ltda");
    f->txtFantasia.SetText("Padaria Central");
    for (auto* country : {&f->txtPais, &f->txtCobranca_Pais, &f->txtEntrega_Pais})
      country->SetText("BRASIL");
    f->cboUF.SetText("SP - São Paulo");
    f->txtCidade.SetText("Sao Paulo");
    f->txtDocu_02.SetText("ISENTO");
    f->txtEmail.SetText("padaria@central.com.br");
    f->txtTelefone_1.SetText("(11) 3333-4444");
    return f;
  }

  std::vector<std::string> row_texts() const {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.Descricao);
    return out;
  }

  std::vector<Pendencia> rows;
  bool blocked = false;

 private:
  PendingDialogFactory saved_;
};

TEST_F(CustomerChecksCardTest, EveryProblemOfTheCardGoesToOneDialogInTheOrderOfTheChecks) {
  auto f = valid_card();
  f->txtDescricao.SetText(std::string(61, 'P'));
  f->txtEmail.SetText("padaria");
  f->txtDocu_02.SetText("PENDENTE");
  f->txtBairro.SetTag("|BAIRRO");  // a field the customer type makes mandatory, left empty
  f->tabCustomer.SetTab(3);
  EXPECT_FALSE(f->Validate_Customer());
  // The first refusal's field has the focus, on its page.
  EXPECT_EQ(f->ActiveControl(), &f->txtBairro);
  EXPECT_EQ(f->tabCustomer.Tab(), 0);
  EXPECT_TRUE(blocked);
  EXPECT_EQ(row_texts(),
            (std::vector<std::string>{
                "O campo Razão Social possui mais de 60 caracteres, o que excede o limite aceito "
                "pela Nota Fiscal Eletrônica, embora o sistema permita tamanhos maiores. Por "
                "favor, confirme essa posição.",
                "O campo BAIRRO é de preenchimento obrigatório",
                "A IE digitada é inválida para o estado de SP - São Paulo. Se houver isenção "
                "informe ISENTO.",
                "O endereço de e-mail informado [padaria] não parece válido.",
            }));
  EXPECT_EQ(rows[0].Especie, Especie_Autorizacao);
  EXPECT_EQ(rows[1].Especie, Especie_Nao_Permitido);
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(CustomerChecksCardTest, NothingPendingSavesAfterWarningOfADoubtfulTelephone) {
  auto f = valid_card();
  EXPECT_TRUE(f->Validate_Customer());
  EXPECT_TRUE(host.dialogs().empty());

  f->txtTelefone_1.SetText("3333-4444");
  host.answer(registers::kPhoneWarningText, ui::vbOK);
  EXPECT_TRUE(f->Validate_Customer());
  EXPECT_TRUE(rows.empty());
}

TEST_F(CustomerChecksCardTest, AMandatoryListOrChannelNeedsARealEntry) {
  auto f = valid_card();
  f->cboCanal.SetTag("|CANAL");
  f->cboCanal.SetListIndex(0);  // "<SEM CANAL DEFINIDO>"
  f->cboRegiao.SetTag("|REGIÃO");
  f->cboRegiao.SetListIndex(-1);
  EXPECT_FALSE(f->Validate_Customer());
  EXPECT_EQ(row_texts(),
            (std::vector<std::string>{"O campo CANAL é de preenchimento obrigatório",
                                      "O campo REGIÃO é de preenchimento obrigatório"}));
}

}  // namespace
