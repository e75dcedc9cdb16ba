// The nationalisation of an import purchase order handed to the manual document: the form
// opened afresh with the supplier, movement type, series and one item per run of ticked rows of
// a product, kept as handed over, and its save delivering each purchase-order item once; an
// open document not saved is kept on the user's word and nothing is handed over.
#include "core/screens/forms/form_instances.h"
#include "invoicing/screens/manual_document/manual_document_hooks.h"
#include "invoicing/tests/manual_save_fixture.h"
#include "purchasing/screens/inbound/audit/frmDI.h"
#include "purchasing/screens/inbound/audit/frmNacionalizacao_New.h"

namespace invoicing::test {
namespace {

using namespace manual;
namespace nat = purchasing::nationalisation;

class NationalisationHandOverTest : public ManualSaveTest {
 protected:
  void SetUp() override {
    ManualSaveTest::SetUp();
    conn().execute_script(R"(
INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_stat, dist_coun)
  VALUES ('01000007', '000007', 'SHENZHEN PARTS', 'EX', 'CHINA');
INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_movi_esto, moty_stat,
  moty_gera_nota, moty_inclusao_manual, moty_cfop_code, moty_cfop_oust, moty_cfop_ouco)
  VALUES ('01IMPO', 'IMPO', 'COMPRA IMPORTACAO', 'E', 1, 0, 1, 1, '1102', '2102', '3102');
INSERT INTO Fiscal_Classification (clas_pkey, clas_code, clas_desc) VALUES
  ('3102', '3102', 'Compra do exterior') ON CONFLICT DO NOTHING;
UPDATE Product SET prod_fisc_clas = '8542.31.90' WHERE prod_pkey = 'P1';
INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_dist_fkey) VALUES ('B1', '000101', '01000007');
INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_prod_desc, buoi_qty,
  buoi_deli_qty, buoi_canc_qty, buoi_unit_pric)
  VALUES ('I1', 'B1', 'P1', 'CHIP', 10, 0, 0, 2), ('I2', 'B1', 'P1', 'CHIP', 5, 1, 0, 2),
         ('I3', 'B1', 'P2', 'CABO', 8, 0, 0, 3);
)");
    shell::CommandRegistry registry;
    add_manual_document_commands(registry);  // installs the hand-over, as the start does
  }
  void TearDown() override {
    Forms().unload<nat::frmNacionalizacao_New>();
    ManualSaveTest::TearDown();
  }
  static ui::ReportRow& shown(nat::frmNacionalizacao_New& f, const std::string& item) {
    for (ui::ReportRow* r : f.rptNacion.Rows())
      if (r->Record()->Item(nat::kBuoiKey).Value().text_or_empty() == item) return *r;
    throw std::runtime_error("no row of " + item);
  }
  static void edit(nat::frmNacionalizacao_New& f, const std::string& item, int column,
                   const std::string& typed) {
    f.rptNacion.user_edit(shown(f, item), *f.rptNacion.Columns().Find(column), vb::Variant(typed));
  }
  // The screen from its opener: the three rows ticked with prices and taxes, I1 with a
  // declaration, the movement type chosen, "&Nacionalizar" confirmed.
  void nationalise() {
    host.on_modal<nat::frmNacionalizacao_New>([this](nat::frmNacionalizacao_New& f) {
      f.cboTipoMovimento.user_select(0);
      f.cboSerie.user_select(0);
      for (const auto& [item, qty, price, icms] :
           std::vector<std::tuple<const char*, const char*, const char*, const char*>>{
               {"I1", "2", "10", "3,6"}, {"I2", "3", "10", "5,4"}, {"I3", "4", "7,5", "0"}}) {
        shown(f, item).Record()->Item(nat::kS).SetChecked(true);
        edit(f, item, nat::kRecebido, qty);
        edit(f, item, nat::kUnitarioRS, price);
        edit(f, item, nat::kPercICMS, "18");
        edit(f, item, nat::kValorICMS, icms);
      }
      host.on_modal<purchasing::import::frmDI>([](purchasing::import::frmDI& d) {
        purchasing::import::Cls_DI_Detail one;
        one.Numero = "DI1";
        d.Objeto_DI()->Adicionar_DI(one);
        d.cmdSalvar.user_click();
      });
      f.rptNacion.user_click_button(shown(f, "I1"), *f.rptNacion.Columns().Find(nat::kDI));
      host.answer("Confirma nacionalização do pedido?", ui::vbYes);
      f.cmdNacionalizar.user_click();
    });
    nat::open_nationalisation({"B1"});
  }
  std::string delivered() {
    return scalar(
        "SELECT string_agg(buoi_pkey || ':' || trim_scale(buoi_deli_qty), ' ' ORDER BY"
        " buoi_pkey) FROM Buy_Order_Iten");
  }
};

TEST_F(NationalisationHandOverTest, TheManualDocumentOpensFilledAndItsSaveDeliversEachItemOnce) {
  nationalise();
  auto* screen = Forms().find<nat::frmNacionalizacao_New>();
  EXPECT_TRUE(screen == nullptr || !screen->loaded());
  frmManual_Document& f = Forms().get<frmManual_Document>();
  ASSERT_TRUE(f.Visible());
  EXPECT_FALSE(f.modal());
  EXPECT_TRUE(f.optFornecedor.Value());
  EXPECT_EQ(f.perCliente.Code(), "000007");
  EXPECT_EQ(f.cboTipoMovimento.Text().substr(0, 4), "IMPO");
  EXPECT_EQ(f.cboSerie.ListIndex() >= 0, true);
  EXPECT_EQ(f.TabNota.Tab(), 2);
  EXPECT_TRUE(f.optRecalcular_Itens_NAO.Value());
  for (const ui::Control* c : std::initializer_list<const ui::Control*>{
           &f.optRecalcular_Itens_NAO, &f.optRecalcular_Itens_SIM, &f.chkAuto_CalculaTotais,
           &f.cmdAdd_Item, &f.cmdAlter_Item, &f.cmdAlter_Remove, &f.cmdExplodir})
    EXPECT_FALSE(c->Enabled()) << c->Name();
  // I1 and I2 of one product follow each other: one item of 5 with the ICMS summed.
  ASSERT_EQ(f.rptItens.Records().Count(), 2);
  const ui::ReportRecord& chip = f.rptItens.Records().Record(0);
  EXPECT_EQ(chip.Item(kQtde).Value().to_double(), 5);
  EXPECT_EQ(chip.Item(kTotal).Caption(), "R$ 50,00");
  EXPECT_EQ(chip.Item(kCFOP).Value().text_or_empty(), "3102");  // the supplier is abroad
  EXPECT_EQ(chip.Item(kICMS).Caption(), "18,00%");
  EXPECT_EQ(chip.Item(kBC).Caption(), "100,00%");
  EXPECT_EQ(chip.Item(kValorICMS).Caption(), "R$ 9,00");
  EXPECT_EQ(chip.Item(kNCM).Value().text_or_empty(), "8542.31.90");
  EXPECT_EQ(chip.Item(kDI).Caption(), "SIM");
  EXPECT_EQ(chip.Item(kSomaNota).Caption(), "SIM");
  EXPECT_EQ(chip.Item(kMovEstoque).Caption(), "SIM");
  const ui::ReportRecord& cable = f.rptItens.Records().Record(1);
  EXPECT_EQ(cable.Item(kProdPkey).Value().text_or_empty(), "P2");
  EXPECT_EQ(cable.Item(kDI).Caption(), "NÃO");
  EXPECT_EQ(f.panDesconto.Caption(), "0,00");  // handed over at their own prices

  // The user completes the header and saves: every purchase-order item gets its own receipt.
  complete_header(f);
  ASSERT_FALSE(save(f).empty());
  EXPECT_EQ(delivered(), "I1:2 I2:4 I3:4");
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out_Item_Buy_Order_Item"), "3");
}

TEST_F(NationalisationHandOverTest, AnOpenDocumentKeptByTheUserReceivesNothing) {
  frmManual_Document& open = document();
  add(open, {row("P1", 1, 10)});
  host.on_modal<nat::frmNacionalizacao_New>([this](nat::frmNacionalizacao_New& f) {
    f.cboTipoMovimento.user_select(0);
    f.cboSerie.user_select(0);
    shown(f, "I3").Record()->Item(nat::kS).SetChecked(true);
    edit(f, "I3", nat::kUnitarioRS, "1");
    host.answer("Confirma nacionalização do pedido?", ui::vbYes);
    host.answer("Confirma fechamento da tela? Os dados não salvos serão perdidos.", ui::vbNo);
    f.cmdNacionalizar.user_click();
    // The screen stays with its ticks; the user leaves it.
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(shown(f, "I3").Record()->Item(nat::kS).Checked());
    f.cmdSair.user_click();
  });
  nat::open_nationalisation({"B1"});
  frmManual_Document& f = Forms().get<frmManual_Document>();
  EXPECT_EQ(&f, &open);
  EXPECT_EQ(f.rptItens.Records().Count(), 1);
  EXPECT_TRUE(f.cmdAdd_Item.Enabled());
  EXPECT_EQ(delivered(), "I1:0 I2:1 I3:0");
}

}  // namespace
}  // namespace invoicing::test
