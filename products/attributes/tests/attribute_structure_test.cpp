// The intelligent-code structure through its store, its editor and the product attribute form,
// on the real database: orders kept 1 to n through insertions, deletions and exchanges (also
// when two workstations add at once), the editor's refusals and its audited activation, and a
// product's attribute values saved whole.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "products/attributes/Cls_Zevaduzize.h"
#include "products/attributes/attribute_store.h"
#include "products/screens/attributes/frmProduct_Atributes.h"
#include "products/screens/attributes/frmProduct_Inteligent_Code.h"

namespace {

using namespace products::attributes;
using Strings = std::vector<std::string>;

// Runs the structure's store and its two forms against the database and compares the stored rows
// with what the screens show. Each test starts signed in with the right to the editor, builds its
// groups and definitions by name, and looks up their keys through the fixture's helpers. Expected
// message boxes are answered through the test host, and each answer is set before the call that
// opens the box. The order checks read positions back from the tables, because names listed in the
// right sequence would not reveal a gap in the numbering.
class AttributeStructureTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
    Session().SessionId = "S1";
    grant_form_rights(
        {.menu = "MNU_ESTOQUE_CODIGO_INTELIGENTE", .form = "frmProduct_Inteligent_Code"});
  }
  // Expects the name to exist, since the first field is read without testing for an empty result.
  std::string group_key(const std::string& name) {
    return conn()
        .open("SELECT patg_pkey FROM Product_Attribute_Group WHERE patg_nome = $1",
              {db::Value(name)})
        .Fields(0)
        .Value()
        .text_or_empty();
  }
  std::string definition_key(const std::string& name) {
    return conn()
        .open("SELECT patd_pkey FROM Product_Attribute_Definition WHERE patd_atribute_name = $1",
              {db::Value(name)})
        .Fields(0)
        .Value()
        .text_or_empty();
  }
  // Pairs each name with its stored position, such as "A=1", so a gap or a duplicate shows up as
  // well as a wrong sequence.
  Strings group_orders() {
    Strings out;
    for (db::Recordset rs = conn().open("SELECT patg_nome || '=' || patg_order FROM "
                                        "Product_Attribute_Group ORDER BY patg_order");
         !rs.EOF_(); rs.MoveNext())
      out.push_back(rs.Fields(0).Value().text_or_empty());
    return out;
  }
  // Gives names in order but not the positions themselves; a test that cares about gaps must query
  // pagd_order.
  Strings member_orders(const std::string& group) {
    Strings out;
    for (const Definition& d : group_definitions(group_key(group))) out.push_back(d.name);
    return out;
  }
  ui_test::TestHost host;
};

TEST_F(AttributeStructureTest, GroupOrdersStayOneToNThroughAddsDeletesAndMoves) {
  Cls_Zevaduzize_Group groups;
  for (const char* name : {"A", "B", "C", "D"}) EXPECT_TRUE(groups.Add(name));
  EXPECT_EQ(group_orders(), (Strings{"A=1", "B=2", "C=3", "D=4"}));
  // Removing position 2 must pull C from 3 to 2 and D from 4 to 3.
  EXPECT_TRUE(groups.Delete(group_key("B")));
  EXPECT_EQ(group_orders(), (Strings{"A=1", "C=2", "D=3"}));
  EXPECT_FALSE(groups.Delete("NOPE"));  // nothing deleted is not reported as done
  // The first group has no neighbour above and the last none below, so both moves answer false.
  EXPECT_FALSE(groups.UP_Order(group_key("A")));
  EXPECT_FALSE(groups.DOWN_Order(group_key("D")));
  // A at 1 and C at 2 trade places; D at 3 is untouched.
  EXPECT_TRUE(groups.DOWN_Order(group_key("A")));
  EXPECT_EQ(group_orders(), (Strings{"C=1", "A=2", "D=3"}));
  // The name check ignores case and surrounding spaces: "  c " finds "C".
  EXPECT_TRUE(groups.Exist_Group("  c "));
}

TEST_F(AttributeStructureTest, MembershipsAreOrderedPerGroupAndADeletedDefinitionLeavesThem) {
  Cls_Zevaduzize_Group groups;
  Cls_Zevaduzize_Att atts;
  groups.Add("G1");
  groups.Add("G2");
  for (const char* name : {"COR", "TAMANHO", "MATERIAL"}) atts.Add(name, 2);
  for (const char* name : {"COR", "TAMANHO", "MATERIAL"})
    groups.Add_Relationship(group_key("G1"), definition_key(name));
  // MATERIAL belongs to both groups, so its position in G2 must not depend on G1.
  groups.Add_Relationship(group_key("G2"), definition_key("MATERIAL"));
  EXPECT_FALSE(groups.Add_Relationship(group_key("G1"), definition_key("COR")));  // once
  // COR moves from 1 to 2, so the deletion below takes out a middle member and leaves a gap to
  // close.
  EXPECT_TRUE(groups.DOWN_Order_Relationship(group_key("G1"), definition_key("COR")));
  EXPECT_EQ(member_orders("G1"), (Strings{"TAMANHO", "COR", "MATERIAL"}));
  EXPECT_TRUE(atts.Delete(definition_key("COR")));
  EXPECT_EQ(member_orders("G1"), (Strings{"TAMANHO", "MATERIAL"}));
  // The names alone would look right with positions 1 and 3; the raw numbers prove that MATERIAL
  // moved from 3 to 2.
  EXPECT_EQ(conn()
                .open("SELECT string_agg(pagd_order::text, ',' ORDER BY pagd_order) FROM"
                      " Product_Attribute_Group_Definition WHERE pagd_patg_fkey = $1",
                      {db::Value(group_key("G1"))})
                .Fields(0)
                .Value()
                .text_or_empty(),
            "1,2");
  EXPECT_EQ(member_orders("G2"), (Strings{"MATERIAL"}));
}

// Four processes add five groups each under different names, "G00" to "G34". Twenty distinct
// positions with minimum 1 and maximum 20 leave no room for a duplicate, a gap or a lost
// insertion.
TEST_F(AttributeStructureTest, TwoWorkstationsAddingGroupsAtOnceTakeDistinctOrders) {
  const std::vector<int> results =
      voq::test::run_as_processes(4, [this](int i, const auto& together) {
        become_workstation();
        together();
        for (int n = 0; n < 5; ++n)
          Cls_Zevaduzize_Group().Add("G" + std::to_string(i) + std::to_string(n));
        return 0;
      });
  EXPECT_EQ(results, (std::vector<int>(4, 0)));
  db::Recordset rs = conn().open(
      "SELECT COUNT(DISTINCT patg_order), MIN(patg_order), MAX(patg_order) FROM "
      "Product_Attribute_Group");
  EXPECT_EQ(rs.Fields(0).Value().to_long(), 20);
  EXPECT_EQ(rs.Fields(1).Value().to_long(), 1);
  EXPECT_EQ(rs.Fields(2).Value().to_long(), 20);
}

TEST_F(AttributeStructureTest, TheEditorRefusesBadSizesAndCodesAndAuditsTheActivation) {
  frmProduct_Inteligent_Code& f = Forms().renew<frmProduct_Inteligent_Code>();
  f.Load();
  f.Show();
  f.txtAtt_Name.SetText("COR");
  // These sizes lie just outside the accepted range of 1 to 4, one on each side.
  for (double size : {0.0, 5.0}) {
    f.txtAtt_Size.SetValue(size);
    host.answer("O tamanho deve estar entre 1 e 4.", ui::vbOK);
    f.txtAtt_Size_Enter();
  }
  f.txtAtt_Size.SetValue(3);
  f.txtAtt_Size_Enter();
  // Only the size of 3 added a definition; the two refused entries left no row. The size field
  // then goes back to 1.
  EXPECT_EQ(f.lvwAtributos.ItemCount(), 1);
  EXPECT_EQ(f.txtAtt_Size.Value(), 1);
  f.tabZevaduzize.user_select_tab(2);
  EXPECT_EQ(f.lblTamanho.Caption(), "Tamanho: 3");
  // The code field starts with as many zeros as the definition's code size, here three.
  EXPECT_EQ(f.txtCodigo.Text(), "000");
  // Two characters against a size of 3: the code must fill the size exactly, so "12" is refused
  // and "012" is taken.
  f.txtCodigo.SetText("12");
  f.txtValor.SetText("AZUL");
  host.answer("O tamanho do código deve ser [3]", ui::vbOK);
  f.txtValor_Enter();
  f.txtCodigo.SetText("012");
  f.txtValor_Enter();
  ASSERT_EQ(f.lvwValues.ItemCount(), 1);
  // This column tells whether the value is active: SIM for a new one, NÃO once it is inactivated
  // below.
  EXPECT_EQ(f.lvwValues.Item(1).SubItems(2), "SIM");
  // The code is new, so the refusal comes from the name: " azul " matches AZUL without regard to
  // case or outer spaces.
  f.txtCodigo.SetText("013");
  f.txtValor.SetText(" azul ");
  host.answer("O atributo especificado já existe!", ui::vbOK);
  f.txtValor_Enter();

  f.lvwValues.user_click(f.lvwValues.Item(1));
  host.answer("Deseja  INATIVAR  este valor de atributo?", ui::vbYes);
  f.cmdAtivar_Atributo_Click();
  EXPECT_EQ(f.lvwValues.Item(1).SubItems(2), "NÃO");
  // The newest event is the one with the highest even_id, so this reads what the activation click
  // has just written.
  db::Recordset event = conn().open(
      "SELECT even_desc || '|' || even_memo FROM VOQ_Evento ORDER BY even_id DESC LIMIT 1");
  EXPECT_EQ(
      event.Fields(0).Value().text_or_empty(),
      "Código Inteligente: Valor de Atributo Inativado|O Valor de Atributo [AZUL] foi INATIVADO");
  // A value is deleted only once the user confirms.
  host.answer("Confirma exclusão do valor <AZUL> ?", ui::vbNo);
  f.lvwValues.user_double_click(f.lvwValues.Item(1));
  EXPECT_EQ(f.lvwValues.ItemCount(), 1);
}

TEST_F(AttributeStructureTest, TheEditorChangesNothingWithoutTheRight) {
  // SetUp has already granted the editor's right, so it is taken away before the form is created.
  conn().execute("DELETE FROM VOQ_Rights");
  frmProduct_Inteligent_Code& f = Forms().renew<frmProduct_Inteligent_Code>();
  f.Load();
  f.txtGroup_Name.SetText("G1");
  host.answer(ui::vbOK);  // the refusal
  f.txtGroup_Name_Enter();
  // Asks the store rather than the screen, so a group saved despite the refusal would be found.
  EXPECT_TRUE(groups().empty());
}

TEST_F(AttributeStructureTest, AProductsAttributeValuesAreSavedWhole) {
  // The fixture grants only the editor's right; this test also needs the product card's.
  grant_form_rights({.menu = "MNU_CADASTRO_PRODUTOS", .form = "frmProduct_New"});
  conn().execute(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('P1', '100', 'MESA')");
  Cls_Zevaduzize_Group().Add("MOVEIS");
  Cls_Zevaduzize_Att atts;
  atts.Add("COR", 2);
  atts.Add("MADEIRA", 1);
  // MADEIRA joins first although COR was created first and sorts first by name, so the grid rows
  // below can only follow the group's order.
  for (const char* name : {"MADEIRA", "COR"})
    Cls_Zevaduzize_Group().Add_Relationship(group_key("MOVEIS"), definition_key(name));
  atts.Add_Value(definition_key("COR"), "01", "BRANCO");
  atts.Add_Value(definition_key("MADEIRA"), "P", "PINUS");
  // Neither key exists, so the inner joins in product_attributes hide this row although it is
  // stored.
  conn().execute(
      "INSERT INTO Product_Attributes (prat_prod_fkey, prat_patd_fkey, prat_padv_fkey)"
      " VALUES ('P1', 'GONE', 'GONE')");

  frmProduct_Atributes& f = Forms().renew<frmProduct_Atributes>();
  f.CurrentKey("P1");
  f.Load();
  f.Show();
  EXPECT_EQ(f.panProd_Desc.Caption(), "MESA");
  EXPECT_EQ(f.voqGrid.Rows(), 1);  // the stored row whose definition is gone is not shown
  f.cboGrupo_Atributos.user_select(0);
  host.answer("Confirma substituição do conjunto atual pela definição existente no grupo?",
              ui::vbYes);
  f.cmdGroup_Add_Click();
  // One header row plus the group's two attributes.
  ASSERT_EQ(f.voqGrid.Rows(), 3);
  EXPECT_EQ(f.voqGrid.TextMatrix(1, 0), "MADEIRA");
  // The group brings attributes without values, so this first save is refused.
  host.answer("Um ou mais atributos não estão preenchidos.", ui::vbOK);
  f.cmdSalvar_Click();
  // Entering a value cell offers the values of that row's attribute only.
  f.voqGrid.user_click_cell(1, 1);
  EXPECT_EQ(f.voqGrid.ColList(1).size(), 1u);
  // The typed text has the form "code - name", as the list offers it.
  EXPECT_TRUE(f.voqGrid.user_edit(1, 1, "P - PINUS"));
  f.voqGrid.user_click_cell(2, 1);
  EXPECT_TRUE(f.voqGrid.user_edit(2, 1, "01 - BRANCO"));
  host.answer("Confirma relação de atributos e valores?", ui::vbYes);
  f.cmdSalvar_Click();
  db::Recordset rs = conn().open(
      "SELECT string_agg(padv_value_name::text, ',' ORDER BY prat_seq) FROM Product_Attributes"
      " INNER JOIN Product_Attribute_Definition_Values ON prat_padv_fkey = padv_pkey"
      " WHERE prat_prod_fkey = 'P1'");
  EXPECT_EQ(rs.Fields(0).Value().text_or_empty(), "PINUS,BRANCO");
  // Counts the whole table: the save deleted the hidden GONE row along with the old list, so only
  // the two new rows remain.
  EXPECT_EQ(conn().open("SELECT COUNT(*) FROM Product_Attributes").Fields(0).Value().to_long(), 2);
}

}  // namespace
