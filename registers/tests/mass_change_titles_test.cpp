// The mass change of marked titles on the real database: the dialog's checks listed together,
// its confirmation and the keys it hands back, the nature's limits, the cost-centre lines'
// fixed layout, and the application of the changes to the marked titles in one transaction.
#include "registers/finance/mass_change_titles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/constants.h"
#include "platform/ui/report_record.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "registers/screens/finance/frmAccount_Position_New.h"
#include "registers/tests/cost_centre_fixture.h"
#include "security/pending/PendingDialog.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"

namespace cost_centre_test {
namespace {

namespace mc = registers::mass_change;
using Strings = std::vector<std::string>;
constexpr const char* kConfirm =
    "Confirma aplicação das alterações informadas para todos os títulos marcados?";

class MassChangeTest : public CostCentreTest {
 protected:
  void SetUp() override {
    CostCentreTest::SetUp();
    conn().execute_script(
        "INSERT INTO Account_Position (acpo_pkey, acpo_desc) VALUES ('01P1', ' Cobrança ');"
        "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome) VALUES ('BOL', 'Boleto');"
        "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01001', '001', 'Brasil');"
        "INSERT INTO Cash_Flow (cafl_pkey, cafl_code, cafl_desc, cafl_natu) VALUES"
        " ('0100110', '10', 'Despesas', 'D'), ('0100120', '20', 'Receitas', 'I');"
        "INSERT INTO Account_ToPay (topa_pkey, topa_acpo_fkey, topa_bank_fkey, topa_cafl_fkey)"
        " VALUES ('P1', '01P1', '01001', '0100110'), ('P2', '01P1', '01001', '0100110');"
        "INSERT INTO Account_ToReceive (tore_pkey, tore_acpo_fkey) VALUES ('R1', '01P1');");
    add_centre("01001001", "Vendas");
    add_centre("01001002", "Frota");
    saved_ = security::set_pending_dialog_factory({});
    security::register_pending_dialog();
  }
  void TearDown() override {
    security::set_pending_dialog_factory(std::move(saved_));
    CostCentreTest::TearDown();
  }
  PendingDialogFactory saved_;
  std::unique_ptr<frmAccount_Position_New> open_dialog(int nature) {
    auto f = std::make_unique<frmAccount_Position_New>();
    f->Load();
    f->SetNatureza(nature);
    f->Show(ui::vbModeless);
    return f;
  }
  // Alterar is clicked; the pending items listed, if any.
  Strings confirm(frmAccount_Position_New& f) {
    Strings rows;
    host.on_modal<frmSecurity_Pendencias>([&rows](frmSecurity_Pendencias& d) {
      for (int i = 0; i < d.rptPendencias.Records().Count(); ++i)
        rows.push_back(d.rptPendencias.Records().Record(i).Item(0).Value().text_or_empty());
      d.cmdSair.user_click();
    });
    f.cmdSalvar.Click();
    return rows;
  }
  std::string payables() {
    return scalar(
        "SELECT string_agg(topa_pkey || ':' || COALESCE(topa_acpo_fkey, '-') || ':' ||"
        " COALESCE(topa_bank_fkey, '-') || ':' || COALESCE(topa_cafl_fkey, '-') || ':' ||"
        " COALESCE(to_char(topa_due__date, 'YYYY-MM-DD'), '-'), ',' ORDER BY topa_pkey)"
        " FROM Account_ToPay");
  }
};

TEST_F(MassChangeTest, ChecksListEveryProblemTogetherAndKeepTheDialogOpen) {
  struct Case {
    const char* name;
    std::function<void(frmAccount_Position_New&)> choose;
    Strings expected;
  } cases[] = {
      {"nothing", [](frmAccount_Position_New&) {}, {"Selecione ao menos uma alteração."}},
      {"lists and issue date",
       [](frmAccount_Position_New& f) {
         f.chkPosicao.SetValue(1);
         f.chkTipoPagto.SetValue(1);
         f.chkEmissao.SetValue(1);
       },
       {"Selecione uma posição corretamente primeiro.",
        "Selecione corretamente um tipo de pagamento.",
        "Informe a emissão corretamente primeiro."}},
      {"cash flow, due date, cost centres",
       [](frmAccount_Position_New& f) {
         f.chkFluxo_Caixa.SetValue(1);
         f.chkVencimento.SetValue(1);
         f.chkCentro_Custo.SetValue(1);
       },
       {"Selecione uma Conta Fluxo de Caixa corretamente primeiro.",
        "Informe o vencimento corretamente primeiro.",
        "Informe o centro de custo corretamente primeiro."}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto f = open_dialog(mc::kPayables);
    k.choose(*f);
    EXPECT_EQ(confirm(*f), k.expected);
    EXPECT_TRUE(f->Visible());
    EXPECT_FALSE(f->Sucess());
  }
}

TEST_F(MassChangeTest, ConfirmedChoicesHandBackTheirKeys) {
  auto f = open_dialog(mc::kPayables);
  EXPECT_EQ(f->cboAccount_Position.ListCount(), 2);
  EXPECT_EQ(f->cboAccount_Position.List(1), "Cobrança");
  EXPECT_FALSE(f->dtpEmissao.Value().has_value());
  f->chkPosicao.SetValue(1);
  f->cboAccount_Position.user_select(0);  // no position
  f->chkBank.SetValue(1);
  f->perBank.SetCode("1");
  f->perBank.RaiseLookup(ui::kLookupCode);
  f->perCash_Flow.SetCode("20");  // a class of receivables: not found for payables
  f->perCash_Flow.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f->perBank.Code(), "001");
  EXPECT_EQ(f->Bank_Pkey(), "01001");
  EXPECT_EQ(f->Acpo_Pkey(), "");
  EXPECT_EQ(f->Cafl_Pkey(), "");

  host.answer(kConfirm, ui::vbNo);
  f->cmdSalvar.Click();
  EXPECT_TRUE(f->Visible());
  EXPECT_FALSE(f->Sucess());
  host.answer(kConfirm, ui::vbYes);
  f->cmdSalvar.Click();
  EXPECT_TRUE(f->Sucess());
  EXPECT_FALSE(f->Visible());

  auto r = open_dialog(mc::kReceivables);
  EXPECT_FALSE(r->chkCentro_Custo.Enabled());
  EXPECT_FALSE(r->cmdAccount_Browse.Enabled());
  r->perCash_Flow.SetCode("20");
  r->perCash_Flow.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(r->Cafl_Pkey(), "0100120");
  r->cmdCancelar.Click();
  EXPECT_FALSE(r->Sucess());
}

TEST_F(MassChangeTest, CostCentreLinesKeepTheirLayoutAndComeFromTheApportionmentDialog) {
  const std::string line = mc::line_text("Vendas", 1234.5, "01001001");
  EXPECT_EQ(vb::Mid(line, 1, 38), vb::Left("Vendas" + std::string(35, ' '), 35) + " | ");
  EXPECT_EQ(vb::Mid(line, 39, 11), "  1.234,50%");
  EXPECT_EQ(vb::Mid(line, 250, 8), "1.234,50");
  const mc::Line back = mc::read_line(line);
  EXPECT_EQ(back.percentage, "1234.50");
  EXPECT_EQ(back.centre_key, "01001001");

  auto f = open_dialog(mc::kPayables);
  host.answer("O rateio por centro de custo não está disponível nesta instalação.", ui::vbOK);
  f->cmdAccount_Browse.Click();
  EXPECT_EQ(f->cboAccount.ListCount(), 0);

  bool save = true;
  Session().State<ApportionmentEditor>().edit = [&save](std::vector<mc::Line>& lines, double) {
    if (!save) return false;
    lines = {{"Vendas", "60.00", "01001001"}, {"Frota", "40.00", "01001002"}};
    return true;
  };
  f->cmdAccount_Browse.Click();
  ASSERT_EQ(f->cboAccount.ListCount(), 2);
  EXPECT_EQ(f->cboAccount.ListIndex(), 0);
  save = false;  // cancelled: the lines stay
  f->cmdAccount_Browse.Click();
  EXPECT_EQ(f->cboAccount.ListCount(), 2);
  EXPECT_EQ(mc::read_line(f->cboAccount.List(1)).centre_key, "01001002");
}

TEST_F(MassChangeTest, ApplyingChangesEveryMarkedTitleInOneTransaction) {
  auto f = open_dialog(mc::kPayables);
  f->chkPosicao.SetValue(1);
  f->cboAccount_Position.user_select(0);  // "<SEM POSIÇÃO>" clears the position
  f->chkBank.SetValue(1);                 // an empty bank field clears the bank
  f->perCash_Flow.SetCode("10");          // found, but its box is not ticked
  f->perCash_Flow.RaiseLookup(ui::kLookupCode);
  f->chkVencimento.SetValue(1);
  f->dtpVencimento.SetValue(vb::DateSerial(2027, 3, 15));
  Session().State<ApportionmentEditor>().edit = [](std::vector<mc::Line>& lines, double) {
    lines = {{"Vendas", "60.00", "01001001"}, {"Frota", "40.00", "01001002"}};
    return true;
  };
  f->cmdAccount_Browse.Click();
  f->chkCentro_Custo.SetValue(1);
  conn().execute("UPDATE Account_ToPay SET topa_cafl_fkey = '0100199' WHERE topa_pkey = 'P2'");

  const mc::Applied applied = mc::apply(f->Changes(), mc::kPayables, {"P1", "P2", "P9"});
  EXPECT_EQ(applied.titles, 2);
  EXPECT_EQ(applied.apportionment_rows, 4);
  EXPECT_EQ(mc::applied_text(applied),
            "2 títulos alterados. 4 rateios de centro de custo gravados.");
  EXPECT_EQ(payables(), "P1:-:-:0100110:2027-03-15,P2:-:-:0100199:2027-03-15");
  EXPECT_EQ(scalar("SELECT string_agg(toac_pkey || '=' || toac_percent, ',' ORDER BY toac_pkey)"
                   " FROM Account_ToPay_Account"),
            "P10100100100060=60.0000,P10100100200040=40.0000,"
            "P20100100100060=60.0000,P20100100200040=40.0000");

  // Two lines of one cost centre with the same whole percentage meet in their row key: nothing
  // of any title is written.
  mc::Changes clash;
  clash.position = "01P1";
  clash.cost_centres = {{"Vendas", "50.00", "01001001"}, {"Vendas", "50.00", "01001001"}};
  EXPECT_ANY_THROW(mc::apply(clash, mc::kPayables, {"P1", "P2"}));
  EXPECT_EQ(payables(), "P1:-:-:0100110:2027-03-15,P2:-:-:0100199:2027-03-15");
  EXPECT_EQ(scalar("SELECT count(*) FROM Account_ToPay_Account"), "4");

  // Receivables take the same changes in their own columns and never an apportionment.
  const mc::Applied received = mc::apply(clash, mc::kReceivables, {"R1"});
  EXPECT_EQ(received.titles, 1);
  EXPECT_EQ(received.apportionment_rows, 0);
  EXPECT_EQ(scalar("SELECT tore_acpo_fkey FROM Account_ToReceive"), "01P1");
}

}  // namespace
}  // namespace cost_centre_test
