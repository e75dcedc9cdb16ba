// The cost-centre apportionment dialog: percentage and value following each other, the checks
// of adding a share, confirming only at exactly 100 %, profiles saved whole, and the shared
// share-line editors it stands behind.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "finance/screens/titles/dialogs/frmAccount_ToPay_Account.h"
#include "finance/tests/title_dialogs_fixture.h"
#include "platform/db/connection.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"

namespace finance::test {
namespace {

class ApportionmentTest : public TitleDialogsTest {
 public:
  frmAccount_ToPay_Account& open(double amount,
                                 std::vector<std::pair<const char*, const char*>> rows = {}) {
    frmAccount_ToPay_Account& d = Forms().renew<frmAccount_ToPay_Account>();
    d.Load();
    for (const auto& [key, pct] : rows) d.add_row(std::string("CC ") + key, pct, key);
    d.SetValorRatear(amount);
    d.Show();
    return d;
  }
  static void choose(frmAccount_ToPay_Account& d, const char* key) {
    d.panCentroCusto.SetCaption(std::string("CC ") + key);
    d.panCentroCusto.SetTag(key);
  }
  static std::string rows(frmAccount_ToPay_Account& d) {
    std::string out;
    for (int i = 1; i <= d.lvwAccount.ItemCount(); ++i)
      out += d.lvwAccount.Item(i).SubItems(2) + "=" + d.lvwAccount.Item(i).SubItems(1) + ";";
    return out;
  }
};

TEST_F(ApportionmentTest, PercentageAndValueFollowEachOtherOnlyWithAnAmount) {
  struct Case {
    double amount;
    bool type_percentage;
    double typed;
    double expected_other;
  };
  const Case cases[] = {
      {1000, true, 33.33, 333.30}, {1000, false, 250, 25.00},
      {333, true, 33.33, 110.98},  {0, true, 40, 0},
      {0, false, 300, 0},
  };
  for (const Case& c : cases) {
    frmAccount_ToPay_Account& d = open(c.amount);
    if (c.amount == 0) {
      d.txtValor.SetValue(0);
      d.txtParticipacao.SetValue(0);
    }
    if (c.type_percentage) {
      d.txtParticipacao.user_enter(c.typed);
      EXPECT_DOUBLE_EQ(d.txtValor.Value(), c.expected_other) << c.typed;
    } else {
      d.txtValor.user_enter(c.typed);
      EXPECT_DOUBLE_EQ(d.txtParticipacao.Value(), c.expected_other) << c.typed;
    }
  }
}

TEST_F(ApportionmentTest, AnEmptyListOffersTheWholeAmountToOneCostCentre) {
  frmAccount_ToPay_Account& d = open(1000);
  EXPECT_DOUBLE_EQ(d.txtValor.Value(), 1000);
  EXPECT_DOUBLE_EQ(d.txtParticipacao.Value(), 100);
  EXPECT_EQ(d.panTotal.Caption(), "0,00%");
  choose(d, "0100A");
  d.cmdAdicionar.user_click();
  EXPECT_EQ(rows(d), "0100A=100,00;");
  EXPECT_EQ(d.panTotal.Caption(), "100%");
  EXPECT_TRUE(d.panCentroCusto.Caption().empty());
  d.cmdSalvar.user_click();
  EXPECT_TRUE(d.Sucess());
  EXPECT_FALSE(d.Visible());
}

TEST_F(ApportionmentTest, AddingRefusesWhatWouldBreakTheApportionment) {
  frmAccount_ToPay_Account& d = open(1000, {{"0100A", "60,00"}});
  struct Case {
    const char* key;
    double pct;
    const char* message;
  };
  const Case refused[] = {
      {"", 40, "Selecione o centro de custo corretamente."},
      {"0100B", 0, "O percentual de participação precisa estar entre 0% e 100%."},
      {"0100B", 100.01, "O percentual de participação precisa estar entre 0% e 100%."},
      {"0100B", 50, "O total distribuído não pode exceder 100%."},
      // The listed share of the same centre still counts until it is removed.
      {"0100A", 50, "O total distribuído não pode exceder 100%."},
  };
  for (const Case& c : refused) {
    if (*c.key) choose(d, c.key);
    d.txtParticipacao.SetValue(c.pct);
    host.answer(c.message, ui::vbOK);
    d.cmdAdicionar.user_click();
    EXPECT_EQ(rows(d), "0100A=60,00;") << c.message;
  }
  choose(d, "0100B");
  d.txtParticipacao.SetValue(40);
  d.cmdAdicionar.user_click();
  EXPECT_EQ(rows(d), "0100A=60,00;0100B=40,00;");
  EXPECT_DOUBLE_EQ(d.txtParticipacao.Value(), 0);
  EXPECT_DOUBLE_EQ(d.txtValor.Value(), 0);
}

TEST_F(ApportionmentTest, TheSameCostCentreReplacesItsShareOnlyWhenTheUserSaysSo) {
  frmAccount_ToPay_Account& d = open(1000, {{"0100A", "60,00"}});
  for (int answer : {ui::vbNo, ui::vbYes}) {
    choose(d, "0100A");
    d.txtParticipacao.SetValue(40);
    host.answer("O centro de custo especificado já foi relacionado. Deseja substituir?", answer);
    d.cmdAdicionar.user_click();
  }
  EXPECT_EQ(rows(d), "0100A=40,00;");
  EXPECT_EQ(d.panTotal.Caption(), "40%");
  EXPECT_DOUBLE_EQ(d.txtParticipacao.Value(), 60);
}

TEST_F(ApportionmentTest, ConfirmingNeedsATotalOfExactlyOneHundred) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> rows;
    const char* message;  // null: confirmed
  };
  const Case cases[] = {
      {{}, "Nenhuma distribuição foi definida."},
      {{{"0100A", "33,33"}, {"0100B", "33,33"}, {"0100C", "33,33"}},
       "O total distribuído precisa ser de 100%"},
      {{{"0100A", "100,01"}}, "O total distribuído precisa ser de 100%"},
      {{{"0100A", "33,33"}, {"0100B", "33,33"}, {"0100C", "33,34"}}, nullptr},
  };
  for (const Case& c : cases) {
    frmAccount_ToPay_Account& d = open(0, c.rows);
    if (c.message) host.answer(c.message, ui::vbOK);
    d.cmdSalvar.user_click();
    EXPECT_EQ(d.Sucess(), c.message == nullptr) << c.rows.size();
  }
}

TEST_F(ApportionmentTest, AProfileIsSavedWholeWithIdsOfItsOwn) {
  conn().execute_script(
      "INSERT INTO QIX_Centro_Custo_Perfil (cctpl_id, cctpl_nome, cctpl_memo) VALUES (7, 'OLD', "
      "'');"
      "INSERT INTO QIX_Centro_Custo_Perfil_Item VALUES (12, 7, '0100A', 100)");
  frmAccount_ToPay_Account& d = open(0, {{"0100A", "62,50"}, {"0100B", "37,50"}});
  host.answer("Deseja incluir a distribuição atual na relação de Perfis salvos?", ui::vbYes);
  host.answer_input(std::string("   "));
  host.answer("Nome inválido. Operação cancelada.", ui::vbOK);
  d.cmdSalvar_Perfil.user_click();
  host.answer(ui::vbYes);
  host.answer_input(std::string("Metade e Meia"));
  host.answer("Perfil salvo com sucesso.", ui::vbOK);
  d.cmdSalvar_Perfil.user_click();
  EXPECT_EQ(text("SELECT cctpl_id || ':' || cctpl_nome FROM QIX_Centro_Custo_Perfil"
                 " WHERE cctpl_id <> 7"),
            "8:Metade e Meia");
  EXPECT_EQ(text("SELECT string_agg(cctpi_id || '/' || cctpi_acco_fkey || '/' ||"
                 " cctpi_percentual::numeric(9,2), ',' ORDER BY cctpi_id)"
                 " FROM QIX_Centro_Custo_Perfil_Item WHERE cctpi_cctpl_id = 8"),
            "13/0100A/62.50,14/0100B/37.50");
}

TEST_F(ApportionmentTest, AProfileIdPastTheSixteenBitRangeIsRefusedWithNothingSaved) {
  conn().execute_script(
      "INSERT INTO QIX_Centro_Custo_Perfil (cctpl_id, cctpl_nome, cctpl_memo) VALUES (1, 'A', '');"
      "INSERT INTO QIX_Centro_Custo_Perfil_Item VALUES (32767, 1, '0100A', 100)");
  frmAccount_ToPay_Account& d = open(0, {{"0100A", "100,00"}});
  host.answer(ui::vbYes);
  host.answer_input(std::string("CHEIO"));
  host.answer("Não há mais números disponíveis para novos perfis. O perfil não foi salvo.",
              ui::vbOK);
  d.cmdSalvar_Perfil.user_click();
  EXPECT_EQ(count("SELECT count(*) FROM QIX_Centro_Custo_Perfil"), 1);
}

TEST_F(ApportionmentTest, TheSharedEditorRewritesTheShareLinesWhenConfirmed) {
  ui::Form owner("owner");
  ui::ComboBox list(&owner, "cboAccount");
  list.AddItem(mod_Shared::account_share_line({"ADMINISTRAÇÃO", 100, "0100A"}));
  host.on_modal<frmAccount_ToPay_Account>([&](frmAccount_ToPay_Account& d) {
    EXPECT_EQ(d.panTotal.Caption(), "100%");
    EXPECT_DOUBLE_EQ(d.txtValor.Value(), 0);  // rows listed: the entry fields stay
    d.lvwAccount.user_click(d.lvwAccount.Item(1));
    d.cmdRemover.user_click();
    EXPECT_DOUBLE_EQ(d.txtParticipacao.Value(), 100);
    EXPECT_DOUBLE_EQ(d.txtValor.Value(), 500);
    choose(d, "0100B");
    d.txtParticipacao.user_enter(30);
    d.cmdAdicionar.user_click();
    choose(d, "0100C");
    d.cmdAdicionar.user_click();
    d.cmdSalvar.user_click();
  });
  mod_Shared::EditAccountAllocation(list, money("500"));
  ASSERT_EQ(list.ListCount(), 2);
  const mod_Shared::AccountShare first = mod_Shared::parse_account_share_line(list.List(0));
  const mod_Shared::AccountShare second = mod_Shared::parse_account_share_line(list.List(1));
  EXPECT_EQ(first.key, "0100B");
  EXPECT_DOUBLE_EQ(first.percentage, 30);
  EXPECT_EQ(second.key, "0100C");
  EXPECT_DOUBLE_EQ(second.percentage, 70);
  EXPECT_EQ(list.ListIndex(), 0);

  host.on_modal<frmAccount_ToPay_Account>([](frmAccount_ToPay_Account& d) { d.user_close(); });
  mod_Shared::EditAccountAllocation(list, money("500"));
  EXPECT_EQ(list.ListCount(), 2);
}

}  // namespace
}  // namespace finance::test
