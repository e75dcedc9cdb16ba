// The renegotiation dialog: an equal split and lines typed cell by cell, the cost-centre shares
// of old payables, the checks of "&Renegociar", and a posting that fails leaving nothing.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "finance/screens/dialogs/frmAccount_Renegotiation.h"
#include "finance/tests/portfolio_test_fixture.h"
#include "platform/db/connection.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace finance::test {
namespace {

constexpr const char* kConfirm = "Confirma processo de renegociação ?";
constexpr const char* kDone = "Título renegociado com sucesso!";

class RenegotiationTest : public PortfolioTest {
 public:
  void SetUp() override {
    PortfolioTest::SetUp();
    conn().execute_script(
        "INSERT INTO Cash_Flow (cafl_pkey, cafl_code, cafl_desc) VALUES ('010010001', '0001',"
        " 'VENDAS');"
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_alia) VALUES"
        " ('01000009', '000009', 'FORNECEDOR LTDA', 'FORN');"
        "INSERT INTO Account (acco_pkey, acco_desc) VALUES ('0100A', 'ADMINISTRAÇÃO'), ('0100B',"
        " 'VENDAS');");
  }

  frmAccount_Renegotiation& open(int nature, const std::vector<std::string>& keys) {
    frmAccount_Renegotiation& d = Forms().renew<frmAccount_Renegotiation>();
    d.Load();
    d.Natureza(nature);
    for (const std::string& k : keys) d.Add_Account(k);
    d.Show();
    return d;
  }
  // Types `text` into the cell of the line through the cell editor and Enter.
  void type_cell(frmAccount_Renegotiation& d, int row, int col, const std::string& text) {
    d.flgAccount.user_double_click_cell(row, col);
    d.TxtCell.user_replace(text);
    d.user_key(13);
  }
  std::string payable(const char* value, std::vector<std::pair<const char*, double>> shares) {
    Cls_FinanceMoviment fm = engine();
    fm.Account_ToPay.Mofi_Fkey = kIssue;
    fm.Account_ToPay.ValorEmissao = money(value);
    fm.Account_ToPay.Stde_Fkey = "2";
    fm.Account_ToPay.Dist_Fkey = "01000009";
    fm.Account_ToPay.Cash_Flow_Fkey = "010010001";
    for (const auto& [centre, share] : shares) fm.Account_ToPay.Add_Account(centre, share);
    std::string key;
    EXPECT_TRUE(fm.Account_ToPay.Add(true, key));
    return key;
  }

  ui_test::TestHost host;
};

TEST_F(RenegotiationTest, AnEqualSplitLeavesTheCentInPendingAndSettlesTheWholeTitle) {
  const std::string old = receivable({"100"});
  frmAccount_Renegotiation& d = open(2, {old});
  EXPECT_EQ(d.lblSacado.Caption(), "Sacado");
  EXPECT_EQ(d.panSacado.Caption(), "000001 - ACME (ACME LTDA)");
  EXPECT_EQ(d.panCafl_Desc.Caption(), "VENDAS");
  EXPECT_FALSE(d.cmdAccount_Browse.Enabled());
  d.txtParcelas.SetText("3");
  d.cmdMostrar.user_click();
  ASSERT_EQ(d.flgAccount.Rows(), 4);
  EXPECT_EQ(d.flgAccount.TextMatrix(3, frmAccount_Renegotiation::kValue), "33,33");
  EXPECT_EQ(d.flgAccount.TextMatrix(3, frmAccount_Renegotiation::kShare), "33,33");
  EXPECT_EQ(d.flgAccount.TextMatrix(3, frmAccount_Renegotiation::kDue), "15/03/2026");
  EXPECT_EQ(d.panSaldo.Caption(), "0,01");
  type_cell(d, 2, frmAccount_Renegotiation::kDays, "30");
  EXPECT_EQ(d.flgAccount.TextMatrix(2, frmAccount_Renegotiation::kDue), "14/04/2026");

  host.answer(
      "A soma dos títulos definido não é a mesma do título original. Confirma esta posição ?",
      ui::vbYes);
  host.answer(kConfirm, ui::vbYes);
  host.answer(kDone, ui::vbOK);
  d.cmdRenegociar.user_click();
  EXPECT_EQ(text("SELECT string_agg(tore_valu_liqu::numeric(10,2) || ' ' || to_char("
                 "tore_due__date, 'DD/MM') || ' ' || tore_docu_numb, '; ' ORDER BY tore_pkey)"
                 " FROM Account_ToReceive WHERE tore_pkey <> $1",
                 old),
            "33.33 15/03 RENEGOCIADO; 33.33 14/04 RENEGOCIADO; 33.33 15/03 RENEGOCIADO");
  EXPECT_EQ(amount("SELECT tore_valu_liqu FROM Account_ToReceive WHERE tore_pkey = $1", old),
            vb::Currency());
  EXPECT_EQ(amount("SELECT remo_valu FROM Account_ToReceive_Moviment WHERE remo_tore_fkey = $1"
                   " AND remo_mofi_fkey = '010008'",
                   old),
            money("100"));
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive_Renegotiation WHERE"
                  " rere_old__tore_fkey = $1 AND rere_regi_date IS NOT NULL",
                  old),
            3);
}

TEST_F(RenegotiationTest, PayablesKeepTheirCostCentresAndEveryNewTitleIsLinkedToEachOld) {
  const std::string a = payable("100", {{"0100A", 50}, {"0100B", 50}});
  const std::string b = payable("200", {{"0100A", 100}});
  frmAccount_Renegotiation& d = open(1, {a, b});
  EXPECT_EQ(d.lblSacado.Caption(), "Cedente");
  d.user_activate();
  ASSERT_EQ(d.cboAccount.ListCount(), 2);
  // 250,00 of 300,00 on A, the rest on B, so the shares add up to 100,00.
  EXPECT_NE(d.cboAccount.List(0).find("ADMINISTRAÇÃO"), std::string::npos);
  EXPECT_NE(d.cboAccount.List(0).find("83,33"), std::string::npos);
  EXPECT_NE(d.cboAccount.List(1).find("16,67"), std::string::npos);

  d.optCustom.user_click();
  d.txtParcelas.SetText("2");
  d.cmdMostrar.user_click();
  for (int r : {1, 2}) {
    type_cell(d, r, frmAccount_Renegotiation::kDocument, "DOC" + std::to_string(r));
    type_cell(d, r, frmAccount_Renegotiation::kDescription, "PARCELA");
    type_cell(d, r, frmAccount_Renegotiation::kValue, "150");
  }
  EXPECT_EQ(d.flgAccount.TextMatrix(1, frmAccount_Renegotiation::kShare), "50,00");
  EXPECT_EQ(d.panSaldo.Caption(), "0,00");
  host.answer(kConfirm, ui::vbYes);
  host.answer(kDone, ui::vbOK);
  d.cmdRenegociar.user_click();
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay_Renegotiation"), 4);
  EXPECT_EQ(text("SELECT string_agg(toac_acco_fkey || ' ' || toac_percent::numeric(10,2), '; '"
                 " ORDER BY toac_topa_fkey, toac_acco_fkey) FROM Account_ToPay_Account a JOIN"
                 " Account_ToPay t ON t.topa_pkey = a.toac_topa_fkey WHERE t.topa_docu_numb LIKE"
                 " 'DOC%'"),
            "0100A 83.33; 0100B 16.67; 0100A 83.33; 0100B 16.67");
  // Both old titles settled, each for its own net value.
  EXPECT_EQ(text("SELECT string_agg(pamo_valu::numeric(10,2)::text, '; ' ORDER BY"
                 " pamo_topa_fkey) FROM Account_ToPay_Moviment WHERE pamo_mofi_fkey = '010008'"),
            "100.00; 200.00");
  EXPECT_EQ(amount("SELECT sum(topa_valu_liqu) FROM Account_ToPay WHERE topa_docu_numb IS NULL"
                   " OR topa_docu_numb NOT LIKE 'DOC%'"),
            vb::Currency());
}

TEST_F(RenegotiationTest, TheCellEditorAndRenegociarRefuseBadLines) {
  const std::string old = receivable({"100"});
  frmAccount_Renegotiation& d = open(2, {old});
  host.answer("Não existe nenhum título definido!", ui::vbOK);
  d.cmdRenegociar.user_click();
  d.cmdBranco.user_click();
  struct Case {
    int col;
    const char* typed;
    const char* message;
  };
  for (const Case& c :
       {Case{frmAccount_Renegotiation::kDays, "-1",
             "O número de dias deve ser igual ou superior a 0."},
        {frmAccount_Renegotiation::kDays, "x", "O número de dias deve ser um valor numérico!"},
        {frmAccount_Renegotiation::kDue, "31/02/2026", "Data Inválida!"},
        {frmAccount_Renegotiation::kShare, "0",
         "O percentual deve ser superior a 0 e menor ou igual a 100."},
        {frmAccount_Renegotiation::kValue, "100,01",
         "O valor deve ser superior a 0 e menor igual a 100,00!"}}) {
    host.answer(c.message, ui::vbOK);
    type_cell(d, 1, c.col, c.typed);
    d.user_key(27);
  }
  EXPECT_EQ(d.flgAccount.TextMatrix(1, frmAccount_Renegotiation::kValue), "0,00");
  host.answer(
      "A Descrição é obrigatória, mas ao menos 1 título especificado não possui Descrição "
      "definida.",
      ui::vbOK);
  d.cmdRenegociar.user_click();
  d.txtMofi_Baix_Code.user_replace("0002");
  EXPECT_EQ(d.panMofi_Baix_Desc.Caption(), "");
  host.answer("Nenhum movimento para baixa do título renegociado foi especificado.", ui::vbOK);
  d.cmdRenegociar.user_click();
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive"), 1);
}

TEST_F(RenegotiationTest, ASettlementThatFailsUndoesTheNewTitles) {
  const std::string old = receivable({"100"});
  frmAccount_Renegotiation& d = open(2, {old});
  d.txtParcelas.SetText("1");
  d.cmdMostrar.user_click();
  // A settlement code that names no financial code: the new title is posted, then undone.
  d.txtMofi_Baix_Code.user_replace("0099");
  d.panMofi_Baix_Desc.SetCaption("INEXISTENTE");
  host.answer(kConfirm, ui::vbYes);
  host.answer(
      "Ocorreram problemas durante tentativa de baixar o título renegociado. Contacte o suporte "
      "técnico.",
      ui::vbOK);
  d.cmdRenegociar.user_click();
  EXPECT_TRUE(d.Visible());
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive_Renegotiation"), 0);
  EXPECT_EQ(amount("SELECT tore_valu_liqu FROM Account_ToReceive WHERE tore_pkey = $1", old),
            money("100"));
}

}  // namespace
}  // namespace finance::test
