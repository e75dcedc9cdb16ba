// The manual document's item dialog for imported goods through the headless Host: the import
// declarations taken over from the last item as an independent copy, the declaration editor
// working on the declarations in memory, and the repository of the declaration text file
// filling an item from the line picked.
#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmGeneric_Report.h"
#include "core/session/session_context.h"
#include "invoicing/tests/manual_item_dialog_fixture.h"
#include "purchasing/screens/inbound/audit/frmDI.h"
#include "purchasing/screens/inbound/audit/frmDI_Detail.h"

namespace invoicing::test {
namespace {

using namespace manual;

constexpr const char* kTakeOver = "Deseja importar as informações de DI lançadas no item anterior?";

// Declarations of `count` declarations with three additions each, every one with a drawback.
std::shared_ptr<Cls_DI> declarations(int count) {
  auto di = std::make_shared<Cls_DI>();
  for (int n = 1; n <= count; ++n) {
    Cls_DI_Detail d;
    d.Numero = "DI" + std::to_string(n);
    d.Codigo_Exportador = "EXP";
    d.Local_Desembaraco = "Santos";
    d.UF_Desembaraco = "SP";
    d.Via_Transporte = "1";
    d.Valor_AFRMM = 12.5;
    d.Forma_Importacao = "1";
    d.Data_Registro = vb::DateTime::from_parts(2024, 3, 1);
    d.Data_Desembaraco = vb::DateTime::from_parts(2024, 3, 5);
    for (short a = 1; a <= 3; ++a) d.Add_Adicoes({a, "FAB", 1.5, "DRW"});
    di->Adicionar_DI(d);
  }
  return di;
}

class ManualItemImportTest : public ManualItemDialogTest {
 protected:
  // An entry document: its items may carry import data.
  frmManual_Document& entry() { return document("ENTR"); }
  // The editor stood in for: records what it was given and gives back `answer`.
  void editor_returns(std::shared_ptr<Cls_DI> answer) {
    item_dialog_services().declarations = [this, answer](std::shared_ptr<Cls_DI> given) {
      given_.push_back(given);
      return answer ? answer : given;
    };
  }
  std::vector<std::shared_ptr<Cls_DI>> given_;
};

TEST_F(ManualItemImportTest, TheLastItemsDeclarationsAreTakenOverAsACopyWithoutDrawback) {
  frmManual_Document& f = entry();
  const std::shared_ptr<Cls_DI> first = declarations(2);
  add(f, [&](Dialog& d) {
    EXPECT_TRUE(d.cmdImportacao.Enabled());
    product(d, "P5");
    valid_codes(d);
    d.Opener().mvarDI_Atual = first;
    d.cmdSalvar.user_click();
  });
  ASSERT_EQ(f.rptItens.Records().Record(0).Item(kDI).Caption(), "SIM");
  editor_returns(nullptr);
  // No: the editor starts a new set; left empty, the item carries none.
  add(f, [&](Dialog& d) {
    product(d, "P5");
    valid_codes(d);
    d.tabImpostos.user_select_tab(2);
    host.answer(kTakeOver, ui::vbNo);
    d.cmdImportacao.user_click();
    EXPECT_FALSE(given_.back());
    EXPECT_FALSE(d.Opener().mvarDI_Atual);
    d.cmdCancelar.user_click();
  });
  // Yes: a copy of both declarations and their six additions, drawback numbers left out.
  add(f, [&](Dialog& d) {
    d.tabImpostos.user_select_tab(2);
    host.answer(kTakeOver, ui::vbYes);
    d.cmdImportacao.user_click();
    const std::shared_ptr<Cls_DI> copy = d.Opener().mvarDI_Atual;
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, first);
    ASSERT_EQ(copy->Count(), 2);
    int additions = 0;
    for (const Cls_DI_Detail& decl : copy->details)
      for (const Cls_DI_Detail_Adicoes& a : decl.adicoes) {
        ++additions;
        EXPECT_EQ(a.Numero_Drawback, "");
        EXPECT_EQ(a.Codigo_Fabricante, "FAB");
      }
    EXPECT_EQ(additions, 6);
    copy->details.pop_back();
    EXPECT_EQ(first->Count(), 2);
    // A second click edits the item's own declarations without asking.
    d.cmdImportacao.user_click();
    EXPECT_EQ(given_.back(), copy);
    d.cmdCancelar.user_click();
  });
}

TEST_F(ManualItemImportTest, TheEditorChangesTheDeclarationsInMemoryAndWritesNothing) {
  const std::shared_ptr<Cls_DI> held = declarations(2);
  install_manual_item_dialog();  // the program's editor
  host.on_modal<purchasing::import::frmDI>([&](purchasing::import::frmDI& e) {
    ASSERT_EQ(e.rptDI.Records().Count(), 2);
    EXPECT_EQ(e.rptDI.Records().Record(1).Item(0).Value().text_or_empty(), "DI2");
    host.on_modal<purchasing::import::frmDI_Detail>([&](purchasing::import::frmDI_Detail& x) {
      EXPECT_EQ(x.txtCodigo_Exportador.Text(), "EXP");
      EXPECT_EQ(x.rptAdicao.Records().Count(), 3);
      x.txtNumero_DI.SetText("DI9");
      x.cmdSalvar.user_click();
    });
    e.rptDI.user_select(e.rptDI.Rows().Row(1));
    e.cmdAlterar.user_click();
    host.answer("Confirma a remoção?", ui::vbYes);
    e.rptDI.user_select(e.rptDI.Rows().Row(0));
    e.cmdRemover.user_click();
    e.cmdSalvar.user_click();
  });
  const std::shared_ptr<Cls_DI> edited = item_dialog_services().declarations(held);
  EXPECT_EQ(edited, held);
  ASSERT_EQ(held->Count(), 1);
  EXPECT_EQ(held->details[0].Numero, "DI9");
  EXPECT_EQ(held->details[0].adicoes.size(), 3u);
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out_Item_DI"), "0");
}

TEST_F(ManualItemImportTest, ARepositoryLineFillsQuantityPriceAndTaxes) {
  const std::string mine = Session().Computer;
  conn().execute(
      "INSERT INTO Importacao_NF_TXT (nfpm_pkey, nfpm_comp_name, nfpm_linha,"
      " nfpm_produto_descricao, nfpm_qtde, nfpm_cif_unitario, nfpm_ii_unitario, nfpm_ncm,"
      " nfpm_icms_perc, nfpm_ipi_perc, nfpm_pis_perc, nfpm_cofins_perc,"
      " nfpm_icms_valor_base_final, nfpm_icms_valor, nfpm_ipi_valor_base, nfpm_ipi_recolhido,"
      " nfpm_pis_valor_base, nfpm_pis_recolhido, nfpm_cofins_valor_base, nfpm_cofins_recolhido,"
      " nfpm_tx_siscomex, nfpm_ii_recolhido) VALUES"
      " ('L1', $1, 2, 'Rolamento', 4, 10.5, 1.25, '84821010', 18, 5, 2.1, 9.65, 200, 36, 150,"
      " 7.5, 150, 3.15, 150, 14.48, 35.4, 20), ('L2', 'OUTRA', 2, 'De outra estação', 1, 1, 0,"
      " '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
      {db::Value(mine)});
  for (bool entry_document : {true, false}) {
    SCOPED_TRACE(entry_document ? "entry" : "sale");
    frmManual_Document& f = entry_document ? entry() : document();
    add(f, [&](Dialog& d) {
      d.tabImpostos.user_select_tab(2);
      EXPECT_TRUE(d.cmdRepositorio.Visible());
      product(d, "P5");
      d.txtII_Valor.SetValue(1);
      host.on_modal<frmGeneric_Report>([&](frmGeneric_Report& list) {
        EXPECT_EQ(list.Caption(), "Repositório de Itens - TXT de Importação:");
        ASSERT_EQ(list.rptGeneric.Records().Count(), 1);  // only this workstation's lines
        EXPECT_EQ(list.rptGeneric.Records().Record(0).Item(2).Caption(), "11,7500");
        list.rptGeneric.user_select(list.rptGeneric.Rows().Row(0));
        list.cmdFechar.user_click();
      });
      host.answer("Confirma preenchimento dos campos conforme repositório?", ui::vbYes);
      d.cmdRepositorio.user_click();
      EXPECT_DOUBLE_EQ(d.txtQty.Value(), 4);
      EXPECT_DOUBLE_EQ(d.txtProd_SellPrice.Value(), 11.75);
      EXPECT_DOUBLE_EQ(d.txtICMS.Value(), 18);
      EXPECT_DOUBLE_EQ(d.txtBaseICMS_Perc.Value(), 100);
      EXPECT_DOUBLE_EQ(d.txtCOFINS.Value(), 9.65);
      EXPECT_DOUBLE_EQ(d.txtICMS_Valor.Value(), 36);
      EXPECT_DOUBLE_EQ(d.txtCOFINS_Valor.Value(), 14.48);
      // The import tax only where the document takes import data.
      EXPECT_DOUBLE_EQ(d.txtII_Valor.Value(), entry_document ? 20 : 1);
      EXPECT_DOUBLE_EQ(d.txtII_Desp_Aduaneiras.Value(), entry_document ? 35.4 : 0);
      EXPECT_EQ(d.txtDesc_NF.Text(), "Parafuso");
      d.cmdCancelar.user_click();
    });
    Forms().unload<frmManual_Document>();
  }
  EXPECT_EQ(scalar("SELECT count(*) FROM Importacao_NF_TXT"), "2");
}

}  // namespace
}  // namespace invoicing::test
