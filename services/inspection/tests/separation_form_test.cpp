// The separation of withdrawn extinguishers by activity on the real database: the item list
// and its pending marks, the quantity checks and balances, the saving of new units with the
// customer's notes, two workstations separating one item at once, the closing rebuild of the
// order's charges and the console's command.
#include <gtest/gtest.h>

#include <mutex>

#include "core/screens/forms/form_instances.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "services/inspection/tests/inspection_fixture.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"
#include "services/screens/inspection/frmOS_Separacao.h"

namespace services::inspection::test {
namespace {

// Separates the withdrawn items of order OS1 by typing quantities per activity, and checks the
// units this adds to the database. SetUp prepares one item fully separated, one with three units
// pending and a hose that must not be offered. open() loads the form for the order, type() edits a
// quantity, cmdSalvar turns quantities into units, and close() answers the question asked on
// leaving. That question decides whether the order's charges are rebuilt, so a test that leaves
// the form has to answer it. The race test calls save_separation directly.
class SeparationFormTest : public InspectionTest {
 protected:
  void SetUp() override {
    InspectionTest::SetUp();
    grant_console_rights();
    // The customer may already exist, so the insert falls back to an update that touches the
    // production notes alone.
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_desc, cust_memo_producao) VALUES ('01000123',"
        " 'Cliente', 'Lacrar com selo azul') ON CONFLICT (cust_pkey) DO UPDATE SET"
        " cust_memo_producao = excluded.cust_memo_producao");
    inspection_order("OS1", "2025-03-10");
    withdrawn("B", "OS1", "CIL6", 2, kOtherActivity);  // "Cilindro CO2 6KG", both separated
    withdrawn("A", "OS1", "PQS4", 0, "");              // "EXTINTOR PQS 4KG", none yet
    // Item A was made without units; raising its withdrawn quantity to 3 leaves all three pending.
    conn().execute("UPDATE OS_Itens_Retirada SET osrt_qtde_retirada = 3 WHERE osrt_pkey = 'A'");
    conn().execute(
        "INSERT INTO OS_Itens_Retirada (osrt_pkey, osrt_oser_fkey, osrt_prod_fkey,"
        " osrt_qtde_retirada) VALUES ('M', 'OS1', 'MG', 1)");
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('MG',"
        " 'MG0001', 'MANGUEIRA')");
  }
  frmOS_Separacao& open() {
    Forms().unload<frmOS_Separacao>();
    frmOS_Separacao& f = Forms().renew<frmOS_Separacao>();
    f.Load();
    // With 0 the form separates by activity; the cylinder test passes 1 and gets combinations of
    // services instead.
    f.VoqLoad("OS1", 0);
    f.Show();
    return f;
  }
  // The grid row of the activity.
  static ui::ReportRow& activity(frmOS_Separacao& f, const std::string& desc) {
    for (ui::ReportRow* row : f.rptAtividades.Rows())
      if (row->Record()->Item(0).Value().text_or_empty() == desc) return *row;
    // Throws instead of returning, since the caller needs a row; the message names the activity
    // that was not found.
    throw std::runtime_error("no activity " + desc);
  }
  // Returns whether the grid accepted the edit. The quantity is passed as text so that words and
  // negative numbers can be tried too.
  static bool type(frmOS_Separacao& f, const std::string& desc, const std::string& qty) {
    return f.rptAtividades.user_edit(activity(f, desc),
                                     *f.rptAtividades.Columns().Find(frmOS_Separacao::kcQtde),
                                     vb::Variant(qty));
  }
  // Counts the stored units of one item in one activity, whatever the form shows.
  long units(const std::string& item, const std::string& activity_key) {
    return std::stol(
        scalar("SELECT count(*) FROM OS_Itens_Retirada_Detail WHERE osrs_osrt_fkey"
               " = $1 AND osrs_oper_fkey = $2",
               {db::Value(item), db::Value(activity_key)}));
  }
  // Queues the answer first, because the question comes up inside the click that closes the form.
  void close(frmOS_Separacao& f, int answer) {
    host.answer(
        "Deseja gerar a definição de cargas e serviços conforme a separação realizada?\r\n\r\n"
        "ATENÇÃO: Caso já tenha gerado anteriormente, serão perdidas as informações anteriores "
        "como preço, observações, etc.",
        answer);
    f.cmdSair.user_click();
  }
};

TEST_F(SeparationFormTest, ASeparationAddsTheNewUnitsOfEachActivity) {
  frmOS_Separacao& f = open();
  std::string listed;
  for (int i = 0; i < f.cboProduto.ListCount(); ++i) listed += f.cboProduto.List(i) + ";";
  ASSERT_EQ(f.cboProduto.ListCount(), 2) << listed;  // the hose is no extinguisher
  EXPECT_EQ(f.cboProduto.List(0), "[EX0002]-[Cilindro CO2 6KG]");
  // None of A's 3 units is separated, hence the mark. B has both of its units and carries none.
  EXPECT_EQ(f.cboProduto.List(1), "***PENDENTE: [EX0001]-[EXTINTOR PQS 4KG]");
  EXPECT_EQ(f.txtMemo_Producao.Text(), "Lacrar com selo azul");
  f.cboProduto.user_select(1);
  EXPECT_EQ(f.panQtdePendente.Caption(), "3.00");
  type(f, "INSPEÇÃO", "2");
  type(f, "MANUTENÇÃO NÍVEL 2", "1");
  // The balance follows the typing before anything is saved: 3 withdrawn less 2 and 1 leaves 0.
  EXPECT_EQ(f.panQtdePendente.Caption(), "0.00");
  host.answer("Confirma a separação dos volumes pelas atividades informadas?", ui::vbYes);
  host.answer("Separação efetuada com sucesso.", ui::vbOK);
  f.cmdSalvar.user_click();
  EXPECT_EQ(units("A", kOtherActivity), 2);
  EXPECT_EQ(units("A", "{1C439DCA-80E4-4920-B352-6BFE2AD8C9CE}"), 1);
  // The mark goes away in the open form, without loading it again.
  EXPECT_EQ(f.cboProduto.List(1), "[EX0001]-[EXTINTOR PQS 4KG]");
  // Notes left as they were are not written; changed ones are.
  EXPECT_EQ(scalar("SELECT cust_memo_producao FROM Customer WHERE cust_pkey = '01000123'"),
            "Lacrar com selo azul");

  f.cboProduto.user_select(0);
  // B is complete, so this save adds no units, yet the changed notes still have to be written. The
  // typed text is appended to the notes already there.
  f.txtMemo_Producao.user_type(" e etiquetar");
  host.answer(
      "ATENÇÃO! ESSE ITEM JÁ FOI SEPARADO ANTERIORMENTE. VERIFIQUE SE A SELEÇÃO ESTÁ "
      "CORRETA ANTES DE CONFIRMAR A ALTERAÇÃO.",
      ui::vbOK);
  // Accepts the confirmation that follows the warning, whatever its text.
  host.answer(ui::vbYes);
  host.answer("Nenhum volume novo foi separado; a separação do item já estava completa.", ui::vbOK);
  f.cmdSalvar.user_click();
  EXPECT_EQ(count("OS_Itens_Retirada_Detail WHERE osrs_osrt_fkey = 'B'"), 2);
  EXPECT_EQ(scalar("SELECT cust_memo_producao FROM Customer WHERE cust_pkey = '01000123'"),
            "Lacrar com selo azul e etiquetar");
  close(f, ui::vbNo);
}

TEST_F(SeparationFormTest, QuantitiesAndBalancesThatCannotBeSavedAreRefused) {
  frmOS_Separacao& f = open();
  host.answer("Selecione o item a ser separado primeiro.", ui::vbOK);
  // Calls the handler itself, so the check runs without depending on the state of the button.
  f.cmdSalvar_Click();
  f.cboProduto.user_select(0);  // B: 2 units in INSPEÇÃO
  host.answer("A quantidade informada é inválida. Entre com um número maior ou igual a zero.",
              ui::vbOK);
  EXPECT_FALSE(type(f, "INSPEÇÃO", "dois"));
  host.answer(ui::vbOK);
  EXPECT_FALSE(type(f, "INSPEÇÃO", "-1"));
  host.answer(
      "Esse item já foi parcialmente separado em 2 unidades. Para cancelar uma separação já "
      "realizada é necessário excluir os volumes que o sistema gerou na tela de Identificação.",
      ui::vbOK);
  // B has 2 stored units in this activity and 1 is less than that, so the edit is refused. Typing
  // 2 again is allowed, as it removes nothing.
  EXPECT_FALSE(type(f, "INSPEÇÃO", "1"));
  EXPECT_TRUE(type(f, "INSPEÇÃO", "2"));
  // The cell is accepted although 2 and 1 exceed the 2 withdrawn; the sum is checked at the save,
  // not per cell.
  EXPECT_TRUE(type(f, "MANUTENÇÃO NÍVEL 2", "1"));
  host.answer("A quantidade separada está maior que o total de volumes.", ui::vbOK);
  f.cmdSalvar_Click();
  f.cboProduto.user_select(1);  // A: 3 withdrawn
  // A fraction is a valid entry, but 2.5 of 3 leaves 0.5 pending and the save is refused.
  EXPECT_TRUE(type(f, "INSPEÇÃO", "2.5"));
  host.answer("Existe saldo pendente de separação. Conclua toda a triagem antes de salvar.",
              ui::vbOK);
  f.cmdSalvar_Click();
  // 2.5 and 0.5 units make the 3 withdrawn; each becomes whole, halves to the even number.
  EXPECT_TRUE(type(f, "MANUTENÇÃO NÍVEL 2", "0.5"));
  host.answer(ui::vbYes);
  host.answer(ui::vbOK);
  f.cmdSalvar_Click();
  // 2.5 became 2 and 0.5 became 0, so the activity has 2 units and the item 2 in total.
  EXPECT_EQ(units("A", kOtherActivity), 2);
  EXPECT_EQ(count("OS_Itens_Retirada_Detail WHERE osrs_osrt_fkey = 'A'"), 2);
  close(f, ui::vbNo);
}

TEST_F(SeparationFormTest, TwoWorkstationsSeparatingOneItemAddItsUnitsOnce) {
  std::mutex m;
  std::vector<SeparationOutcome> outcomes;
  voq::test::run_on_workstations(params(), 2, [&](int, db::Connection& c) {
    SeparationSave save;
    save.oser_pkey = "OS1";
    save.osrt_pkey = "A";
    // Both workstations start from the same picture: no unit of A in the activity yet, and 3
    // wanted.
    save.targets = {{kOtherActivity, 0, 3}};
    const SeparationOutcome out = save_separation(c, save);
    // Guards the vector after the save, leaving the saves free to overlap.
    std::lock_guard lock(m);
    outcomes.push_back(out);
  });
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_NE(outcomes[0].saved, outcomes[1].saved);
  // Either workstation may win, so the refused outcome is picked by its flag and not by its
  // position.
  const SeparationOutcome& lost = outcomes[0].saved ? outcomes[1] : outcomes[0];
  EXPECT_EQ(lost.message,
            "Outro usuário separou este item enquanto a tela estava aberta. Selecione o item "
            "novamente para ver a separação atual.");
  // Had both saves gone through there would be 6 units.
  EXPECT_EQ(units("A", kOtherActivity), 3);
}

TEST_F(SeparationFormTest, CylinderCombinationsSetTheUnitsServiceFlags) {
  conn().execute("UPDATE Product SET prod_bar__code = 'CILAL0006' WHERE prod_pkey = 'CIL6'");
  // Removes the two units SetUp gave item B, so its full quantity can be separated again.
  conn().execute("DELETE FROM OS_Itens_Retirada_Detail");
  Forms().unload<frmOS_Separacao>();
  frmOS_Separacao& f = Forms().renew<frmOS_Separacao>();
  f.Load();
  f.VoqLoad("OS1", 1);
  f.Show();
  ASSERT_EQ(f.cboProduto.ListCount(), 1);
  f.cboProduto.user_select(0);
  // Three services, charge, painting and hydrostatic test, give 2 x 2 x 2 - 1 = 7 combinations
  // with at least one of them.
  EXPECT_EQ(f.rptAtividades.Records().Count(), 7);
  type(f, "Carga | Pintura", "2");
  host.answer(ui::vbYes);
  host.answer(ui::vbOK);
  f.cmdSalvar_Click();
  // The combination is stored as one flag per service. The flag left out must be 0 and the
  // activity NULL, because a cylinder unit is not tied to an activity here.
  EXPECT_EQ(count("OS_Itens_Retirada_Detail WHERE osrs_cilin_carga = 1 AND osrs_cilin_pintura = 1"
                  " AND osrs_cilin_ensaio_hidr = 0 AND osrs_oper_fkey IS NULL"),
            2);
  f.cmdSair.user_click();  // nothing to generate for cylinders: no question
  EXPECT_EQ(count("OS_Itens WHERE osit_oser_fkey = 'OS1'"), 0);
}

TEST_F(SeparationFormTest, TheConsoleOpensItAndClosingWithYesRebuildsTheCharges) {
  // A line an earlier rebuild made: closing with No keeps it, with Yes the rebuild replaces it.
  product("SRV", true);
  item("OLD", "OS1", "SRV", 1);
  // Marks the line as made by a separation, which is what lets a rebuild remove it.
  conn().execute("UPDATE OS_Itens SET osit_separacao = 1 WHERE osit_pkey = 'OLD'");
  // No comes first because it has to leave OLD in place for the round with Yes.
  for (const int answer : {ui::vbNo, ui::vbYes}) {
    bool shown = false;
    host.on_modal<frmOS_Separacao>([&](frmOS_Separacao& f) {
      // Set inside the handler, so it also proves that the console opened the form at all, and for
      // an order with both extinguisher items.
      shown = f.cboProduto.ListCount() == 2;
      close(f, answer);
    });
    // The form is modal: the handler has run and closed it by the time this call returns, so the
    // checks can follow directly.
    mod_frmOS_Maintenance::console_openers().detail_view("Detalhes_Separacao_Atividade", "OS1");
    EXPECT_TRUE(shown);
    EXPECT_EQ(count("OS_Itens WHERE osit_pkey = 'OLD'"), answer == ui::vbNo ? 1 : 0);
  }
}

}  // namespace
}  // namespace services::inspection::test
