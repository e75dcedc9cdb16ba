// The industrialization consoles opened from their menu commands: groups numbered, renamed and
// kept while a process names them; a process typed, with its item's cost proposed from the
// kardex, saved and listed with its total; the checks and rights that refuse a save with
// nothing written; and two workstations numbering and editing processes at the same moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/screens/forms/form_instances.h"
#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "production/industrialization/industrialization_store.h"
#include "production/screens/industrialization/frmIndustrialization.h"
#include "production/screens/industrialization/frmIndustrialization_Group_Main.h"
#include "production/screens/industrialization/frmIndustrialization_Item.h"
#include "production/screens/industrialization/frmIndustrialization_Maint.h"
#include "production/screens/production_commands.h"
#include "production/tests/production_fixture.h"
#include "shell/commands/command_registry.h"

namespace production::test {
namespace {

namespace ind = industrialization;

// Supplier 000007 and product P (code C-P); Ana holds every right on both consoles. The clock
// stands at 20/08/2026 10:00.
class IndustrializationTest : public ProductionTest {
 protected:
  // The clock is pinned on the test's connection and on the session's, so that a date taken
  // through either is the same day. The rights come last, since they name the user added just
  // before.
  void SetUp() override {
    ProductionTest::SetUp();
    pin_ = std::make_unique<voq::test::ClockPin>(
        vb::DateTime::from_parts(2026, 8, 20, 10, 0, 0),
        std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
    inbound_document_with_item();
    add_user({.key = "0000000007", .alias = "ANA", .name = "Ana"});
    grant(ind::kGroupForm, "MNU_VENDAS_GRP_INDUSTRIALIZACOES");
    grant(ind::kProcessForm, "MNU_VENDAS_INDUSTRIALIZACOES");
  }
  // The pin was given pointers to the connections, so it is released before the base class tears
  // down.
  void TearDown() override {
    pin_.reset();
    ProductionTest::TearDown();
  }
  // Replaces the form's rights instead of adding to them: the delete removes the rows of all users
  // for that form, so a later call with a shorter tag takes rights away. With "HE" an inclusion is
  // refused; with "HI" an inclusion passes, but a change or a deletion does not.
  void grant(const char* form, const char* menu, const char* tag = "HIEDP") {
    conn().execute("DELETE FROM VOQ_Rights WHERE voqr_form_name_cadastro = $1", {form});
    grant_form_rights({.menu = menu, .form = form, .tag = tag, .user = "0000000007"});
  }
  // Runs the command as the menu would and returns the form it opened. The command has to be one
  // that add_production_commands registers, as the result of find is used unchecked, and F has to
  // be the form that command shows.
  template <class F>
  F& open(const char* command) {
    shell::CommandRegistry registry;
    add_production_commands(registry);
    (*registry.find(command))();
    return Forms().get<F>();
  }
  // A new process that passes the checks, with one item worth 2 x 1.5 = 3.00 by default. Tests
  // alter one thing in it. The supplier is given by key, 01000007, while the screens show its
  // code, 000007.
  ind::Process process(double qty = 2, double cost = 1.5) {
    ind::Process p;
    p.supplier = "01000007";
    p.items.push_back(
        {"P", "C-P", "Produto P", vb::Currency::from_double(qty), vb::Currency::from_double(cost)});
    return p;
  }
  // The first columns of each row, joined by "|" and ended by a line break. It reads the cells'
  // values, and an empty one leaves nothing between its bars.
  std::string rows_of(ui::ReportControl& grid, int columns) {
    std::string out;
    for (const ui::ReportRow* row : grid.Rows()) {
      for (int c = 0; c < columns; ++c)
        out += (c ? "|" : "") + row->Record()->Item(c).Value().text_or_empty();
      out += "\n";
    }
    return out;
  }
  std::unique_ptr<voq::test::ClockPin> pin_;
  ui_test::TestHost host;
};

TEST_F(IndustrializationTest, GroupsAreNumberedRenamedAndKeptWhileAProcessNamesThem) {
  auto& f = open<frmIndustrialization_Group_Main>("CALL_Vendas_Grp_Industrializacoes");
  EXPECT_TRUE(f.Visible());
  // cmdNovo comes before each description because a save with a group on display renames that
  // group instead of adding one. The spaces around "Pintura" are not stored.
  for (const char* desc : {"  Pintura ", "Zincagem"}) {
    f.cmdNovo_Click();
    f.txtDescricao.SetText(desc);
    f.cmdSalvar_Click();
  }
  EXPECT_EQ(rows_of(f.rptGrupos, 2), "0001|Pintura\n0002|Zincagem\n");
  EXPECT_EQ(f.panCodigo.Caption(), "0002");

  // A second group of the same name is refused; the one shown is renamed in place.
  f.cmdNovo_Click();
  // Differs from the stored name only in its capital letter, so the check for duplicates must
  // ignore case.
  f.txtDescricao.SetText("pintura");
  host.answer("Já existe um grupo de industrialização com esta descrição.", ui::vbOK);
  f.cmdSalvar_Click();
  // Selecting the row drops the refused entry and brings up group 0002, so the next save renames
  // it and its number stays.
  f.rptGrupos.user_select(f.rptGrupos.Rows().Row(1));
  f.txtDescricao.SetText("Zincagem a fogo");
  f.cmdSalvar_Click();
  EXPECT_EQ(rows_of(f.rptGrupos, 2), "0001|Pintura\n0002|Zincagem a fogo\n");

  // Group 0001 is named by a process: it stays; 0002 goes.
  ind::Process p = process();
  // A process holds the group's key, not the code shown on screen, so the key is looked up first.
  p.group = scalar("SELECT ingr_pkey FROM Industrialization_Group WHERE ingr_code = '0001'");
  ASSERT_TRUE(ind::save(conn(), p).ok());
  f.rptGrupos.user_select(f.rptGrupos.Rows().Row(0));
  // Two replies, since the refusal comes only after the user has confirmed the deletion.
  host.answer("Confirma a exclusão do grupo 0001?", ui::vbYes);
  host.answer("Este grupo não pode ser excluído: há industrializações que o utilizam.", ui::vbOK);
  f.cmdExcluir_Click();
  f.rptGrupos.user_select(f.rptGrupos.Rows().Row(1));
  host.answer("Confirma a exclusão do grupo 0002?", ui::vbYes);
  f.cmdExcluir_Click();
  EXPECT_EQ(rows_of(f.rptGrupos, 2), "0001|Pintura\n");
  // With the group gone the form must hold no key, or the next save would aim at a deleted row.
  EXPECT_TRUE(f.CurrentKey().empty());
}

TEST_F(IndustrializationTest, AProcessIsTypedSavedAndListedWithItsTotal) {
  // The flag makes entries of type COMPRA count as purchases, which the cost proposal depends on.
  conn().execute_script(
      "UPDATE Moviment_Type SET moty_compra = 1 WHERE moty_pkey = 'COMPRA';"
      "INSERT INTO Industrialization_Group (ingr_pkey, ingr_code, ingr_desc) VALUES"
      " ('G1', '0001', 'Pintura');");
  stock_in("P", kMP, 10, 2.3456);
  auto& f = open<frmIndustrialization_Maint>("CALL_Vendas_Industrializacoes");
  EXPECT_EQ(f.rptIndustrializacoes.Rows().Count(), 0);
  // The handler only runs when cmdNovo_Click below opens the dialog. The one for the item dialog
  // is registered inside it in the same way, just before the click that needs it.
  host.on_modal<frmIndustrialization>([&](frmIndustrialization& d) {
    EXPECT_EQ(d.panNumero.Caption(), "(nova)");
    d.txtFornecedor.user_type("7");
    d.txtFornecedor.RaiseLookup(ui::kLookupCode);
    EXPECT_EQ(d.txtFornecedor.Description(), "Fornecedor");
    // Entry 0 of the list is not a group, so the only group stands at 1.
    d.cboGrupo.SetListIndex(1);
    // The status value is used as the list index, which holds only while the list keeps the order
    // of the enumeration.
    d.cboSituacao.SetListIndex(static_cast<int>(ind::Status::Sent));
    host.on_modal<frmIndustrialization_Item>([&](frmIndustrialization_Item& i) {
      i.txtProduto.user_type("C-P");
      i.txtProduto.RaiseLookup(ui::kLookupCode);
      // The product's last purchase entry proposes the cost, to four decimals.
      EXPECT_DOUBLE_EQ(i.txtCusto.Value(), 2.3456);
      host.answer("Quantidade inválida!", ui::vbOK);
      i.cmdOK_Click();
      // 3 x 2.3456 = 7.0368, shown as 7.04. The first OK was refused because no quantity had been
      // entered, and the dialog stayed open for another try.
      i.txtQtde.user_enter(3);
      EXPECT_EQ(i.lblTotal.Caption(), "7.04");
      i.cmdOK_Click();
    });
    d.cmdIncluirItem_Click();
    EXPECT_EQ(d.lblTotal.Caption(), "7.04");
    host.answer("Industrialização gravada com o número 0000000001.", ui::vbOK);
    // The number is given on saving: until then the panel reads "(nova)". Saving leaves the dialog
    // open, so it is closed explicitly.
    d.cmdSalvar_Click();
    EXPECT_EQ(d.panNumero.Caption(), "0000000001");
    d.cmdFechar.user_click();
  });
  f.cmdNovo_Click();
  // The list is read without a new search, so returning from the dialog must have refreshed it. No
  // date was typed: both dates are the pinned day, and the return date is still empty.
  EXPECT_EQ(rows_of(f.rptIndustrializacoes, 8),
            "0000000001|20/08/2026|000007 - Fornecedor|Pintura|20/08/2026||Enviada|7.04\n");
  // The stored factors keep their four decimals; rounding to 7.04 belongs to the display alone.
  EXPECT_EQ(number("SELECT init_qtde * init_unit_cust FROM Industrialization_Item"), "7.0368");

  // Narrowed by status and by supplier.
  f.cboSituacao.SetListIndex(1 + static_cast<int>(ind::Status::Returned));
  f.cmdPesquisar_Click();
  EXPECT_EQ(f.rptIndustrializacoes.Rows().Count(), 0);
  f.cboSituacao.SetListIndex(0);
  f.txtFornecedor.user_type("8");
  f.txtFornecedor.RaiseLookup(ui::kLookupCode);
  host.answer("O fornecedor informado não existe.", ui::vbOK);
  f.cmdPesquisar_Click();
  // The unknown code has to be cleared before the search can run again; an empty supplier does not
  // narrow the list.
  f.txtFornecedor.ClearField();
  f.cmdPesquisar_Click();
  ASSERT_EQ(f.rptIndustrializacoes.Rows().Count(), 1);

  // Opened again, it comes back returned.
  f.rptIndustrializacoes.SetFocusedRow(&f.rptIndustrializacoes.Rows().Row(0));
  host.on_modal<frmIndustrialization>([&](frmIndustrialization& d) {
    EXPECT_EQ(d.txtFornecedor.Code(), "000007");
    ASSERT_EQ(d.Current().items.size(), 1u);
    // The status alone is refused until a return date is set. The second save then keeps the
    // number 0000000001, so the process is updated and not added again.
    d.cboSituacao.SetListIndex(static_cast<int>(ind::Status::Returned));
    host.answer("Informe a data de retorno.", ui::vbOK);
    d.cmdSalvar_Click();
    d.dtpRetorno.SetValue(vb::DateTime::from_parts(2026, 8, 25));
    host.answer("Industrialização gravada com o número 0000000001.", ui::vbOK);
    d.cmdSalvar_Click();
    d.cmdFechar.user_click();
  });
  f.cmdAbrir_Click();
  EXPECT_EQ(rows_of(f.rptIndustrializacoes, 8),
            "0000000001|20/08/2026|000007 - Fornecedor|Pintura|20/08/2026|25/08/2026|Retornada|"
            "7.04\n");
}

// What keeps a process from being saved: the message, and nothing written.
TEST_F(IndustrializationTest, ASaveTheChecksOrTheRightsRefuseWritesNothing) {
  struct Case {
    const char* name;
    std::function<void(ind::Process&)> change;
    const char* message;
  };
  const auto day = [](int d) { return vb::DateTime::from_parts(2026, 8, d); };
  // Each case breaks one rule of an otherwise valid process, so the message can only come from
  // that rule. The calls go straight to the store, which therefore has to check by itself and not
  // rely on the screens.
  const Case cases[] = {
      {"no supplier", [](ind::Process& p) { p.supplier.clear(); },
       "Informe o fornecedor que fará a industrialização."},
      {"unknown supplier", [](ind::Process& p) { p.supplier = "01000099"; },
       "O fornecedor informado não existe."},
      {"sent without date", [](ind::Process& p) { p.status = ind::Status::Sent; },
       "Informe a data de envio."},
      {"returned before sent",
       [&](ind::Process& p) {
         // One day apart, the 9th against the 10th, the smallest step by which whole dates can be
         // in the wrong order.
         p.sent = day(10);
         p.returned = day(9);
       },
       "A data de retorno não pode ser anterior à data de envio."},
      {"no items", [](ind::Process& p) { p.items.clear(); },
       "Inclua ao menos um item na industrialização."},
      {"zero quantity", [](ind::Process& p) { p.items[0].quantity = vb::Currency(); },
       "Quantidade inválida!"},
      {"negative cost",
       [](ind::Process& p) { p.items[0].unit_cost = -vb::Currency::from_units(1); },
       "Custo inválido!"},
      {"group deleted", [](ind::Process& p) { p.group = "GONE"; },
       "O grupo de industrialização escolhido foi excluído por outra estação."},
  };
  // The process is built afresh for each case, so a change does not carry over into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ind::Process p = process();
    c.change(p);
    EXPECT_EQ(ind::save(conn(), p).error, c.message);
  }
  // Without the right to include, neither a process nor a group is written; without the right
  // to delete, a group stays.
  grant(ind::kProcessForm, "MNU_VENDAS_INDUSTRIALIZACOES", "HE");
  // The process itself is valid here; only the missing right can stop it.
  EXPECT_EQ(ind::save(conn(), process()).error,
            "Você não possui permissão para incluir registros nesta tela.");
  // An empty key adds a group, and the key returned makes the next call a change. The same rights
  // thus let the first save through and refuse the second.
  grant(ind::kGroupForm, "MNU_VENDAS_GRP_INDUSTRIALIZACOES", "HI");
  const ind::Outcome g = ind::save_group(conn(), {}, "Pintura");
  ASSERT_TRUE(g.ok());
  EXPECT_EQ(ind::save_group(conn(), g.key, "Outra").error,
            "Você não possui permissão para alterar registros nesta tela.");
  EXPECT_EQ(ind::delete_group(conn(), g.key).error,
            "Você não possui permissão para excluir registros nesta tela.");
  // Checked once for all the refusals above: no process was written, and the one permitted group
  // was neither renamed to "Outra" nor deleted.
  EXPECT_EQ(scalar("SELECT count(*) FROM Industrialization"), "0");
  EXPECT_EQ(scalar("SELECT string_agg(ingr_desc, ',') FROM Industrialization_Group"), "Pintura");
}

// The cost an item starts with: the newest purchase entry of the kardex, or of the movement
// type goods come back from industrialization with once the setting names it.
TEST_F(IndustrializationTest, TheItemsCostIsTheNewestPurchaseOrReturnEntry) {
  // Each entry has its own cost, so a wrong pick shows. The two newest must be passed over: 9.99
  // is an exit and 8.88 is of a type not marked as a purchase. That leaves 4.10 until the setting
  // names RETIND, whose 6.25 is newer and lies in another warehouse.
  conn().execute_script(
      "UPDATE Moviment_Type SET moty_compra = 1 WHERE moty_pkey = 'COMPRA';"
      "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo) VALUES ('RETIND',"
      " 'Retorno de industrialização', 'E');"
      "INSERT INTO Kardex (kard_prod_fkey, kard_almx_fkey, kard_moty_fkey, kard_tipo, kard_custo,"
      " kard_data) VALUES"
      " ('P', 'ALMX-MP', 'COMPRA', 'E', 4.10, '2026-08-01'),"
      " ('P', 'ALMX-PA', 'RETIND', 'E', 6.25, '2026-08-05'),"
      " ('P', 'ALMX-MP', 'COMPRA', 'S', 9.99, '2026-08-07'),"
      " ('P', 'ALMX-MP', 'ENT', 'E', 8.88, '2026-08-08');");
  EXPECT_EQ(ind::starting_unit_cost(conn(), "P").to_string(), "4.1");
  // An UPDATE, so the setting's row has to exist already; without it nothing would change and the
  // next call would still give 4.1.
  conn().execute(
      "UPDATE VOQ_Setting SET sett_valu = 'RETIND' WHERE sett_pkey = 'INDU_IN_MOTY_FKEY'");
  EXPECT_EQ(ind::starting_unit_cost(conn(), "P").to_string(), "6.25");
  // A product with no entries starts at zero instead of failing.
  EXPECT_EQ(ind::starting_unit_cost(conn(), "NONE").to_string(), "0");
}

// Two workstations save new processes and groups at the same moment: each gets its own number.
// Then both save one process they opened at the same version: one save is kept whole, the
// other is refused.
TEST_F(IndustrializationTest, TwoWorkstationsNumberAndEditProcessesApart) {
  // Each process sets up its own workstation before together(), so that only the saves compete. It
  // reports 1 when both its group and its process were stored.
  std::vector<int> saved = voq::test::run_as_processes(2, [&](int i, const auto& together) {
    become_workstation();
    together();
    const bool group = ind::save_group(conn(), {}, "Grupo " + std::to_string(i)).ok();
    const bool proc = ind::save(Session().Connection(), process(1 + i)).ok();
    return group && proc ? 1 : 0;
  });
  EXPECT_EQ(saved, (std::vector<int>{1, 1}));
  // Two separate numbers without a gap: neither save reused the other's number or skipped one.
  EXPECT_EQ(scalar("SELECT string_agg(indu_docu_numb, ',' ORDER BY indu_docu_numb) FROM"
                   " Industrialization"),
            "0000000001,0000000002");
  EXPECT_EQ(scalar("SELECT string_agg(ingr_code, ',' ORDER BY ingr_code) FROM"
                   " Industrialization_Group"),
            "0001,0002");

  const std::string key =
      scalar("SELECT indu_pkey FROM Industrialization WHERE indu_docu_numb = '0000000001'");
  std::vector<int> edits = voq::test::run_as_processes(2, [&](int i, const auto& together) {
    become_workstation();
    // Loaded before together() so that both hold the same version. Loaded after it, the slower one
    // could read the other's finished save, and both would succeed.
    ind::Process p = *ind::load(Session().Connection(), key);
    // Each side writes two items with one quantity of its own, 10 or 11, so rows from both sides
    // would show as two different quantities.
    p.items[0].quantity = vb::Currency::from_units(10 + i);
    p.items.push_back(p.items[0]);
    together();
    const ind::Outcome out = ind::save(Session().Connection(), p);
    if (out.ok()) return 1;
    // 0 stands for the expected refusal. Another error gives -1, which fails the comparison below
    // instead of passing for a lost race.
    return out.error.rfind("Esta industrialização foi alterada em outra estação", 0) == 0 ? 0 : -1;
  });
  // Either side may win, so the results are sorted before they are compared.
  std::sort(edits.begin(), edits.end());
  EXPECT_EQ(edits, (std::vector<int>{0, 1}));
  // "2 1/2" reads as version 2, one distinct quantity, two item rows. A second accepted save would
  // have raised the version further, and mixed items would change the other two figures.
  EXPECT_EQ(scalar("SELECT indu_versao || ' ' || (SELECT count(DISTINCT init_qtde) || '/' ||"
                   " count(*) FROM Industrialization_Item WHERE init_indu_fkey = indu_pkey) FROM"
                   " Industrialization WHERE indu_pkey = $1",
                   {db::Value(key)}),
            "2 1/2");
}

}  // namespace
}  // namespace production::test
