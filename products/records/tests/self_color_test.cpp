// The custom paint colour dialog through the headless Host on the real database: the checks of
// a colorant added and of a save, the colour product with its technical sheet and fiscal
// histories, a sheet loaded back in whole pulses, the base-only setting, a database without the
// tinting module, two workstations creating colours at once, and the counter sale's button.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "products/screens/records/frmProduct_SelfColor.h"
#include "products/store/self_color_store.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"

namespace {

using products::frmProduct_SelfColor;

// The helpers drive the form as a user would. Messages are answered in advance, so each expected
// answer has to be queued before the click that raises its message.
class SelfColorTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in({.name = "Ana Souza"});
    // The save reports missing input through this dialog, so it has to be registered before a test
    // saves an incomplete colour.
    security::register_pending_dialog();
    // TPL is the one product marked prod_sc_produto. OLD is a colorant like AZ and VM but has type
    // 4 instead of 2, which keeps it out of the combo. The template and the base carry prices so
    // that the first test can show the new colour does not take them over.
    conn().execute_script(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_type,"
        " prod_sc_produto, prod_fisc_clas, prod_sell_price, prod_buy__pric) VALUES"
        " ('TPL', 'SC-TPL', 'MODELO SELFCOLOR', 'GL', '2', 1, '32081010', 99, 50),"
        " ('BASE', 'B18', 'BASE ACRILICA 18L', 'GL', '2', 0, '32081010', 120, 80),"
        " ('AZ', 'C-AZ', 'COLORANTE AZUL', 'ML', '2', 0, NULL, 5, 3),"
        " ('VM', 'C-VM', 'COLORANTE VERMELHO', 'ML', '2', 0, NULL, 5, 3),"
        " ('OLD', 'C-OLD', 'COLORANTE INATIVO', 'ML', '4', 0, NULL, 5, 3);"
        "UPDATE Product SET prod_sc_colorante = 1 WHERE prod_pkey IN ('AZ', 'VM', 'OLD');"
        "UPDATE Product SET prod_sc_base = 1 WHERE prod_pkey = 'BASE';"
        "INSERT INTO Product_Historicos_Fiscais (prhi_pkey, prhi_prod_fkey, prhi_hifs_id,"
        " prhi_uso) VALUES ('H1', 'BASE', 7, 'S'), ('H2', 'BASE', 8, 'E');");
  }
  // The fixture owns a single form, so a second call destroys the one before it, and a reference
  // returned earlier must not be used after that.
  frmProduct_SelfColor& open() {
    form_ = std::make_unique<frmProduct_SelfColor>();
    form_->Load();
    form_->Show();
    return *form_;
  }
  // Selects by product key, so the tests do not depend on the order of the combo. A key that is
  // not listed leaves the selection as it was.
  static void choose(frmProduct_SelfColor& f, const std::string& key) {
    for (int i = 0; i < f.cboColorante.ListCount(); ++i)
      if (f.cboColorante.ItemKey(i) == key) f.cboColorante.user_select(i);
  }
  // An empty key leaves the colorant unselected, to test that case. A refusal is the message the
  // form is expected to show for this entry, and it is queued before the click.
  void add(frmProduct_SelfColor& f, const std::string& key, double pulses,
           const char* refusal = nullptr) {
    if (!key.empty()) choose(f, key);
    f.txtPulsos.SetValue(pulses);
    if (refusal) host.answer(refusal, ui::vbOK);
    f.cmdAdicionar.user_click();
  }
  // Enters a complete colour: a description with spaces around it, the base, and two colorants of
  // 10 and 3 pulses.
  void fill(frmProduct_SelfColor& f) {
    f.txtDescricao.SetText("  AZUL DO MAR  ");
    f.perBase.SetCode("B18");
    f.perBase.RaiseLookup(ui::kLookupCode);
    add(f, "AZ", 10);
    add(f, "VM", 3);
  }
  std::string scalar(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? "<none>" : rs.Fields(0).Value().text_or_empty();
  }
  long count(const std::string& from_where) {
    return static_cast<long>(
        conn().open("SELECT count(*) FROM " + from_where).Fields(0).Value().to_long());
  }
  ui_test::TestHost host;
  std::unique_ptr<frmProduct_SelfColor> form_;
};

TEST_F(SelfColorTest, AColourIsANewProductWithItsSheetAndTheBasesFiscalHistories) {
  frmProduct_SelfColor& f = open();
  // Only the active colorants are offered.
  EXPECT_EQ(f.cboColorante.ListCount(), 2);
  add(f, "AZ", 0, "Selecione corretamente a quantidade de pulsos primeiro.");
  fill(f);
  EXPECT_EQ(f.perBase.Description(), "BASE ACRILICA 18L");
  // The colorant is refused although the pulses differ. The count below stays at 2, so the first
  // entry is neither changed nor doubled.
  add(f, "AZ", 4, "Este colorante já foi relacionado.");
  ASSERT_EQ(f.rptComposicao.Records().Count(), 2);
  // Answering No writes nothing and keeps the form usable: the same input is saved by the next
  // click.
  host.answer("Confirma criação desta cor personalizada?", ui::vbNo);
  f.cmdSave.user_click();
  EXPECT_EQ(count("Product WHERE prod_pkey LIKE '##%'"), 0);
  host.answer("Confirma criação desta cor personalizada?", ui::vbYes);
  f.cmdSave.user_click();
  ASSERT_TRUE(f.Success());
  // The key is "##" followed by a 14-digit number, and the bar code checked next is "SCPC"
  // followed by a 7-digit one. Both start at 1 here.
  EXPECT_EQ(f.Prod_Pkey(), "##00000000000001");
  // The description is trimmed and repeated as the alias, and both prices are zero. The flags read
  // 1100: the colour is marked as prod_sc_produto and prod_sc_personalizado, but neither as a base
  // nor as a colorant.
  EXPECT_EQ(scalar("SELECT prod_bar__code || '|' || prod_desc || '|' || prod_alia || '|' ||"
                   " prod_unit || '|' || prod_fisc_clas || '|' || prod_sell_price || '|' ||"
                   " prod_buy__pric || '|' || prod_sc_produto || prod_sc_personalizado ||"
                   " prod_sc_base || prod_sc_colorante || '|' || prod_acabado FROM Product WHERE"
                   " prod_pkey = '##00000000000001'"),
            "SCPC0000001|AZUL DO MAR|AZUL DO MAR|GL|32081010|0.0000|0.0000|1100|1");
  // The base comes first with quantity 1, and the colorants follow in the order they were added. A
  // pulse counts as 0.000154, so 10 pulses are stored as 0.00154 and 3 as 0.000462.
  EXPECT_EQ(scalar("SELECT string_agg(i.prmi_prod_fkey || ' ' || i.prmi_qty::float8 || ' ' ||"
                   " i.prmi_order, ', ' ORDER BY i.prmi_order) FROM Product p JOIN"
                   " Product_Mount_Iten i ON i.prmi_prmo_fkey = p.prod_prmo_fkey WHERE"
                   " p.prod_pkey = '##00000000000001'"),
            "BASE 1 1, AZ 0.00154 2, VM 0.000462 3");
  // H1 and H2 belong to the base; the new product gets its own rows with the same history ids and
  // uses.
  EXPECT_EQ(scalar("SELECT string_agg(prhi_hifs_id || prhi_uso, ',' ORDER BY prhi_hifs_id) FROM"
                   " Product_Historicos_Fiscais WHERE prhi_prod_fkey = '##00000000000001'"),
            "7S,8E");

  // The sheet loads back with whole pulses and its base.
  const std::string sheet =
      scalar("SELECT prod_prmo_fkey FROM Product WHERE prod_pkey = '##00000000000001'");
  frmProduct_SelfColor& g = open();
  // Loading takes the key of the sheet, not of the product. The base's line goes back to the base
  // field, which leaves two records in the grid. The pulse counts are compared exactly, so a
  // stored 0.00154 has to come back as 10 without a floating-point remainder.
  g.VoqLoad(sheet);
  ASSERT_EQ(g.rptComposicao.Records().Count(), 2);
  EXPECT_EQ(g.rptComposicao.Records().Record(0).Item(2).Value().to_double(), 10);
  EXPECT_EQ(g.rptComposicao.Records().Record(1).Item(2).Value().to_double(), 3);
  EXPECT_EQ(g.perBase.Description(), "BASE ACRILICA 18L");
}

TEST_F(SelfColorTest, MissingInputIsListedTogetherAndTheBaseOnlySettingAllowsNoColorant) {
  std::vector<std::string> listed;
  // The handler copies the first column of each pending entry and hides the dialog, which lets the
  // save click return. The texts are compared afterwards, in the order they were listed.
  host.on_modal<frmSecurity_Pendencias>([&](frmSecurity_Pendencias& d) {
    for (int i = 0; i < d.rptPendencias.Records().Count(); ++i)
      listed.push_back(d.rptPendencias.Records().Record(i).Item(0).Value().text_or_empty());
    d.Hide();
  });
  frmProduct_SelfColor& f = open();
  add(f, "", 5, "Selecione o colorante utilizado primeiro.");
  f.cmdSave.user_click();
  EXPECT_EQ(listed, (std::vector<std::string>{
                        "É obrigatório especificar uma descrição para a cor personalizada.",
                        "É obrigatório especificar a base utilizada.",
                        "É obrigatório especificar um ou mais colorantes usado na composição da "
                        "cor."}));
  EXPECT_FALSE(f.Success());

  // The setting is changed before the second form is opened. An UPDATE adds no row, so the setting
  // must already exist in the test database.
  conn().execute(
      "UPDATE VOQ_Setting SET sett_valu = '1' WHERE sett_pkey = 'PROD_SELF_NO_COLORANTE'");
  frmProduct_SelfColor& g = open();
  g.txtDescricao.SetText("digitada");
  g.perBase.SetCode("B18");
  g.perBase.RaiseLookup(ui::kLookupCode);
  // Choosing the base replaces the description typed.
  EXPECT_EQ(g.txtDescricao.Text(), "BASE ACRILICA 18L");
  // A fraction of a pulse is cut off, not rounded: 2.7 becomes 2, not 3.
  add(g, "AZ", 2.7);
  EXPECT_EQ(g.rptComposicao.Records().Record(0).Item(2).Value().to_double(), 2);
  g.cmdRemover.user_click();  // nothing selected: nothing removed
  g.rptComposicao.user_select(g.rptComposicao.Rows().Row(0));
  g.cmdRemover.user_click();
  EXPECT_EQ(g.rptComposicao.Records().Count(), 0);
  host.answer("Confirma criação desta cor personalizada?", ui::vbYes);
  g.cmdSave.user_click();
  ASSERT_TRUE(g.Success());
  // Without colorants the sheet has a single line, where the first test's colour had three.
  EXPECT_EQ(count("Product_Mount_Iten WHERE prmi_prmo_fkey = (SELECT prod_prmo_fkey FROM Product"
                  " WHERE prod_pkey = '" +
                  g.Prod_Pkey() + "')"),
            1);
}

TEST_F(SelfColorTest, WithoutTheTintingModuleNothingIsWritten) {
  // Clearing the flag on every product takes away the marked template, which is how a database
  // without the module looks to the save.
  conn().execute("UPDATE Product SET prod_sc_produto = 0");
  frmProduct_SelfColor& f = open();
  fill(f);
  host.answer("Confirma criação desta cor personalizada?", ui::vbYes);
  // The refusal comes after the confirmation, so the answers are queued in that order.
  host.answer(
      "Não foi possível criar o produto. O módulo Suvinil SelfColor não está corretamente "
      "implantado.",
      ui::vbOK);
  f.cmdSave.user_click();
  EXPECT_FALSE(f.Success());
  EXPECT_EQ(count("Product WHERE prod_pkey LIKE '##%'"), 0);
  // The sheet is checked as well as the product, so that a refused save cannot leave a sheet
  // without its owner.
  EXPECT_EQ(count("Product_Mount"), 0);
}

TEST_F(SelfColorTest, TwoWorkstationsCreatingColoursAtOnceGetTheirOwnKeysAndCodes) {
  // Each process works as its own workstation and calls the store directly, without the form. The
  // call to together() comes last before create, so that the two creations overlap as closely as
  // possible.
  std::vector<int> made = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    products::self_color::NewColour colour;
    colour.description = "COR";
    colour.base_key = "BASE";
    colour.colorants = {{"AZ", 1}};
    colour.user = Session().UserKey;
    together();
    return products::self_color::create(Session().Connection(), colour) ? 1 : 0;
  });
  // Both creations must succeed: neither may fail because the other took the same number.
  EXPECT_EQ(made, (std::vector<int>{1, 1}));
  EXPECT_EQ(scalar("SELECT string_agg(prod_pkey || ' ' || prod_bar__code, ', ' ORDER BY"
                   " prod_pkey) FROM Product WHERE prod_sc_personalizado = 1"),
            "##00000000000001 SCPC0000001, ##00000000000002 SCPC0000002");
}

}  // namespace
