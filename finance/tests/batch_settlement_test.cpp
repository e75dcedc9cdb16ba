// The batch settlement dialog through the headless Host: the amount spread by due date, then
// net; the checks; the bank movements asked first and posted with the title movements in one
// transaction, all or nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/engine/bank_movement_parameters.h"
#include "finance/screens/dialogs/frmFinanceMoviment_Batch.h"
#include "finance/tests/finance_test_fixture.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace finance::test {
namespace {

constexpr const char* kConfirm = "Confirma lançamento múltiplo ?";

class BatchSettlementTest : public FinanceTest {
 public:
  void SetUp() override {
    FinanceTest::SetUp();
    // Due on the 5th (100), the 10th (100) and the 10th (30).
    for (const auto& [value, day] : {std::pair{"100", 5}, {"100", 10}, {"30", 10}}) {
      const std::string key = title(2, value);
      conn().execute(
          "UPDATE Account_ToReceive SET tore_due__date = $2, tore_docu_numb = $3 WHERE"
          " tore_pkey = $1",
          {db::Value(key), db::Value(vb::DateTime::from_parts(2026, 3, day)),
           db::Value("D" + std::to_string(keys_.size() + 1))});
      keys_.push_back(key);
    }
  }
  void TearDown() override {
    batch_bank_source() = nullptr;
    FinanceTest::TearDown();
  }
  void open(std::function<void(frmFinanceMoviment_Batch&)> user) {
    host.on_modal<frmFinanceMoviment_Batch>([user](frmFinanceMoviment_Batch& d) {
      user(d);
      if (d.Visible()) d.cmdCancelar.user_click();
    });
    frmFinanceMoviment_Batch& d = Forms().renew<frmFinanceMoviment_Batch>();
    d.Natureza(2);
    for (const std::string& k : keys_)
      d.AddAccount(k, money(k == keys_[2] ? "30" : "100"), money("100"), "");
    d.ShowModal();
    Forms().unload<frmFinanceMoviment_Batch>();
  }
  static void choose(frmFinanceMoviment_Batch& d, const char* code) {
    for (int i = 0; i < d.cboMoty.ListCount(); ++i)
      if (d.cboMoty.List(i).rfind(code, 0) == 0) d.cboMoty.user_select(i);
  }
  std::string nets() {
    return text(
        "SELECT string_agg(tore_valu_liqu::numeric(9,2)::text, ',' ORDER BY tore_pkey)"
        " FROM Account_ToReceive");
  }
  ui_test::TestHost host;
  std::vector<std::string> keys_;
};

TEST_F(BatchSettlementTest, TheAmountIsSpreadByDueDateThenNet) {
  host.answer(kConfirm, ui::vbYes);
  host.answer("Baixas realizadas com sucesso!", ui::vbOK);
  open([&](frmFinanceMoviment_Batch& d) {
    EXPECT_EQ(d.Caption(), "Baixa de Títulos em Lote - A Receber");
    EXPECT_DOUBLE_EQ(d.txtValor_Baixar.Value(), 230);
    d.txtValor_Baixar.user_enter(150);
    d.RefreshTitleList();
    EXPECT_EQ(d.panTotal_Pagar.Caption(), "150,00");
    EXPECT_EQ(d.panTotal_Futuro.Caption(), "80,00");
    EXPECT_EQ(d.lvwTitulos.Item(2).SubItems(4), "30,00");
    choose(d, "0002");
    d.cmdLancar.user_click();
  });
  EXPECT_EQ(nets(), "0.00,80.00,0.00");
  EXPECT_EQ(count("SELECT count(DISTINCT remo_lote) FROM Account_ToReceive_Moviment WHERE"
                  " remo_lote IS NOT NULL"),
            1);
}

TEST_F(BatchSettlementTest, RefusalsPostNothing) {
  struct Case {
    double amount;
    const char* code;
    const char* message;
  };
  const Case cases[] = {
      {0, "0002", "O valor da baixa deve ser superior a zero."},
      {300, "0002",
       "O valor da baixa não pode ser superior à soma do valor líquido dos títulos do lote (R$ "
       "230,00)."},
      {100, "", "É necessário informar o Código de Quitação para realização da baixa!"},
  };
  for (const Case& c : cases) {
    host.answer(c.message, ui::vbOK);
    open([&](frmFinanceMoviment_Batch& d) {
      d.txtValor_Baixar.SetValue(c.amount);
      if (*c.code) choose(d, c.code);
      d.cmdLancar.user_click();
    });
  }
  EXPECT_EQ(nets(), "100.00,100.00,30.00");
}

TEST_F(BatchSettlementTest, BankMovementsAreAskedFirstAndPostedWithTheTitlesOrNotAtAll) {
  conn().execute(
      "UPDATE Moviment_Finance_Type SET mofi_gera_banco = true WHERE mofi_pkey ="
      " '010002'");
  bool answer = false;
  batch_bank_source() = [&](const BatchBankRequest& r) -> std::optional<BatchBankAnswer> {
    EXPECT_EQ(Session().Connection().transaction_depth(), 0);
    if (!answer) return std::nullopt;
    BatchBankAnswer a;
    for (const BatchBankLine& l : r.lines) {
      BankMovementParameters p;
      p.Bacc_Fkey = kBank;
      p.DataMovimento = vb::DateTime::from_parts(2026, 3, 15);
      p.Valor = l.amount;
      p.Natureza = r.direction;
      a.movements.push_back(p);
    }
    return a;
  };
  host.answer(kConfirm, ui::vbYes);
  host.answer(
      "As movimentações bancárias pertinentes às baixas múltiplas não puderam ser geradas! O "
      "processo foi desfeito e cancelado.",
      ui::vbOK);
  open([&](frmFinanceMoviment_Batch& d) {
    choose(d, "0002");
    d.cmdLancar.user_click();
  });
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), 0);

  // A title that refuses its movement undoes the whole batch.
  answer = true;
  conn().execute(
      "CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF NEW.remo_valu = 30"
      " THEN RAISE EXCEPTION 'recusado'; END IF; RETURN NEW; END $$;"
      "CREATE TRIGGER refuse BEFORE INSERT ON Account_ToReceive_Moviment FOR EACH ROW EXECUTE"
      " FUNCTION refuse()");
  host.answer(kConfirm, ui::vbYes);
  host.answer(ui::vbOK);
  open([&](frmFinanceMoviment_Batch& d) {
    choose(d, "0002");
    d.cmdLancar.user_click();
  });
  EXPECT_THAT(host.dialogs().back().text,
              ::testing::StartsWith("Ocorreu uma falha durante tentativa de gerar os movimentos"));
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), 0);
  EXPECT_EQ(nets(), "100.00,100.00,30.00");

  conn().execute("DROP TRIGGER refuse ON Account_ToReceive_Moviment");
  host.answer(kConfirm, ui::vbYes);
  host.answer("Baixas realizadas com sucesso!", ui::vbOK);
  open([&](frmFinanceMoviment_Batch& d) {
    choose(d, "0002");
    d.cmdLancar.user_click();
  });
  EXPECT_EQ(nets(), "0.00,0.00,0.00");
  EXPECT_EQ(engine().GetSaldo(kBank, 3), money("230"));
}

}  // namespace
}  // namespace finance::test
