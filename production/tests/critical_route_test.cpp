// Critical routes on the real database: the step dialog's checks, save and the push of a changed
// standard time into the appointments; the editor's lists, paste and component removal; the copy
// of an own route to other products with its groups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "production/routings/critical_route_store.h"
#include "production/screens/routings/frmCritical_Process_Flow.h"
#include "production/screens/routings/frmCritical_Process_Flow_AddEvent_New.h"
#include "production/screens/routings/frmCritical_Process_Flow_AddRemove.h"
#include "production/screens/routings/frmCritical_Process_Flow_CopyTo.h"

namespace {

namespace routings = production::routings;
using Strings = std::vector<std::string>;

// Works on Process_Flow rows, where a step with no master product belongs to the product's own
// route and a step with one belongs to a component inside that master. Tests seed steps with
// step(), drive the forms by calling their click handlers directly, and read the result back with
// scalar() or steps_of(). A reply for a message box has to be queued on the host before the click
// that raises the message.
class CriticalRouteTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    // Cleared before the base SetUp, so that whatever the base puts into the session is not wiped
    // again.
    Session() = SessionContext{};
    SessionTest::SetUp();
    add_user({.key = "0000000007", .alias = "ANA", .name = "Ana"});
    // The same key must hold the rights granted below, and a saved step is expected to carry it in
    // prfl_upda_cuse_fkey.
    Session().UserKey = "0000000007";
    grant_form_rights({.menu = "MNU_PRODUCAO_ROTA_CRITICA",
                       .form = "frmCritical_Process_Flow",
                       .user = "0000000007"});
    // The memos cover text, NULL and empty, since the editor adds the memo in brackets to an
    // equipment's description. PA and PB share the word ARMARIO, so a search by PA's description
    // also reaches PB.
    conn().execute_script(
        "INSERT INTO Our_Equipments (ouqu_pkey, ouqu_code, ouqu_desc, ouqu_memo) VALUES"
        " ('010001', '0001', 'PRENSA', '20T'), ('010002', '0002', 'TORNO', NULL),"
        " ('010003', '0003', 'SOLDA', '');"
        "INSERT INTO Operations_And_Activities (oper_pkey, oper_classification, oper_desc) VALUES"
        " ('OPA', '001', 'CORTAR'), ('OPB', '002', 'DOBRAR');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('PA', '100',"
        " 'ARMARIO'), ('PB', '200', 'ARMARIO GRANDE'), ('PC', '300', 'PORTA'), ('PD', '400',"
        " 'GAVETA')");
  }
  std::string scalar(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }
  // Writes a step without going through the forms. An empty master or group is stored as NULL, not
  // as empty text. The setup time of 3 and the second alternative equipment are the same in each
  // step, so that a paste or copy which drops those columns shows in steps_of().
  void step(const std::string& key, const std::string& master, const std::string& child, int seq,
            const std::string& op, const std::string& group = {}, const std::string& time = "10") {
    conn().execute(
        "INSERT INTO Process_Flow (prfl_pkey, prfl_master_prod_fkey, prfl_child_prod_fkey,"
        " prfl_oper_code, prfl_oper_fkey, prfl_ouqu_fkey, prfl_ouqu_alter_2_fkey, prfl_grupo,"
        " prfl_tempo_padrao, prfl_tempo_padrao_setup, prfl_orientacao_fabricacao)"
        " VALUES ($1, $2, $3, $4, $5, '010001', '010002', $6, $7::numeric, 3, 'Cuidado')",
        {db::Value(key), master.empty() ? db::Value::null() : db::Value(master), db::Value(child),
         db::Value(seq), db::Value(op), group.empty() ? db::Value::null() : db::Value(group),
         db::Value(time)});
  }
  // A step dialog loaded for product PA but not shown. As returned it stands for a new step; a
  // test that edits an existing one calls VoqLoad with its key afterwards.
  std::unique_ptr<frmCritical_Process_Flow_AddEvent_New> dialog() {
    auto d = std::make_unique<frmCritical_Process_Flow_AddEvent_New>();
    d->Load();
    d->SetChild_Prod_Fkey("PA");
    return d;
  }
  // The steps as "sequence:operation:group:setup:second alternative", joined by commas in sequence
  // order, with "-" for a missing group or alternative. An empty master selects the product's own
  // route, because COALESCE turns the NULL master into empty text. A product without steps gives
  // "<null>".
  std::string steps_of(const std::string& child, const std::string& master = {}) {
    return scalar(
        "SELECT string_agg(prfl_oper_code || ':' || prfl_oper_fkey || ':' || COALESCE(prfl_grupo,"
        " '-') || ':' || prfl_tempo_padrao_setup || ':' || COALESCE(prfl_ouqu_alter_2_fkey, '-'),"
        " ',' ORDER BY prfl_oper_code, prfl_oper_fkey, prfl_grupo) FROM Process_Flow WHERE"
        " prfl_child_prod_fkey = $1 AND COALESCE(prfl_master_prod_fkey, '') = $2",
        {db::Value(child), db::Value(master)});
  }
  ui_test::TestHost host;
};

// The cases share one dialog and build on each other: each act cures the refusal before it and so
// uncovers the next check. Their order is therefore the order of the checks, and moving a case
// breaks those after it.
TEST_F(CriticalRouteTest, TheStepDialogRefusesInItsOrderAndStoresWhatWasChosen) {
  // Two groups in the table: none is preselected, and a group must be given.
  step("S0", "", "PX", 1, "OPA", "LINHA A");
  step("S9", "", "PX", 2, "OPA", "LINHA Z");
  auto d = dialog();
  struct Case {
    std::function<void(frmCritical_Process_Flow_AddEvent_New&)> act;
    const char* message;
  } cases[] = {
      {[](auto&) {}, "É necessário especificar uma operação!"},
      {[](auto& f) { f.set_operation("001 - CORTAR", "OPA"); },
       "É necessário especificar um equipamento!"},
      {[](auto& f) {
         // The same equipment goes into the main slot and into an alternative, which is what the
         // repetition check looks for.
         f.choose_equipment(0, "010001");
         f.choose_equipment(2, "010001");
       },
       "Não pode haver repetição entre os equipamentos selecionados!"},
      {[](auto& f) {
         // Emptying the alternative lifts the repetition. The sequence 0,004 is above zero as
         // typed and must still be refused, so a plain test for a positive number would not be
         // enough.
         f.cmdLimpar2.Click();
         f.txtOperacao.SetText("0,004");
       },
       "É necessário especificar uma seqüência de operação válida!"},
      {[](auto& f) { f.txtOperacao.SetText("10"); },
       "É necessário informar o grupo ao qual esta rota pertence."},
  };
  // The count stays at the two seeded steps after each refusal, which shows that the checks run
  // before anything is written.
  for (const Case& c : cases) {
    c.act(*d);
    host.answer(c.message, ui::vbOK);
    d->cmdSalvar_Click();
    EXPECT_FALSE(d->Sucess()) << c.message;
    EXPECT_EQ(scalar("SELECT count(*) FROM Process_Flow"), "2") << c.message;
  }
  // The group is typed, not picked: LINHA B is in no stored step, and it is saved without the
  // spaces around it.
  d->cboGrupo.SetText("  LINHA B ");
  d->txtTempo_Padrao.SetText("12,5");
  d->cmdSalvar_Click();
  ASSERT_TRUE(d->Sucess());
  // Joining with || gives NULL as soon as one part is NULL, so the columns expected to be empty
  // are compared with IS NULL first and appear as true.
  EXPECT_EQ(scalar("SELECT prfl_oper_code || '|' || prfl_grupo || '|' || prfl_tempo_padrao || '|'"
                   " || prfl_ouqu_fkey || '|' || (prfl_ouqu_alter_1_fkey IS NULL AND"
                   " prfl_ouqu_alter_2_fkey IS NULL AND prfl_ouqu_alter_5_fkey IS NULL) || '|' ||"
                   " (prfl_master_prod_fkey IS NULL) || '|' || prfl_upda_cuse_fkey FROM"
                   " Process_Flow WHERE prfl_child_prod_fkey = 'PA'"),
            "10|LINHA B|12.5000|010001|true|true|0000000007");
}

// Only M1 has both the operation and the product of the edited step. M2 differs in product and M3
// in operation, so a push that matched on one of the two alone would change them as well.
TEST_F(CriticalRouteTest, AChangedStandardTimeIsPushedIntoTheAppointmentsWhenAsked) {
  step("S1", "", "PA", 10, "OPA");
  conn().execute(
      "INSERT INTO Production_Order_Moviment_Detail (prmd_pkey, prmd_oper_fkey, prmd_prod_fkey,"
      " prmd_tempo_producao_padrao) VALUES ('M1', 'OPA', 'PA', 10), ('M2', 'OPA', 'PB', 10),"
      " ('M3', 'OPB', 'PA', 10)");
  // The cases run in turn on the same step, so each starts from the time the one before it left.
  // 10,004 against 10 is no change at two decimals and raises no question; 12 is answered with No
  // and leaves the appointments alone; 15 with Yes reaches M1 only.
  struct Case {
    const char* typed;
    bool asks;
    int answer;
    const char* appointments;
  } cases[] = {
      {"10,004", false, 0, "10,10,10"},
      {"12", true, ui::vbNo, "10,10,10"},
      {"15", true, ui::vbYes, "15,10,10"},
  };
  for (const Case& c : cases) {
    auto d = dialog();
    d->VoqLoad("S1");
    // The expected text is built from the stored value, cut and not rounded to two decimals and
    // with a decimal comma: a stored 10.0040 must show as 10,00.
    EXPECT_EQ(d->txtTempo_Padrao.Text(), scalar("SELECT replace(to_char(trunc(prfl_tempo_padrao,"
                                                " 2), 'FM9999990.00'), '.', ',') FROM"
                                                " Process_Flow"));
    d->txtTempo_Padrao.SetText(c.typed);
    if (c.asks) {
      host.answer(
          "O tempo padrão da atividade mudou. Deseja propagar o novo tempo padrão a todos os "
          "apontamentos existentes para este produto e nesta atividade?",
          c.answer);
    }
    d->cmdSalvar_Click();
    EXPECT_TRUE(d->Sucess()) << c.typed;
    EXPECT_EQ(scalar("SELECT string_agg(prmd_tempo_producao_padrao::text, ',' ORDER BY"
                     " prmd_pkey) FROM Production_Order_Moviment_Detail"),
              c.appointments)
        << c.typed;
    // Saving after VoqLoad updates the loaded step; a second row here would mean that it was
    // inserted as new.
    EXPECT_EQ(scalar("SELECT count(*) FROM Process_Flow"), "1");
  }
}

TEST_F(CriticalRouteTest, TheEditorListsByGroupPastesWholeStepsAndDropsUncheckedComponents) {
  // Seeded with 20 before 10, so that finding 10 in the first line proves the list sorts by
  // sequence.
  step("O1", "", "PA", 20, "OPB", "LINHA A");
  step("O2", "", "PA", 10, "OPA");
  step("C1", "PA", "PC", 10, "OPA", "LINHA A");
  step("C2", "PA", "PC", 20, "OPB", "LINHA A");
  conn().execute_script(
      "INSERT INTO Product_Composition (prco_pkey) VALUES ('CO');"
      "UPDATE Product SET prod_prco_fkey = 'CO' WHERE prod_pkey = 'PA';"
      "INSERT INTO Product_Composition_Iten (prit_pkey, prit_prco_fkey, prit_prod_fkey, prit_qty)"
      " VALUES ('11111111-0000-0000-0000-000000000001', 'CO', 'PC', 2),"
      " ('11111111-0000-0000-0000-000000000002', 'CO', 'PD', 1)");
  frmCritical_Process_Flow& f = Forms().get<frmCritical_Process_Flow>();
  f.Show();
  // Setting the code and raising the lookup stands in for the user's typing. The code 100 is PA's
  // prod_bar__code, and the lookup must turn it into the product's key.
  f.perProdutos.SetCode("100");
  f.perProdutos.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.CurrentKey(), "PA");
  ASSERT_EQ(f.lvwRota_Acabado.ItemCount(), 2);
  EXPECT_EQ(f.lvwRota_Acabado.Item(1).Text(), "10");
  EXPECT_EQ(f.lvwRota_Acabado.Item(1).SubItems(2), "PRENSA[20T]");
  EXPECT_EQ(f.lvwRota_Acabado.Item(1).SubItems(6), "TORNO");
  // Only O1 of PA's own steps is in LINHA A, so the filter leaves one line of the two.
  f.cboGrupo.SetText("LINHA A");
  ASSERT_EQ(f.lvwRota_Acabado.ItemCount(), 1);
  f.cboGrupo.SetListIndex(0);

  // The component list: PC has a route; copied and pasted onto PD, whole steps are added.
  ASSERT_EQ(f.lvwItens.ItemCount(), 1);
  f.tabRota.SetTab(0);
  f.tabRota_Click();
  f.lvwItens.SetSelectedItem(&f.lvwItens.Item(1));
  f.lvwItens_ItemClick(&f.lvwItens.Item(1));
  EXPECT_EQ(f.lvwRota.ItemCount(), 2);
  host.answer(ui::vbOK);
  f.cmdCopy_Click();
  // Registered before the click because the click opens the dialog modally and returns once it is
  // closed. PC comes ticked since it already has a route, PD does not.
  host.on_modal<frmCritical_Process_Flow_AddRemove>([](frmCritical_Process_Flow_AddRemove& d) {
    ASSERT_EQ(d.lvwProduct.ItemCount(), 2);
    EXPECT_TRUE(d.lvwProduct.Item(1).Checked());
    EXPECT_EQ(d.lvwProduct.Item(1).SubItems(2), "2,000");
    d.lvwProduct.Item(2).SetChecked(true);
    d.cmdFechar.Click();  // closed: nothing changes
  });
  f.cmdAddRemove_Click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Process_Flow WHERE prfl_master_prod_fkey = 'PA'"), "2");
  // The same tick, this time saved and confirmed: PD joins the component list although it has no
  // steps yet, which makes it a target for the paste.
  host.on_modal<frmCritical_Process_Flow_AddRemove>([this](frmCritical_Process_Flow_AddRemove& d) {
    d.lvwProduct.Item(2).SetChecked(true);
    host.answer(ui::vbYes);
    d.cmdSalvar_Click();
  });
  f.cmdAddRemove_Click();
  ASSERT_EQ(f.lvwItens.ItemCount(), 2);
  // The selected line decides where the copied steps go.
  f.lvwItens.SetSelectedItem(&f.lvwItens.Item(2));
  host.answer("Confirma a inclusão do fluxo copiado neste componente?", ui::vbYes);
  f.cmdPaste_Click();
  EXPECT_EQ(steps_of("PD", "PA"), "10:OPA:LINHA A:3.0000:010002,20:OPB:LINHA A:3.0000:010002");
  // The pasted steps must point to PD's own composition item, ending in 2, and not keep the link
  // of the component they were copied from.
  EXPECT_EQ(scalar("SELECT count(*) FROM Process_Flow WHERE prfl_child_prod_fkey = 'PD' AND"
                   " prfl_prit_fkey = '11111111-0000-0000-0000-000000000002'"),
            "2");

  // PC unchecked and confirmed: its route goes; the own route stays.
  host.on_modal<frmCritical_Process_Flow_AddRemove>([this](frmCritical_Process_Flow_AddRemove& d) {
    d.lvwProduct.Item(1).SetChecked(false);
    host.answer(ui::vbYes);
    d.cmdSalvar_Click();
  });
  f.cmdAddRemove_Click();
  EXPECT_EQ(steps_of("PC", "PA"), "<null>");
  // O1 and O2 have no master product, so removing a component of PA must not touch them.
  EXPECT_EQ(scalar("SELECT count(*) FROM Process_Flow WHERE prfl_master_prod_fkey IS NULL"), "2");
  f.Unload();
}

// Only A1 is in the group being copied; A2 has no group and must not reach PB. On the target, B1
// gives way because it shares the group, while B2 is kept.
TEST_F(CriticalRouteTest, TheCopyReplacesTheGroupItWritesAndRefusesNothingTicked) {
  step("A1", "", "PA", 10, "OPA", "LINHA A");
  step("A2", "", "PA", 20, "OPB");
  step("B1", "", "PB", 10, "OPB", "LINHA A");  // replaced by the copy of group A
  step("B2", "", "PB", 30, "OPB", "LINHA C");  // another group: stays
  auto d = std::make_unique<frmCritical_Process_Flow_CopyTo>();
  d->Load();
  d->SetGrupo("LINHA A");
  d->SetProd_Pkey("PA");
  EXPECT_EQ(d->txtSearch.Text(), "ARMARIO");
  d->cmdLocalizar_Click();
  ASSERT_EQ(d->lvwProduct.ItemCount(), 1);  // ARMARIO GRANDE, the source left out
  // The first paste comes with nothing ticked and must stop at this message. The replies for the
  // second are queued after it, in the order the dialog asks.
  host.answer("Marque os produtos que receberão a rota crítica.", ui::vbOK);
  d->cmdPaste_Click();
  d->cmdMarcar_Click(true);
  host.answer(ui::vbYes);  // copy
  host.answer("Estrutura copiada com sucesso!", ui::vbOK);
  host.answer(ui::vbNo);  // keep the source
  d->cmdPaste_Click();
  EXPECT_EQ(steps_of("PB"), "10:OPA:LINHA A:3.0000:010002,30:OPB:LINHA C:3.0000:010002");
  EXPECT_EQ(steps_of("PA"), "10:OPA:LINHA A:3.0000:010002,20:OPB:-:3.0000:010002");

  // A "%" typed in the search is taken literally.
  auto e = std::make_unique<frmCritical_Process_Flow_CopyTo>();
  // None of the descriptions contains a percent sign, so the list is empty. Taken as an SQL
  // wildcard it would match the other products.
  e->Load();
  e->SetProd_Pkey("PA");
  e->txtSearch.SetText("%");
  e->cmdLocalizar_Click();
  EXPECT_EQ(e->lvwProduct.ItemCount(), 0);
}

}  // namespace
