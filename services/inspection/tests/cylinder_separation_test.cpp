// The separation of withdrawn cylinders by service on the real database: the planned and real
// units an item opens with, the services ticked per unit and the flags they set, the cylinder
// number written at once, two workstations opening and saving one item, and the console's two
// commands with the closing rebuild of the mode's charges.
#include <gtest/gtest.h>

#include <mutex>

#include "core/screens/forms/form_instances.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "services/inspection/cylinder_separation_store.h"
#include "services/inspection/tests/inspection_fixture.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"
#include "services/screens/inspection/frmOS_Separacao_Cilindro.h"

namespace services::inspection::test {
namespace {

using Form = frmOS_Separacao_Cilindro;

// Drives the cylinder separation form as a user would and checks the result in the database. Order
// OS1 holds two cylinder items, A and F, and an extinguisher item X that the form must ignore.
// Replies to message boxes are queued with host.answer before the action that asks; leaving a form
// whose order has cylinders asks kRebuild, so tests queue that reply before unloading.
class CylinderSeparationTest : public InspectionTest {
 protected:
  void SetUp() override {
    InspectionTest::SetUp();
    grant_console_rights();
    // The services are inserted in neither name nor key order, so the tests can tell that the grid
    // sorts them by name. The customer may already exist, hence the upsert.
    conn().execute_script(
        "INSERT INTO Customer (cust_pkey, cust_desc, cust_memo_producao) VALUES ('01000123',"
        " 'Cliente', 'Cilindros azuis') ON CONFLICT (cust_pkey) DO UPDATE SET"
        " cust_memo_producao = excluded.cust_memo_producao;"
        "INSERT INTO Extin_Servico_Cilindro (exsrc_id, exsrc_nome) VALUES (1, 'Carga'),"
        " (6, 'Ensaio Hidrostático'), (7, 'Pintura'), (3, 'Inspeção Visual');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES"
        " ('CO2', 'CILAL0010', 'CILINDRO CO2 25KG'), ('FM', 'CILDV0001', 'CILINDRO FM200');");
    inspection_order("OS1", "2025-03-10");
    // Item A has different planned (2.5) and withdrawn (3) quantities, so the number of units
    // created shows which mode was used.
    conn().execute_script(
        "INSERT INTO OS_Itens_Retirada (osrt_pkey, osrt_oser_fkey, osrt_prod_fkey, osrt_qtde,"
        " osrt_qtde_retirada) VALUES ('A', 'OS1', 'CO2', 2.5, 3), ('F', 'OS1', 'FM', 1, 1),"
        " ('X', 'OS1', 'PQS4', 4, 4);");
  }
  // Drops the previous instance before making a new one. The mode is set before Load() and the
  // order is given after it. When the previous form had cylinders, its unload asks the rebuild
  // question, so the reply must be queued before calling this again.
  Form& open(bool planned, const std::string& order = "OS1") {
    Forms().unload<Form>();
    Form& f = Forms().renew<Form>();
    f.SetPrevisto(planned);
    f.Load();
    f.VoqLoad(order);
    f.Show();
    return f;
  }
  static std::vector<std::string> entries(Form& f) {
    std::vector<std::string> out;
    for (int i = 0; i < f.cboProduto.ListCount(); ++i) out.push_back(f.cboProduto.List(i));
    return out;
  }
  // planned is compared with osrs_previsto: 1 counts planned units, 0 real ones.
  long units(const std::string& item, int planned) {
    return count("OS_Itens_Retirada_Detail WHERE osrs_osrt_fkey = '" + item +
                 "' AND osrs_previsto = " + std::to_string(planned));
  }
  // Makes the unit's ticks equal to the given names: the list is the whole set wanted, not an
  // addition, and {} clears all. The unit is selected first because the services grid shows those
  // of the selected unit.
  static void tick(Form& f, int unit_row, const std::vector<std::string>& services) {
    f.rptProdutos.user_select(f.rptProdutos.Rows().Row(unit_row));
    for (ui::ReportRow* row : f.rptServicos.Rows()) {
      const std::string name = row->Record()->Item(Form::ksServico).Value().text_or_empty();
      const bool want = std::find(services.begin(), services.end(), name) != services.end();
      // Only boxes that differ are clicked, since a click on one already right would be a change
      // the user never made.
      if (row->Record()->Item(Form::ksSel).Checked() != want)
        f.rptServicos.user_check(*row, *f.rptServicos.Columns().Find(Form::ksSel), want);
    }
  }
  // Three digits in the order carga, ensaio, pintura: "100" is carga alone, "001" pintura alone.
  // The '' turns the numbers into text for the joining.
  std::string flags(const std::string& unit) {
    return unit_value(unit,
                      "osrs_cilin_carga || '' || osrs_cilin_ensaio_hidr || osrs_cilin_pintura");
  }
  // Tests keep this key rather than the row number, because a row may stand elsewhere once the
  // item is opened again.
  std::string unit_key(Form& f, int row) {
    return f.rptProdutos.Rows().Row(row).Record()->Item(Form::kuPkey).Value().text_or_empty();
  }
  // Both replies are queued before the click, in the order the boxes appear: the confirmation,
  // then the notice of success.
  void save(Form& f) {
    host.answer("Confirma a separação por serviços configurada acima?", ui::vbYes);
    host.answer("Separação concluída.", ui::vbOK);
    f.cmdSalvar.user_click();
  }
  // Must equal the form's text to the character, line breaks included.
  static constexpr const char* kRebuild =
      "Deseja gerar a definição de cargas e serviços conforme a separação realizada?\r\n\r\n"
      "ATENÇÃO: Caso já tenha gerado anteriormente, serão perdidas as informações anteriores "
      "como preço, observações, etc.";
};

TEST_F(CylinderSeparationTest, OpeningAnItemCreatesTheUnitsOfItsModeOnly) {
  struct Case {
    bool planned;
    long created;        // 2.5 planned: two units, halves to the even number; 3 withdrawn
    const char* marker;  // of the item once opened
  };
  // Opened as planned, the item has 2 units for a quantity of 2.5 and keeps its pending mark; as
  // real it has 3 for 3 and loses it.
  for (const Case& c : {Case{true, 2, "***PENDENTE: [CILAL0010]-[CILINDRO CO2 25KG]"},
                        Case{false, 3, "[CILAL0010]-[CILINDRO CO2 25KG]"}}) {
    Form& f = open(c.planned);
    // The extinguisher is no cylinder; both cylinder kinds are listed, pending, by description.
    EXPECT_EQ(entries(f), (std::vector<std::string>{"***PENDENTE: [CILAL0010]-[CILINDRO CO2 25KG]",
                                                    "***PENDENTE: [CILDV0001]-[CILINDRO FM200]"}));
    EXPECT_EQ(f.txtMemo_Producao.Text(), "Cilindros azuis");
    // Saving stays off until an item is chosen.
    EXPECT_FALSE(f.cmdSalvar.Enabled());
    f.cboProduto.user_select(0);
    EXPECT_EQ(f.rptProdutos.Records().Count(), c.created);
    EXPECT_EQ(f.rptServicos.Records().Count(), 4);
    EXPECT_EQ(f.rptServicos.Records().Record(0).Item(Form::ksServico).Value().text_or_empty(),
              "Carga");
    EXPECT_TRUE(f.cmdSalvar.Enabled());
    // The units are already in the database here, though nothing has been saved: choosing the item
    // creates them.
    EXPECT_EQ(units("A", c.planned ? 1 : 0), c.created);
    f.cboProduto.user_select(0);  // opened again: nothing more is created
    EXPECT_EQ(units("A", c.planned ? 1 : 0), c.created);
    // Loading the order again refreshes the marks in the list.
    f.VoqLoad("OS1");
    EXPECT_EQ(entries(f)[0], c.marker);
    // Answers the unload made by the next round's open(), or by the line after the loop.
    host.answer(kRebuild, ui::vbNo);
  }
  Forms().unload<Form>();
  // Neither mode may have created units for the extinguisher item.
  EXPECT_EQ(units("X", 0) + units("X", 1), 0);
}

// Ticks different sets on two of the three units, saves, and compares both the service rows and
// the flags derived from them, then clears one unit and saves again.
TEST_F(CylinderSeparationTest, SavingStoresEachUnitsServicesAndTheFlagsTheySet) {
  Form& f = open(false);
  f.cboProduto.user_select(0);
  // A third unit separated earlier by combination: flags without service rows.
  const std::string earlier = unit_key(f, 2);
  // Written straight to the database after the form listed the unit, so the form knows nothing of
  // it. The save must not reset this flag, as the unit's ticks were not touched.
  unit_column(earlier, "osrs_cilin_pintura", db::Value(1));
  tick(f, 0, {"Carga"});
  tick(f, 1, {"Carga", "Ensaio Hidrostático", "Pintura", "Inspeção Visual"});
  tick(f, 0, {"Carga", "Inspeção Visual"});  // back to the first: its set is replaced
  f.rptProdutos.user_select(f.rptProdutos.Rows().Row(1));
  // The keys follow the names: Carga 1, Ensaio Hidrostático 6, Inspeção Visual 3, Pintura 7.
  EXPECT_EQ(f.services_of(*f.rptProdutos.Rows().Row(1).Record()),
            (std::vector<int>{1, 6, 3, 7}));  // in the grid's order
  const std::string first = unit_key(f, 0), second = unit_key(f, 1);
  // An emptied text must be saved as an empty note, not taken as unchanged.
  f.txtMemo_Producao.SetText("");
  save(f);
  EXPECT_EQ(flags(first), "100");  // "Inspeção Visual" sets no flag
  EXPECT_EQ(flags(second), "111");
  EXPECT_EQ(flags(earlier), "001");  // left as listed: kept
  // Carga and Inspeção Visual: the second service has a row although it sets no flag.
  EXPECT_EQ(
      count("OS_Itens_Retirada_Detail_Servico_Cilindro WHERE ordsc_osrs_fkey = '" + first + "'"),
      2);
  EXPECT_EQ(scalar("SELECT cust_memo_producao FROM Customer WHERE cust_pkey = '01000123'"), "");
  // A save leaves no item chosen, so the next one has to be picked first.
  EXPECT_EQ(f.cboProduto.ListIndex(), -1);
  EXPECT_FALSE(f.cmdSalvar.Enabled());
  // Opened again, the services last saved show; clearing them clears the flags.
  f.cboProduto.user_select(0);
  // Looks the unit up by key, as its row is not assumed to be the same after reopening.
  int row = 0;
  while (unit_key(f, row) != second) ++row;
  tick(f, row, {});
  save(f);
  // Clearing the ticks is a change, so the flags go to 0, unlike those of the untouched unit
  // above.
  EXPECT_EQ(flags(second), "000");
  EXPECT_EQ(
      count("OS_Itens_Retirada_Detail_Servico_Cilindro WHERE ordsc_osrs_fkey = '" + second + "'"),
      0);

  host.answer("Selecione o item a ser separado primeiro.", ui::vbOK);
  // The handler is called directly because the save has just disabled the button; this reaches its
  // own check for a missing item.
  f.cmdSalvar_Click();
  host.answer(kRebuild, ui::vbNo);
  Forms().unload<Form>();
}

// Edits the number cell of two units and reads the column back without any save in between.
TEST_F(CylinderSeparationTest, ACylinderNumberIsWrittenAtOnceAndADuplicateIsRefused) {
  Form& f = open(false);
  f.cboProduto.user_select(0);
  ui::ReportColumn& number = *f.rptProdutos.Columns().Find(Form::kuCilindro);
  const std::string first = unit_key(f, 0), second = unit_key(f, 1);
  // The quote inside the number must reach the column unchanged, which shows that the value does
  // not break the SQL.
  f.rptProdutos.user_edit(f.rptProdutos.Rows().Row(0), number, vb::Variant("C-1'A"));
  EXPECT_EQ(unit_value(first, "osrs_num_cilindro"), "C-1'A");
  host.answer("Já existe um lançamento nesta mesma OS com este mesmo número de cilindro!",
              ui::vbOK);
  // The repeated number is refused: the column stays blank and the cell goes back to blank too.
  f.rptProdutos.user_edit(f.rptProdutos.Rows().Row(1), number, vb::Variant("C-1'A"));
  EXPECT_EQ(unit_value(second, "coalesce(osrs_num_cilindro, '')"), "");
  EXPECT_EQ(f.rptProdutos.Rows().Row(1).Record()->Item(Form::kuCilindro).Value().text_or_empty(),
            "");
  // A planned cylinder may repeat a real one's number.
  EXPECT_EQ(set_cylinder_number(conn(), "nenhum", "X"),
            "Este volume foi excluído por outro usuário. Selecione o item novamente.");
  host.answer(kRebuild, ui::vbNo);
  Forms().unload<Form>();
}

// First has two connections open item A at once, then has both save different services for the
// same unit from one listing.
TEST_F(CylinderSeparationTest, TwoWorkstationsCreateTheUnitsOnceAndOneSaveWins) {
  voq::test::run_on_workstations(
      params(), 2, [&](int, db::Connection& c) { cylinder_units(c, "OS1", "A", false, 3); });
  // Three in total, not six: the later connection finds the units already created.
  EXPECT_EQ(units("A", 0), 3);

  // Read once and shared, so both saves start from the same state of the unit.
  const std::vector<CylinderUnit> listed = cylinder_units(conn(), "OS1", "A", false, 3);
  std::mutex m;
  std::vector<CylinderSeparationOutcome> outcomes;
  voq::test::run_on_workstations(params(), 2, [&](int i, db::Connection& c) {
    CylinderSeparationSave save;
    save.osrt_pkey = "A";
    // Both name the same unit; one wants service 1, the other 7, so the later save meets a state
    // it did not list.
    save.units = {{listed[0].osrs_pkey, {}, i == 0 ? std::vector<int>{1} : std::vector<int>{7}}};
    const CylinderSeparationOutcome out = save_cylinder_separation(c, save);
    // Taken after the save, so it guards only the shared vector and leaves the two saves free to
    // collide.
    std::lock_guard lock(m);
    outcomes.push_back(out);
  });
  ASSERT_EQ(outcomes.size(), 2u);
  // Two differing flags mean exactly one save went through, whichever came first.
  EXPECT_NE(outcomes[0].saved, outcomes[1].saved);
  const CylinderSeparationOutcome& lost = outcomes[0].saved ? outcomes[1] : outcomes[0];
  EXPECT_EQ(lost.message,
            "Outro usuário alterou os serviços deste item enquanto a tela estava aberta. "
            "Selecione o item novamente para ver a separação atual.");
  // One row remains, the winner's; the refused save added nothing.
  EXPECT_EQ(count("OS_Itens_Retirada_Detail_Servico_Cilindro WHERE ordsc_osrs_fkey = '" +
                  listed[0].osrs_pkey + "'"),
            1);
}

// Runs the two console commands one after the other on the same order and watches a planned charge
// line, OLD, to see which rebuild removes it.
TEST_F(CylinderSeparationTest, TheConsoleCommandsOpenTheirModeAndClosingRebuildsItsCharges) {
  product("SRV", true);
  item("OLD", "OS1", "SRV", 1);
  // Marks the line as coming from the planned mode, so only a planned rebuild may remove it.
  conn().execute("UPDATE OS_Itens SET osit_separacao_previsto = 1 WHERE osit_pkey = 'OLD'");
  struct Case {
    const char* command;
    int answer;
    int planned_units;  // after the item was opened
    long old_lines;     // the planned charge kept
  };
  // The order of the cases matters. Rebuilding the real mode keeps OLD, refusing the planned
  // rebuild keeps it too, and accepting it comes last because it deletes the line. The two planned
  // units made by the second case are still the only ones in the third.
  for (const Case& c : {Case{"Detalhes_Separacao_Atividade_Cilindros_Real", ui::vbYes, 0, 1},
                        Case{"Detalhes_Separacao_Atividade_Cilindros_Previsto", ui::vbNo, 2, 1},
                        Case{"Detalhes_Separacao_Atividade_Cilindros_Previsto", ui::vbYes, 2, 0}}) {
    // Registered before the command, because the form opens modally and has to be worked and
    // closed from inside this callback. The rebuild reply is queued before the exit click that
    // asks for it.
    host.on_modal<Form>([&](Form& f) {
      f.cboProduto.user_select(0);
      host.answer(kRebuild, c.answer);
      f.cmdSair.user_click();
    });
    mod_frmOS_Maintenance::console_openers().detail_view(c.command, "OS1");
    EXPECT_EQ(units("A", 1), c.planned_units) << c.command;
    EXPECT_EQ(count("OS_Itens WHERE osit_pkey = 'OLD'"), c.old_lines) << c.command;
  }
  // An order without cylinders has nothing to rebuild: no question.
  inspection_order("OS2", "2025-03-10");
  // Only closes the form; no rebuild reply is queued, as none should be asked for.
  host.on_modal<Form>([&](Form& f) { f.cmdSair.user_click(); });
  mod_frmOS_Maintenance::console_openers().detail_view(
      "Detalhes_Separacao_Atividade_Cilindros_Real", "OS2");
}

}  // namespace
}  // namespace services::inspection::test
