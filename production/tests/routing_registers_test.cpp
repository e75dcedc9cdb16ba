// The production registers on the real database: the operations tree with its codes, filter,
// removal and editor (linked products, dictionary, default values), the equipment register and
// the operators register with their link lists, and what two workstations saving at once get.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "forms/screens/masterdata/mod_Cadastro_Codejock.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "production/routings/equipment_store.h"
#include "production/routings/operations_store.h"
#include "production/screens/routings/frmCadOurEquipments.h"
#include "production/screens/routings/frmCadTechinical_Production.h"
#include "production/screens/routings/frmOperations_and_Activities.h"
#include "production/screens/routings/frmOperations_and_Activities_Add.h"
#include "production/screens/routings/frmOperations_and_Activities_Add_Padroes.h"

namespace {

namespace routings = production::routings;
using Strings = std::vector<std::string>;

constexpr const char* kConfirm = "Confirma a gravação dos dados?";

class RoutingTest : public voq::test::SessionTest {
 protected:
  // The session is replaced before the base fixture starts, so nothing an earlier test left in
  // this global reaches the new one. The user is added before being made current, and is then
  // given rights on the four forms these tests rely on.
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    add_user({.key = "0000000007", .alias = "ANA", .name = "Ana"});
    Session().UserKey = "0000000007";
    Session().Computer = "ESTACAO1";
    grant_form_rights({.menu = "MNU_PRODUCAO_ROTA_CRITICA",
                       .form = "frmCritical_Process_Flow",
                       .user = "0000000007"});
    grant_form_rights({.menu = "MNU_CADASTRO_OPERACOES_ATIVIDADES",
                       .form = "frmOperations_and_Activities",
                       .user = "0000000007"});
    grant_form_rights({.menu = "MNU_CADASTRO_EQUIPTO_RECURSOS",
                       .form = "frmCadOurEquipments",
                       .user = "0000000007"});
    grant_form_rights({.menu = "MNU_CADASTRO_OPERADORES",
                       .form = "frmCadTechinical_Production",
                       .user = "0000000007"});
  }
  std::string scalar(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }
  // Inserts an operation with the code the test wants, without going through the store. The
  // numeric id is still the highest plus one, starting at 1 in an empty table, so operations added
  // later through the store carry on from it.
  void add_operation(const std::string& key, const std::string& code, const std::string& name,
                     int blocking = 0) {
    conn().execute(
        "INSERT INTO Operations_And_Activities (oper_pkey, oper_id, oper_classification,"
        " oper_desc, oper_bloqueio) VALUES ($1, (SELECT COALESCE(MAX(oper_id), 0) + 1 FROM"
        " Operations_And_Activities), $2, $3, $4)",
        {db::Value(key), db::Value(code), db::Value(name), db::Value(blocking)});
  }
  // The form is loaded but not shown, which is enough to fill the tree. The caller owns it and it
  // goes away at the end of the test.
  std::unique_ptr<frmOperations_and_Activities> open_tree() {
    auto f = std::make_unique<frmOperations_and_Activities>();
    f->SetShowModal(true);
    f->Load();
    return f;
  }
  // Every node but the root as "parent > text", "*" marking a bold red one.
  static Strings shape(frmOperations_and_Activities& f) {
    // Nodes are counted from 1 and the first is the root. Starting at 2 skips it and means that
    // each node read here has a parent.
    Strings out;
    for (int i = 2; i <= f.trvNodes.Count(); ++i) {
      ui::Node& n = f.trvNodes.Item(i);
      out.push_back(n.Parent()->Text() + " > " + n.Text() + (n.Bold() ? "*" : ""));
    }
    return out;
  }
  // An empty key stands for the root, which has no operation behind it and so cannot be found by
  // key.
  void select(frmOperations_and_Activities& f, const std::string& key) {
    f.trvNodes.SetSelectedItem(key.empty() ? &f.trvNodes.Item(1) : f.node_of(key));
  }
  // The user adds an operation named `name` under the node of `key` ("" for the root).
  void add_under(frmOperations_and_Activities& f, const std::string& key, const std::string& name) {
    // The new operation goes under the selected node, so the selection comes first. The handler is
    // registered before the click because the editor is modal, and it holds its own copy of the
    // name.
    select(f, key);
    host.on_modal<frmOperations_and_Activities_Add>([name](frmOperations_and_Activities_Add& d) {
      d.txtNome.SetText(name);
      d.cmdSalvar.Click();
    });
    f.cmdAdicionar.Click();
  }
  // A service value of 1 makes the product a service, as needed for the one an operation names as
  // its service product.
  void add_product(const std::string& key, const std::string& code, int service = 0) {
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_service) VALUES ($1,"
        " $2, $3, $4)",
        {db::Value(key), db::Value(code), db::Value("PRODUTO " + code), db::Value(service)});
  }
  // The employee's key is built with the same function the operators use. Code "12" gives
  // 010010000012, the key under which the equipment tests insert their operator.
  void add_employee(const std::string& code, const std::string& name) {
    conn().execute("INSERT INTO Employee (empl_pkey, empl_code, empl_desc) VALUES ($1, $2, $3)",
                   {db::Value(routings::operator_key(code)), db::Value(code), db::Value(name)});
  }
  // The screens have one of two kinds of toolbar. The requires test picks the right one when the
  // template is compiled, so a form needs only the member it has, and the tests press buttons by
  // the same key on both.
  template <class F>
  static void press(F& f, const char* key) {
    if constexpr (requires { f.tlbToolBar; }) {
      f.tlbToolBar.user_click(*mod_Cadastro::GetToolbarButton(f, key));
    } else {
      f.cmbToolbar.user_execute(*mod_Cadastro_Codejock::GetToolbarButton(f, key));
    }
  }
  // Types a code as a user would. The field takes the focus before the text is set, and Return
  // then makes the form look the code up.
  template <class F>
  static void enter_code(F& f, const std::string& code) {
    f.txtCode.SetFocus();
    f.txtCode.SetText(code);
    f.user_key(ui::vbKeyReturn);
  }

  ui_test::TestHost host;
};

// --- Operations ------------------------------------------------------------------------------

TEST_F(RoutingTest, NewCodesFollowTheHighestSiblingAtEachLevel) {
  // With no operations at all the first root code is 001.
  EXPECT_EQ(routings::next_classification(""), "001");
  // Twelve roots take the codes past 9, where the padding goes from two zeros to one. The next
  // root must be 013.
  for (int i = 1; i <= 12; ++i) {
    const std::string code = (i < 10 ? "00" : "0") + std::to_string(i);
    add_operation("R" + code, code, "RAIZ " + code);
  }
  // Children 1 and 7 leave a gap. The next code is 004.008, since numbering follows the highest
  // sibling and does not fill 002 to 006.
  add_operation("C1", "004.001", "FILHO 1");
  add_operation("C7", "004.007", "FILHO 7");
  // This grandchild counts at its own level: it leads to 004.007.004 and does not affect the next
  // child of 004.
  add_operation("G1", "004.007.003", "NETO");
  EXPECT_EQ(routings::next_classification(""), "013");
  EXPECT_EQ(routings::next_classification("004"), "004.008");
  EXPECT_EQ(routings::next_classification("004.007"), "004.007.004");
  // 005 has no children yet, so its first one gets 001.
  EXPECT_EQ(routings::next_classification("005"), "005.001");
}

TEST_F(RoutingTest, TheTreeFiltersByNameAndHangsAnOrphanUnderTheRoot) {
  add_operation("A", "001", "CORTE");
  // Blocking is set here, which is why this node is expected in bold in the listings.
  add_operation("B", "001.001", "CORTE A LASER", 1);
  add_operation("C", "002", "SOLDA");
  add_operation("D", "002.001", "CORTE D'ÁGUA");
  auto f = open_tree();
  EXPECT_EQ(
      shape(*f),
      (Strings{"Operações e Atividades > 001 - CORTE", "001 - CORTE > 001.001 - CORTE A LASER*",
               "Operações e Atividades > 002 - SOLDA", "002 - SOLDA > 002.001 - CORTE D'ÁGUA"}));
  // The filter is typed in lower case and still finds the names. 002.001 matches but its parent
  // SOLDA does not, so it hangs under the root with its full code. 001.001 keeps its parent
  // because that one matches too.
  f->txtSearch.SetText("corte");
  EXPECT_EQ(shape(*f), (Strings{"Operações e Atividades > 001 - CORTE",
                                "001 - CORTE > 001.001 - CORTE A LASER*",
                                "Operações e Atividades > 002.001 - CORTE D'ÁGUA"}));
  // The quote and the accented letter in the filter must be taken as plain text and find the one
  // name that holds them.
  f->txtSearch.SetText("D'Á");
  EXPECT_EQ(shape(*f), (Strings{"Operações e Atividades > 002.001 - CORTE D'ÁGUA"}));
}

TEST_F(RoutingTest, TheTreeAddsChangesAndRemovesWithItsRefusals) {
  auto f = open_tree();
  // The root stands for no operation, so removing and changing it are refused with a message
  // before any editor opens.
  select(*f, "");
  host.answer("Não é possível excluir o nó raiz.", ui::vbOK);
  f->cmdRemover.Click();
  host.answer("Não é possível alterar o nó raiz.", ui::vbOK);
  f->cmdAlterar.Click();

  add_under(*f, "", "MONTAGEM");
  // This works as a lookup only because the table holds a single row at this point.
  const std::string root_key = scalar("SELECT oper_pkey FROM Operations_And_Activities");
  add_under(*f, root_key, "PRENSA");
  add_under(*f, root_key, "SOLDA");
  // Codes restart under each parent, while the ids after the # run on through the whole table: 1,
  // 2, 3.
  EXPECT_EQ(scalar("SELECT string_agg(oper_classification || '=' || oper_desc || '#' || oper_id,"
                   " ',' ORDER BY oper_classification) FROM Operations_And_Activities"),
            "001=MONTAGEM#1,001.001=PRENSA#2,001.002=SOLDA#3");
  // After an addition the parent stays selected and is opened, so the new child can be seen and
  // another can be added beside it.
  EXPECT_EQ(f->trvNodes.SelectedItem()->Text(), "001 - MONTAGEM");
  EXPECT_TRUE(f->trvNodes.SelectedItem()->Expanded());

  // An empty name is refused and the dialog stays open; closing it adds nothing.
  select(*f, root_key);
  // The answer is queued inside the handler, since the refusal appears while the editor is open.
  // The dialog must still be visible after it, so that the user can correct the name.
  host.on_modal<frmOperations_and_Activities_Add>([this](frmOperations_and_Activities_Add& d) {
    host.answer("Especifique o nome da Operação ou Atividade primeiro.", ui::vbOK);
    d.cmdSalvar.Click();
    EXPECT_TRUE(d.Visible());
    d.cmdFechar.Click();
  });
  f->cmdAdicionar.Click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Operations_And_Activities"), "3");

  // A change rewrites the fields and keeps the code; 2,5 minutes is stored as 2.50.
  const std::string solda =
      scalar("SELECT oper_pkey FROM Operations_And_Activities WHERE oper_desc = 'SOLDA'");
  select(*f, solda);
  host.on_modal<frmOperations_and_Activities_Add>([](frmOperations_and_Activities_Add& d) {
    // The editor shows the code of the selected operation, which proves that it was loaded for a
    // change and not for a new one.
    EXPECT_EQ(d.panClassification.Caption(), "001.002");
    // The spaces around the name are dropped on saving. The blocking box is ticked as well, so the
    // bold text can be checked afterwards.
    d.txtNome.SetText(" SOLDA MIG ");
    d.chkBloqueio.SetValue(1);
    d.txtTempo_Minimo_Anterior.SetText("2,5");
    d.cmdSalvar.Click();
  });
  f->cmdAlterar.Click();
  EXPECT_EQ(scalar("SELECT oper_classification || '|' || oper_desc || '|' || oper_bloqueio || '|'"
                   " || oper_tempo_minimo_anterior FROM Operations_And_Activities WHERE"
                   " oper_pkey = $1",
                   {db::Value(solda)}),
            "001.002|SOLDA MIG|1|2.50");
  // The tree already shows the blocked operation in bold after the change, without being opened
  // again.
  EXPECT_TRUE(f->node_of(solda)->Bold());

  // A node with children asks first; its whole subtree goes.
  select(*f, root_key);
  // The question appears because MONTAGEM still has two children. After a yes, the table is empty
  // and only the root node is left in the tree.
  host.answer("Todos os itens filhos serão excluídos. Confirma exclusão?", ui::vbYes);
  f->cmdRemover.Click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Operations_And_Activities"), "0");
  EXPECT_EQ(f->trvNodes.Count(), 1);
}

TEST_F(RoutingTest, TheTenthLevelTakesNoChildAndAnOperationInUseIsNotRemoved) {
  // Builds a single chain of ten levels, each the only child of the one above. The tenth code has
  // ten groups of three digits and nine dots, 39 characters.
  std::string code = "001";
  add_operation("L1", code, "NIVEL 1");
  for (int level = 2; level <= 10; ++level) {
    code += ".001";
    add_operation("L" + std::to_string(level), code, "NIVEL " + std::to_string(level));
  }
  ASSERT_EQ(code.size(), 39u);
  auto f = open_tree();
  // L10 is on the last level allowed, so the addition is refused before the editor opens and no
  // handler is needed.
  select(*f, "L10");
  host.answer("Não é possível criar mais níveis!", ui::vbOK);
  f->cmdAdicionar.Click();
  // A child of L9 is itself on level ten and is accepted. L10 already holds .001 there, so the new
  // one ends in .002.
  add_under(*f, "L9", "OUTRO NIVEL 10");
  EXPECT_EQ(scalar("SELECT oper_classification FROM Operations_And_Activities WHERE oper_desc ="
                   " 'OUTRO NIVEL 10'"),
            "001.001.001.001.001.001.001.001.001.002");

  // The equipment uses L5, two levels below the node to be removed. This makes the check look
  // through the whole subtree and not just at L3.
  conn().execute(
      "INSERT INTO Our_Equipments (ouqu_pkey, ouqu_desc) VALUES ('010001', 'PRENSA');"
      "INSERT INTO Our_Equipments_Activities (ouop_ouqu_fkey, ouop_oper_fkey) VALUES ('010001',"
      " 'L5')");
  select(*f, "L3");
  // The question about the children comes first and the refusal follows the yes, so the answers
  // are queued in that order.
  host.answer("Todos os itens filhos serão excluídos. Confirma exclusão?", ui::vbYes);
  host.answer(
      "Esta operação (ou uma abaixo dela) está em uso em equipamentos e não pode ser excluída.",
      ui::vbOK);
  f->cmdRemover.Click();
  // The ten levels and the extra one on level ten are still there, so nothing of the subtree was
  // deleted before the refusal, and the tree keeps the node of L3.
  EXPECT_EQ(scalar("SELECT count(*) FROM Operations_And_Activities"), "11");
  EXPECT_NE(f->node_of("L3"), nullptr);
}

// Two workstations adding under one parent at the same moment get two codes and two ids.
TEST_F(RoutingTest, WorkstationsAddingAtOnceNeverShareACodeOrAnId) {
  // The parent is added directly with id 1, which leaves the six new ids to follow it.
  add_operation("P", "001", "PAI");
  // Six processes prepare their operation and wait at together(), so that reading the highest code
  // and inserting the next one overlap as much as possible.
  std::vector<int> outcomes = voq::test::run_as_processes(6, [&](int i, const auto& together) {
    become_workstation();
    routings::Operation op;
    op.desc = "FILHO " + std::to_string(i);
    together();
    // A child code such as 001.004 has seven characters. The process returns 0 when it got one, so
    // six zeros mean that no addition was lost.
    return routings::add_operation("001", op).classification.size() == 7 ? 0 : 1;
  });
  EXPECT_EQ(outcomes, (std::vector<int>(6, 0)));
  // The six codes run from 001 to 006 without a gap or a repeat. The processes may take them in
  // any order, so the names are not compared.
  EXPECT_EQ(scalar("SELECT string_agg(oper_classification, ',' ORDER BY oper_classification)"
                   " FROM Operations_And_Activities WHERE oper_classification LIKE '001.%'"),
            "001.001,001.002,001.003,001.004,001.005,001.006");
  // Seven distinct ids are the parent's and one for each child.
  EXPECT_EQ(scalar("SELECT count(DISTINCT oper_id) FROM Operations_And_Activities"), "7");
}

TEST_F(RoutingTest, TheEditorLinksProductsKeepsTheDictionaryAndItsDefaults) {
  add_operation("OP1", "001", "CORTE");
  add_operation("OP2", "002", "SOLDA");
  add_product("P1", "1001");
  add_product("S1", "9001", 1);
  // The second link takes the product away from OP2. One row naming OP1 is left, where plain
  // insertion would have given two.
  routings::link_product("OP2", "P1");
  routings::link_product("OP1", "P1");  // a product is linked to one operation only
  EXPECT_EQ(scalar("SELECT string_agg(operp_oper_fkey, ',') FROM"
                   " Operations_and_Activities_Product"),
            "OP1");
  // The three fields cover a number, a text and a type the editor does not know. One has the start
  // flag set, and F2 has a recorded value that must go when the field is removed.
  conn().execute_script(
      "INSERT INTO Custom_Attributes (cttr_pkey, cttr_name, cttr_type, cttr_oper_fkey,"
      " cttr_inicio_apontamento) VALUES ('F1', 'Temperatura', 'N', 'OP1', 1),"
      " ('F2', 'Lote', 'S', 'OP1', 0), ('F3', 'Xis', 'Q', 'OP1', 0);"
      "INSERT INTO Custom_Attributes_Values (catv_cttr_fkey, catv_value_string) VALUES"
      " ('F2', 'L-77');"
      "UPDATE Operations_And_Activities SET oper_servico_prod_fkey = 'S1' WHERE oper_pkey ="
      " 'OP1'");

  frmOperations_and_Activities_Add d;
  d.Load();
  // Setting the key after loading is what fills the editor with the operation's service, products
  // and fields.
  d.SetOper_Pkey("OP1");
  EXPECT_EQ(d.perServico.Code(), "9001");
  EXPECT_EQ(d.perServico.Description(), "PRODUTO 9001");
  ASSERT_EQ(d.lvwProdutos.ItemCount(), 1);
  EXPECT_EQ(d.lvwProdutos.Item(1).Text(), "1001");
  Strings listed;
  // Reads the name, type and moment of each field in the order shown.
  for (const ui::ReportRow* row : d.rptDicionario.Rows()) {
    listed.push_back(row->Record()->Item(0).Value().text_or_empty() + "|" +
                     row->Record()->Item(1).Value().text_or_empty() + "|" +
                     row->Record()->Item(2).Value().text_or_empty());
  }
  // Fields are listed by name and not by key. The flag 1 reads "Início" and 0 reads "Fim", and the
  // unknown type Q shows an error text in its cell without stopping the list.
  EXPECT_EQ(listed,
            (Strings{"Lote|Texto|Fim", "Temperatura|Numérico|Início", "Xis|?? ERRO ??|Fim"}));
  // The screen shows the service's code 9001, but what would be saved is its key S1.
  EXPECT_EQ(d.Fields().service_product_key, "S1");

  // Default values of the text field, then the field removed with its values and defaults.
  frmOperations_and_Activities_Add_Padroes p;
  p.Load();
  // The default values belong to one field, so the dialog is told which before anything is added.
  p.VoqLoad("F2");
  // The value is trimmed before it is stored, and one made of spaces alone is skipped without a
  // message. One row, "L-01", is left.
  p.txtAtributo.SetText("  L-01 ");
  p.cmdAdicionar_Click();
  p.txtAtributo.SetText("   ");
  p.cmdAdicionar_Click();
  EXPECT_EQ(scalar("SELECT string_agg(cadf_value, ',') FROM Custom_Attributes_Defaults"), "L-01");
  // F2 now has a recorded value and a default value, so its removal has to clear both tables. The
  // other two fields of the operation stay.
  routings::remove_field("F2");
  EXPECT_EQ(scalar("SELECT count(*) FROM Custom_Attributes_Values"), "0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Custom_Attributes_Defaults"), "0");
  EXPECT_EQ(scalar("SELECT string_agg(cttr_pkey, ',' ORDER BY cttr_pkey) FROM Custom_Attributes"),
            "F1,F3");

  // A new operation (no key yet) takes no product and no field.
  frmOperations_and_Activities_Add fresh;
  fresh.Load();
  // The editor is given a place in the tree but no operation key. Products and fields need a key
  // to hang on, so both buttons do nothing and show no dialog.
  fresh.SetClassification("");
  fresh.cmdAdicionar_Produto_Click();
  fresh.cmdAdicionar_Campo_Click();
  EXPECT_TRUE(host.dialogs().empty());
}

// --- Equipment -------------------------------------------------------------------------------

class EquipmentTest : public RoutingTest {
 protected:
  // The operator's key matches that of employee 12, which is how the two are joined. The operation
  // and the shift are what the equipment screen offers in its lists, so they are stored before the
  // form is opened.
  void SetUp() override {
    RoutingTest::SetUp();
    add_employee("12", "JOSÉ DA SILVA");
    conn().execute_script(
        "INSERT INTO Techinical_Production (tcpr_pkey, tcpr_alia) VALUES ('010010000012', 'ZÉ');"
        "INSERT INTO Operations_And_Activities (oper_pkey, oper_classification, oper_desc) VALUES"
        " ('OPX', '001', 'USINAGEM');"
        "INSERT INTO Turnos (turn_pkey, turn_desc, turn_inicio, turn_fim, turn_segunda,"
        " turn_padrao) VALUES ('T1', 'MANHÃ', '1900-01-01 06:00', '1900-01-01 14:00', 1, 1)");
  }
};

// Fills the screen, saves once, and checks the equipment together with its operators, activities
// and shifts. It then loads it again, empties the lists and finally deletes it.
TEST_F(EquipmentTest, ANewEquipmentIsStoredWithItsListsInOneGo) {
  auto f = std::make_unique<frmCadOurEquipments>();
  f->Show();
  press(*f, "BNew");
  ASSERT_TRUE(f->bIsEditing);
  f->txtCode.SetText("7");
  f->txtName.SetText(" TORNO CNC ");
  f->txtMemo.SetText("linha 1\r\nlinha 2");
  // The handler is called by hand because the focus never leaves the memo here. It turns the line
  // break into a single space, giving "linha 1 linha 2".
  f->txtMemo_LostFocus();
  // The third decimal is cut and not rounded: 125,678 is stored as 125.67, where rounding would
  // give 125.68.
  f->txtCusto_Hora.SetText("125,678");
  f->txtTripulacao.SetText("2");
  f->cboOperadores.SetListIndex(0);
  f->cboDefault.SetListIndex(1);  // "NÃO TITULAR"
  f->cmdAdd_Click();
  // Adding the same operator again is refused with a message, so the list keeps one line. The
  // shift below behaves the same way.
  host.answer("Este operador já se encontra relacionado.", ui::vbOK);
  f->cmdAdd_Click();
  f->cmdTurno_Add_Click();
  host.answer("Turno já adicionado.", ui::vbOK);
  f->cmdTurno_Add_Click();
  // The operations tree doubles as a chooser: the node selected when it closes comes back as the
  // operation, and its name is shown without the code.
  host.on_modal<frmOperations_and_Activities>([](frmOperations_and_Activities& t) {
    t.trvNodes.SetSelectedItem(t.node_of("OPX"));
    t.cmdFechar.Click();
  });
  f->cmdBrowse_Click();
  EXPECT_EQ(f->panOperacao.Caption(), "USINAGEM");
  // Browsing only fills the panel. This step puts the chosen operation into the list that is
  // saved.
  f->cmdAdd_Ativ_Click();
  host.answer(kConfirm, ui::vbYes);
  press(*f, "BSave");
  ASSERT_FALSE(f->bIsEditing);
  // Code 7 becomes 0007 and the key is 010007, with 01 as the company part. The name has lost its
  // outer spaces.
  EXPECT_EQ(scalar("SELECT ouqu_pkey || '|' || ouqu_ente || '|' || ouqu_code || '|' || ouqu_desc"
                   " || '|' || ouqu_memo || '|' || ouqu_custo_hora || '|' || ouqu_tripulacao FROM"
                   " Our_Equipments"),
            "010007|01|0007|TORNO CNC|linha 1 linha 2|125.67|2.00");
  // The 0 after the colon is how "NÃO TITULAR" is stored. The operator test further down stores 1
  // for "TITULAR".
  EXPECT_EQ(scalar("SELECT outc_tcpr_fkey || ':' || outc_default FROM"
                   " Our_Equipments_Techinical_Production"),
            "010010000012:0");
  EXPECT_EQ(scalar("SELECT ouop_oper_fkey FROM Our_Equipments_Activities"), "OPX");
  EXPECT_EQ(scalar("SELECT outu_turn_fkey FROM Our_Equipments_Turnos"), "T1");

  // Loaded again, the relation reads "NÃO-TITULAR" and the shift its hours and days.
  enter_code(*f, "7");
  // The short code is enough to find the equipment, and the field is then rewritten in full.
  EXPECT_EQ(f->txtCode.Text(), "0007");
  ASSERT_EQ(f->lvwOperadores.ItemCount(), 1);
  EXPECT_EQ(f->lvwOperadores.Item(1).SubItems(2), "NÃO-TITULAR");
  ASSERT_EQ(f->lvwTurnos.ItemCount(), 1);
  // The shift is stored with a date of 1900, but only hours and minutes are shown. The S marks the
  // one weekday set in the fixture, Monday.
  EXPECT_EQ(f->lvwTurnos.Item(1).SubItems(1) + "-" + f->lvwTurnos.Item(1).SubItems(2) + " " +
                f->lvwTurnos.Item(1).SubItems(4),
            "06:00-14:00 S");

  // Saved with empty lists, its links go; deleted, nothing of it stays.
  press(*f, "BEdit");
  // The lines are cleared on the screen only. It is the save that makes the stored links equal to
  // the lists, so empty lists must remove the links.
  f->lvwOperadores.ClearItems();
  f->lvwAtividades.ClearItems();
  f->lvwTurnos.ClearItems();
  host.answer(kConfirm, ui::vbYes);
  press(*f, "BSave");
  // The counts of the three link tables are added up, so a single row left in one of them would
  // show.
  EXPECT_EQ(scalar("SELECT (SELECT count(*) FROM Our_Equipments_Techinical_Production) +"
                   " (SELECT count(*) FROM Our_Equipments_Activities) + (SELECT count(*) FROM"
                   " Our_Equipments_Turnos)"),
            "0");
  host.answer("Você tem Certeza?", ui::vbYes);
  press(*f, "BExclude");
  EXPECT_EQ(scalar("SELECT count(*) FROM Our_Equipments"), "0");
  f->Unload();
}

TEST_F(EquipmentTest, ValidationNamesTheEmptyFields) {
  frmCadOurEquipments f;
  f.Load();
  // The message lists the empty fields in screen order. One error uses the singular and two use
  // the plural, and the double spaces and the carriage returns are part of the exact text. A name
  // of one space counts as empty, and a valid pair gives an empty message.
  struct Case {
    const char* code;
    const char* name;
    const char* message;
  } cases[] = {
      {"", "",
       "Informações inválidas nos campos\rCódigo, Nome do Equipamento\r2 erros  foram "
       "detectados!"},
      {"1", " ", "Informação inválida no campo\rNome do Equipamento\r1 erro  foi detectado!"},
      {"1", "PRENSA", ""},
  };
  for (const Case& c : cases) {
    f.txtCode.SetText(c.code);
    f.txtName.SetText(c.name);
    EXPECT_EQ(f.ValuesValidation(), c.message) << c.code << "/" << c.name;
  }
}

// Two workstations saving one equipment at the same moment: the lists stored are one
// workstation's whole, never a mix, and each list line is stored once.
TEST_F(EquipmentTest, TwoWorkstationsSavingOneEquipmentLeaveOneWholeVersion) {
  // The equipment already exists, so both processes change the same record. OPX comes from the
  // fixture, and these two operations are added so that the lists have nothing in common.
  conn().execute_script(
      "INSERT INTO Our_Equipments (ouqu_pkey, ouqu_code, ouqu_desc) VALUES ('010001', '0001',"
      " 'PRENSA');"
      "INSERT INTO Operations_And_Activities (oper_pkey, oper_classification, oper_desc) VALUES"
      " ('OPY', '002', 'DOBRA'), ('OPZ', '003', 'CORTE')");
  std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int i, const auto& together) {
    become_workstation();
    routings::Equipment e;
    e.code = "1";
    e.desc = i == 0 ? "PRENSA A" : "PRENSA B";
    // One version has two activities and the other has one. A mix would show as a list that fits
    // neither name.
    if (i == 0) {
      e.activities = {{"OPX", {}}, {"OPY", {}}};
    } else {
      e.activities = {{"OPZ", {}}};
    }
    together();
    // Both saves must report one record changed. The second does not fail: it waits its turn and
    // replaces the first completely.
    return routings::save_equipment("010001", "010001", e) == 1 ? 0 : 1;
  });
  EXPECT_EQ(outcomes, (std::vector<int>{0, 0}));
  // Whichever name is stored tells who saved last, and the activities must be that workstation's.
  // The order of the two is left open.
  const std::string name = scalar("SELECT ouqu_desc FROM Our_Equipments");
  EXPECT_EQ(scalar("SELECT string_agg(ouop_oper_fkey, ',' ORDER BY ouop_oper_fkey) FROM"
                   " Our_Equipments_Activities"),
            name == "PRENSA A" ? "OPX,OPY" : "OPZ");
}

// --- Operators -------------------------------------------------------------------------------

TEST_F(EquipmentTest, AnOperatorIsMadeFromAnEmployeeWithItsLists) {
  // Maria is an employee but not yet an operator, so the form starts from the employee's data
  // alone.
  add_employee("5", "MARIA SOUZA");
  // The equipment, the status and the supplier are what the form's lists and lookup will offer, so
  // they are stored before it opens.
  conn().execute_script(
      "INSERT INTO Our_Equipments (ouqu_pkey, ouqu_code, ouqu_desc, ouqu_memo) VALUES ('010001',"
      " '0001', 'PRENSA', '20T');"
      "INSERT INTO OS_Status (osst_pkey, osst_desc) VALUES ('EXEC', 'EM EXECUÇÃO');"
      "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES ('01000042', '000042',"
      " 'FORNECEDOR X')");
  auto f = std::make_unique<frmCadTechinical_Production>();
  f->Show();
  enter_code(*f, "99");  // no such employee: nothing shown, no message
  EXPECT_EQ(f->panDesc.Caption(), "");
  EXPECT_TRUE(host.dialogs().empty());
  enter_code(*f, "5");
  EXPECT_EQ(f->panDesc.Caption(), "MARIA SOUZA");
  // The key is worked out from the employee code even though no operator row exists yet. That is
  // why editing, and not a new record, is what comes next.
  EXPECT_EQ(f->sCurrentKey, "010010000005");
  press(*f, "BEdit");
  ASSERT_TRUE(f->bIsEditing);
  f->txtAlia.SetText("MARIA");
  f->txtChave.SetText("MAR");
  f->chkOS_Apontamento.SetValue(1);
  // Index 1 is the status EXEC, as the stored row shows below.
  f->cboOS_Status.SetListIndex(1);
  // Setting the code alone looks nothing up. The lookup is raised by hand, and it completes 42 to
  // 000042.
  f->perFornecedor.SetCode("42");
  f->perFornecedor.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f->perFornecedor.Code(), "000042");
  f->cboEquipamentos.SetListIndex(0);
  f->cboDefault.SetListIndex(0);  // "TITULAR"
  f->cmdAdd_Click();
  host.answer(kConfirm, ui::vbYes);
  press(*f, "BSave");
  // The two flags are joined without a bar, so "10" means the first is on and the second is off.
  // The supplier is stored by its key 01000042 and not by the code on the screen.
  EXPECT_EQ(scalar("SELECT tcpr_alia || '|' || tcpr_chave || '|' || tcpr_os_apontamento ||"
                   " tcpr_os_conferencia || '|' || tcpr_osst_fkey || '|' || tcpr_dist_fkey FROM"
                   " Techinical_Production WHERE tcpr_pkey = '010010000005'"),
            "MARIA|MAR|10|EXEC|01000042");
  EXPECT_EQ(scalar("SELECT outc_ouqu_fkey || ':' || outc_default FROM"
                   " Our_Equipments_Techinical_Production WHERE outc_tcpr_fkey = '010010000005'"),
            "010001:1");
  // Shown again, the code is the key's last seven characters and the equipment its name-memo.
  enter_code(*f, "5");
  // The key 010010000005 ends in 0000005, so that is what the field shows after a typed 5.
  EXPECT_EQ(f->txtCode.Text(), "0000005");
  ASSERT_EQ(f->lvwEquipamentos.ItemCount(), 1);
  EXPECT_EQ(f->lvwEquipamentos.Item(1).Text(), "PRENSA-20T");
  // Deleted, the operator and its links go; the employee stays.
  host.answer("Você tem Certeza?", ui::vbYes);
  // The removal is confirmed by the answer queued above. The links to equipment must go with the
  // operator, or PRENSA would point to someone who no longer exists.
  press(*f, "BExclude");
  EXPECT_EQ(scalar("SELECT count(*) FROM Techinical_Production WHERE tcpr_pkey ="
                   " '010010000005'"),
            "0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Our_Equipments_Techinical_Production WHERE"
                   " outc_tcpr_fkey = '010010000005'"),
            "0");
  // Both employees, codes 12 and 5, are still there: an operator is an addition to an employee and
  // can be removed alone.
  EXPECT_EQ(scalar("SELECT count(*) FROM Employee"), "2");
  f->Unload();
}

TEST_F(EquipmentTest, OperatorValidationCountsFieldsButNotThePrefix) {
  frmCadTechinical_Production f;
  f.Load();
  // The prefix is judged apart from the fields. When it is the sole problem, its message stands
  // alone. Together with a missing alias it joins the list, but the count stays at 1. An empty
  // prefix is accepted, while "AB" is too short. With no code and no employee, the alias is named
  // "Apelido" instead of "Nome/Apelido".
  struct Case {
    const char* code;
    const char* employee;
    const char* alias;
    const char* prefix;
    const char* message;
  } cases[] = {
      {"5", "MARIA", "", "", "Informação inválida no campo\rNome/Apelido\r1 erro  foi detectado!"},
      {"", "", "", "",
       "Informações inválidas nos campos\rCódigo, Apelido\r2 erros  foram detectados!"},
      {"5", "MARIA", "M", "AB", "O prefixo deve ter 3 dígitos"},
      {"5", "MARIA", "", "AB",
       "Informação inválida no campo\rNome/Apelido, O prefixo deve ter 3 dígitos\r1 erro  foi "
       "detectado!"},
      {"5", "MARIA", "M", "", ""},
  };
  for (const Case& c : cases) {
    f.txtCode.SetText(c.code);
    // The employee's name is put straight into the panel, since no lookup runs here and the
    // validation reads what is on the screen.
    f.panDesc.SetCaption(c.employee);
    f.txtAlia.SetText(c.alias);
    f.txtChave.SetText(c.prefix);
    EXPECT_EQ(f.ValuesValidation(), c.message) << c.code << "/" << c.alias << "/" << c.prefix;
  }
}

}  // namespace
