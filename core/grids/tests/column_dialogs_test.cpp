// The column chooser (bound to one grid, saving and restoring its default layout) and the
// column calculation dialog (columns offered, ticked and handed back).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/grids/tests/grid_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/grids/frmCodeJock_ColCalc.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "core/tests/startup_env.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"

namespace voq::test {
namespace {

using ::testing::ElementsAre;

class FieldChooserTest : public GridFixture, public ::testing::Test {
 protected:
  FieldChooserTest() { Session().UserKey = "#000000007"; }
  ~FieldChooserTest() override {
    Forms().unload<frmFieldChooser>();
    Forms().collect();
    Session().UserKey.clear();
  }
  std::string stored(const std::string& suffix, const std::string& key) const {
    return core::GetUserSetting("VoqMarn", "frmPedidos.rptPedidos.#000000007.A." + suffix, key,
                                "<none>");
  }
  UserFolders folders;
};

TEST_F(FieldChooserTest, SavesAndRestoresTheDefaultLayoutOfItsGrid) {
  rpt.Columns().Find(1)->SetVisible(false);
  frmFieldChooser& chooser = frmFieldChooser::ShowFor(form, rpt, "10.11.2015");
  EXPECT_EQ(chooser.Caption(), " Campos Disponíveis");
  ASSERT_EQ(chooser.fdcCampos.available().size(), 1u);
  EXPECT_EQ(chooser.fdcCampos.available()[0]->Caption(), "Valor");
  EXPECT_TRUE(chooser.cmdPadrao.Enabled());

  host.answer("O layout foi salvo e passará a ser utilizado como padrão nas próximas consultas.",
              ui::vbOK);
  chooser.cmdPadrao.user_click();
  EXPECT_EQ(host.dialogs().back().instruction, "Layout Padrão");
  EXPECT_EQ(stored("10.11.2015", "Visible.1"), "False");

  // Saving again keeps the later layout; restoring deletes it, also when done twice.
  chooser.fdcCampos.user_show_column(*rpt.Columns().Find(1));
  host.answer(ui::vbOK);
  chooser.cmdPadrao.user_click();
  EXPECT_EQ(stored("10.11.2015", "Visible.1"), "True");
  for (int i = 0; i < 2; ++i) {
    host.answer("O layout padrão foi restaurado. Atualize o grid novamente para ver o resultado.",
                ui::vbOK);
    chooser.cmdRestaurar.user_click();
    EXPECT_EQ(stored("10.11.2015", "Visible.1"), "<none>");
  }
  EXPECT_EQ(host.dialogs().back().instruction, "Restaurar Layout");
}

TEST_F(FieldChooserTest, ASuffixSetBeforeTheGridIsLostAndUnboundButtonsAreDisabled) {
  frmFieldChooser& chooser = Forms().renew<frmFieldChooser>();
  chooser.Diferenciador("15.03.2013");
  chooser.FormParent(&form);
  chooser.ReportControl(&rpt);
  chooser.Show();
  host.answer(ui::vbOK);
  chooser.cmdPadrao.user_click();
  EXPECT_EQ(stored("", "Visible.1"), "True");
  EXPECT_EQ(stored("15.03.2013", "Visible.1"), "<none>");

  for (bool with_grid : {false, true}) {
    frmFieldChooser& bare = Forms().renew<frmFieldChooser>();
    if (with_grid) bare.ReportControl(&rpt);  // a grid but no form
    bare.Show();
    EXPECT_FALSE(bare.cmdPadrao.Enabled());
    EXPECT_FALSE(bare.cmdRestaurar.Enabled());
    EXPECT_EQ(bare.fdcCampos.report(), with_grid ? &rpt : nullptr);
  }
}

TEST_F(FieldChooserTest, OpeningForASecondGridClosesTheFirstWindow) {
  ui::ReportControl other{&form, "rptItens"};
  other.Columns().Add(0, "Produto", 80);
  frmFieldChooser* first = &frmFieldChooser::ShowFor(form, rpt);
  frmFieldChooser& second = frmFieldChooser::ShowFor(form, other);
  EXPECT_NE(first, &second);
  EXPECT_EQ(second.fdcCampos.report(), &other);
  EXPECT_EQ(rpt.field_chooser(), nullptr);
  EXPECT_EQ(other.field_chooser(), &second.fdcCampos);
  second.cmdSair.user_click();
  EXPECT_FALSE(second.loaded());
}

class ColCalcTest : public GridFixture, public ::testing::Test {
 protected:
  ColCalcTest() {
    for (int i = 43; i <= 48; ++i) rpt.Columns().Add(i, "Custo " + std::to_string(i), 40);
  }
  void tick(frmCodeJock_ColCalc& d, int row, bool on) {
    d.rptColunas.user_check(d.rptColunas.Rows().Row(row), d.rptColunas.Columns().Column(0), on);
  }
  std::vector<bool> ticks(frmCodeJock_ColCalc& d) {
    std::vector<bool> out;
    for (ui::ReportRow* row : d.rptColunas.Rows()) out.push_back(row->Record()->Item(0).Checked());
    return out;
  }
};

TEST_F(ColCalcTest, NoColumnOfTheGridOfferedTellsTheUser) {
  frmCodeJock_ColCalc d;
  d.Add_Column(rpt, 99, "não existe");
  host.answer("Não há colunas disponíveis para cálculo e preenchimento", ui::vbOK);
  EXPECT_FALSE(d.Fill_Report());
  EXPECT_EQ(host.dialogs().back().instruction, "Calcular Colunas");
}

TEST_F(ColCalcTest, TheTickedRowsGiveTheirIndexOrTheirDistinguisher) {
  frmCodeJock_ColCalc d;
  d.Add_Column(rpt, 47, "Custo x saldo");
  d.Add_Column(rpt, 99, "não existe");
  d.Add_Column(rpt, 1, "Curva ABC", -1);
  d.Add_Column(rpt, 43, "Último custo");
  ASSERT_TRUE(d.Fill_Report());
  host.on_modal<frmCodeJock_ColCalc>([&](frmCodeJock_ColCalc& dlg) {
    ASSERT_EQ(dlg.rptColunas.Rows().Count(), 3);
    EXPECT_EQ(dlg.rptColunas.Rows().Row(0).Record()->Item(1).Caption(), "Custo 47");
    EXPECT_THAT(ticks(dlg), ElementsAre(false, false, false));
    host.answer("Selecione ao menos uma coluna a ser calculada.", ui::vbOK);
    dlg.cmdAplicar.user_click();
    EXPECT_TRUE(dlg.Visible());
    tick(dlg, 1, true);  // any other form: no side effects
    tick(dlg, 2, true);
    EXPECT_THAT(ticks(dlg), ElementsAre(false, true, true));
    dlg.cmdAplicar.user_click();
  });
  d.ShowModal();
  ASSERT_TRUE(d.Sucess());
  EXPECT_THAT(d.Get_Columns_Selected(), ElementsAre(-1, 43));
}

TEST_F(ColCalcTest, TheProductBrowsersAbcEntryTicksItsCostColumns) {
  frmCodeJock_ColCalc d;
  d.FormName("FRMPRODUCT_MAINTENANCE");
  d.Add_Column(rpt, 1, "Curva ABC", -1);
  d.Add_Column(rpt, 43, "Último custo");
  d.Add_Column(rpt, 46, "Saldo x médio");
  d.Add_Column(rpt, 47, "Saldo x último custo");
  d.Add_Column(rpt, 48, "Saldo x custo médio");
  ASSERT_TRUE(d.Fill_Report());
  d.Show();
  tick(d, 2, true);
  tick(d, 4, true);
  tick(d, 0, true);
  EXPECT_THAT(ticks(d), ElementsAre(true, true, false, true, false));
  tick(d, 3, false);  // without column 47 the ABC entry goes too
  EXPECT_THAT(ticks(d), ElementsAre(false, true, false, false, false));

  // Closing by "Fechar Janela" (or the close box) chooses nothing.
  d.cmdSair.user_click();
  EXPECT_FALSE(d.Sucess());
  d.Show();
  d.user_close();
  EXPECT_FALSE(d.Sucess());
}

}  // namespace
}  // namespace voq::test
