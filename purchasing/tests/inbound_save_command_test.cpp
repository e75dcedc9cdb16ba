// The Save command of the inbound document on the real database: a supplier's document received
// against a purchase order raises the stock, the average cost, the payables and the order's
// received quantity in one save; a declined receipt keeps the saved document on the form and
// saving it again updates it; changing a saved document needs the edit right; the switches
// recompute on screen only.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/strings.h"
#include "products/screens/pricing/frmProduct_Price.h"
#include "purchasing/inbound/commands/inbound_commands.h"
#include "purchasing/inbound/inbound_services.h"
#include "purchasing/screens/inbound/save/inbound_save.h"
#include "purchasing/tests/inbound_save_fixture.h"
#include "security/pending/PendingDialog.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"
#include "stock/posting/Cls_Stock.h"

namespace purchasing::test {
namespace {

using inbound::InboundDocument;

// The form's side of a command: answers queued in order, every text shown recorded.
class ScriptedHost : public inbound::InboundCommandHost {
 public:
  std::deque<int> answers;
  std::deque<std::string> inputs;
  std::vector<std::string> shown;
  std::string saved_key;
  int changed = 0;

  int message(const std::string& text, int buttons) override {
    shown.push_back(text);
    if ((buttons & 7) == ui::vbOKOnly) return ui::vbOK;
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected question: " << text;
      return ui::vbNo;
    }
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  std::string input(const std::string&, const std::string&) override {
    if (inputs.empty()) return {};
    std::string s = inputs.front();
    inputs.pop_front();
    return s;
  }
  void document_changed() override { ++changed; }
  void document_saved(const std::string& key) override { saved_key = key; }
};

class InboundSaveCommandTest : public InboundSaveTest {
 protected:
  void SetUp() override {
    InboundSaveTest::SetUp();
    rights("HIEDP");
    saved_ = security::set_pending_dialog_factory({});
    security::register_pending_dialog();
  }
  void TearDown() override {
    security::set_pending_dialog_factory(std::move(saved_));
    InboundSaveTest::TearDown();
  }
  void rights(const std::string& tag) {
    conn().execute(
        "DELETE FROM VOQ_Rights WHERE voqr_form_name_cadastro = 'frm_Fiscal_Document_In'");
    grant_form_rights({"MNU_ESTOQUE_FIIN", "frm_Fiscal_Document_In", tag});
  }
  void setting(const char* key, const char* value) {
    conn().execute("INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ($1, $2)",
                   {db::Value(key), db::Value(value)});
  }
  long count(const std::string& sql) { return std::stol(scalar(sql)); }

  ui_test::TestHost ui;
  PendingDialogFactory saved_;
};

TEST_F(InboundSaveCommandTest, AReceiptAgainstAPurchaseOrderRaisesStockAverageCostAndPayables) {
  conn().execute_script(R"(
INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_dist_fkey, buyo_inspecao)
  VALUES ('PO1', '000777', '01000001', 1);
INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_qty, buoi_deli_qty)
  VALUES ('OI1', 'PO1', 'P1', 10, 0);
UPDATE Moviment_Type SET moty_auto_upd_custo_cad_prod = 1 WHERE moty_pkey = 'COMPRA';
)");
  ASSERT_NO_FATAL_FAILURE(stock_at("P1", 10, "2"));  // 10 units already in stock at 2,00
  InboundDocument doc = document();
  doc.nfe_chave_acesso = "35240312345678000199550010000001231000001234";
  doc.values.items[0].pedidos = {{"PO1", "OI1", money("10")}};
  doc.duplicatas = {{"1", vb::DateTime::from_parts(2024, 4, 14), money("72.5"), ""},
                    {"2", vb::DateTime::from_parts(2024, 5, 14), money("72.5"), ""}};
  ScriptedHost host;
  host.answers = {ui::vbYes};  // "Confirma a inclusão dos dados ?"
  ASSERT_TRUE(inbound::Salvar_Documento(doc, host));
  ASSERT_FALSE(doc.key.empty());
  EXPECT_EQ(host.saved_key, doc.key);

  expect_received_against_the_order(doc.key, "123/1=72.5,123/2=72.5");
  EXPECT_EQ(scalar("SELECT prod_buy__pric::text FROM Product WHERE prod_pkey = 'P1'"), "12.5000");
  EXPECT_EQ(count("SELECT count(*) FROM Fiscal_Document_In_Item WHERE fiit_qtde_pend <> 0"), 0);
  EXPECT_EQ(scalar("SELECT fiin_inspecao FROM Fiscal_Document_In"), "1");
}

TEST_F(InboundSaveCommandTest, ADeclinedReceiptKeepsTheDocumentAndSavingAgainNeedsTheEditRight) {
  setting("STOCK_AUTO_RECEIVE", "0");
  conn().execute("UPDATE Moviment_Type SET moty_gera_dupl = 0");
  InboundDocument doc = document();
  doc.modelo = "01";
  ScriptedHost host;
  // No installments: go on; confirm; receive automatically: No.
  host.answers = {ui::vbYes, ui::vbYes, ui::vbNo};
  ASSERT_TRUE(inbound::Salvar_Documento(doc, host));
  EXPECT_FALSE(doc.key.empty());
  EXPECT_TRUE(host.saved_key.empty());  // the form keeps the saved document
  EXPECT_EQ(count("SELECT count(*) FROM Kardex"), 0);

  rights("HIDP");  // no edit right
  host.answers.clear();
  EXPECT_FALSE(inbound::Salvar_Documento(doc, host));
  EXPECT_EQ(host.shown.back(),
            "Você não possui permissão para alterar notas fiscais de entrada já gravadas.");

  rights("HIEDP");
  host.answers = {ui::vbYes, ui::vbYes, ui::vbYes};
  ASSERT_TRUE(inbound::Salvar_Documento(doc, host));
  EXPECT_EQ(host.shown[host.shown.size() - 2],
            "Salvar Nota Fiscal\n\nConfirma a alteração dos dados ?");
  EXPECT_EQ(count("SELECT count(*) FROM Fiscal_Document_In_Item"), 2);  // updated, not doubled
  EXPECT_EQ(count("SELECT count(*) FROM Kardex"), 2);
  EXPECT_EQ(host.saved_key, doc.key);
}

TEST_F(InboundSaveCommandTest, ThePriceWindowIsAnsweredBeforeTheSaveAndCancellingItWritesNothing) {
  conn().execute("UPDATE Moviment_Type SET moty_show_updte_custo = 1 WHERE moty_pkey = 'COMPRA'");
  bool transaction_open = true;
  ui.on_modal<products::frmProduct_Price>([&](products::frmProduct_Price& w) {
    transaction_open = Session().Connection().transaction_depth() > 0;
    w.cmdCancelar.user_click();
  });
  InboundDocument doc = document();
  const auto r = inbound::save::VoqSave(doc);
  EXPECT_EQ(r.status, inbound::save::SaveStatus::Cancelled);
  EXPECT_FALSE(transaction_open);
  EXPECT_TRUE(doc.key.empty());
  EXPECT_EQ(count("SELECT count(*) FROM Fiscal_Document_In"), 0);
}

TEST_F(InboundSaveCommandTest, RuleFailuresAreListedTogetherAndNothingIsSaved) {
  conn().execute("UPDATE Product SET prod_type = '4' WHERE prod_pkey = 'P2'");
  InboundDocument doc = document();
  doc.almoxarifado.clear();
  doc.data_emissao = vb::DateTime::from_parts(2024, 3, 16);
  doc.nfe_chave_acesso = "35240312345678000199550010000001231000001234";
  doc.duplicatas = {{"1", vb::DateTime::from_parts(2024, 4, 14), money("145"), ""}};
  std::vector<std::string> listed;
  ui.on_modal<frmSecurity_Pendencias>([&listed](frmSecurity_Pendencias& d) {
    for (int i = 0; i < d.rptPendencias.Records().Count(); ++i)
      listed.push_back(d.rptPendencias.Records().Record(i).Item(0).Value().text_or_empty());
    d.cmdSair.user_click();
  });
  ScriptedHost host;
  EXPECT_FALSE(inbound::Salvar_Documento(doc, host));
  EXPECT_EQ(listed, (std::vector<std::string>{
                        "É necessário informar o almoxarifado de recebimento dos materiais.",
                        "A data da entrada não pode ser inferior à data de emissão da nota.",
                        "O item Nº  2 - CÓD: 7890002 encontra-se INATIVO."}));
  EXPECT_EQ(count("SELECT count(*) FROM Fiscal_Document_In"), 0);
}

TEST_F(InboundSaveCommandTest, TheIcmsStAmountIsSpreadOverTheSubstitutionItemsOnly) {
  InboundDocument doc = document();
  doc.values.items = {item("P1", 3, 100), item("P2", 5, 100), item("P1", 1, 100)};
  doc.values.items[0].cst_b = "10";
  doc.values.items[2].cst_b = "70";
  ScriptedHost host;
  for (const char* bad : {"0", "-5", "abc", ""}) {
    SCOPED_TRACE(bad);
    host.inputs = {bad};
    inbound::Ratear_ICMS_ST(doc, host);
    EXPECT_EQ(vb::Left(host.shown.back(), 14), "Valor Inválido");
  }
  host.inputs = {"100,00"};
  host.answers = {ui::vbYes};
  inbound::Ratear_ICMS_ST(doc, host);
  EXPECT_EQ(doc.values.items[0].icms_st, money("75"));
  EXPECT_EQ(doc.values.items[1].icms_st, money("0"));
  EXPECT_EQ(doc.values.items[2].icms_st, money("25"));
  EXPECT_EQ(count("SELECT count(*) FROM Fiscal_Document_In"), 0);
}

TEST_F(InboundSaveCommandTest, ReversingAPackingListUndoesItsKardexRowsInOneStepAndNeedsTheRight) {
  InboundDocument doc = document();
  inbound::save::SaveOptions options;
  options.receive = false;
  ASSERT_EQ(inbound::save::VoqSave(doc, options).status, inbound::save::SaveStatus::Saved);
  std::vector<std::string> kardex;
  for (double qty : {10.0, 3.0, 2.0}) {  // the opening stock, then the list's two postings
    stock::StockMovement m;
    m.dData_Movimento = vb::DateTime::from_parts(2024, 3, qty == 10.0 ? 1 : 15, 11, 0, 0);
    m.sMovimentType = "COMPRA";
    m.sProd_Pkey = "P1";
    m.dQtdeRef = qty;
    m.dCusto = money("4");
    m.sAlmx_Pkey = "W1";
    ASSERT_TRUE(stock::Cls_Stock().Make_Moviment_New(m));
    kardex.push_back(m.sKardPkey);
  }
  conn().execute(
      "INSERT INTO Romaneio_Entrada (rment_id, rment_fiin_fkey, rment_documento,"
      " rment_data_criacao) VALUES (41, $1, 'OP-77', '2024-03-15 11:00')",
      {doc.key});
  conn().execute(
      "INSERT INTO Romaneio_Entrada_Itens (rmeit_rment_id, rmeit_kard_fkey)"
      " VALUES (41, $1::bigint), (41, $2::bigint)",
      {kardex[1], kardex[2]});
  stock::Cls_Stock stock;
  ASSERT_DOUBLE_EQ(stock.GetActual_Qty("P1", "", "W1"), 15);

  ScriptedHost host;
  rights("HIEP");  // no delete right
  inbound::Estornar_Romaneio(doc, "41", host);
  EXPECT_EQ(host.shown.back(), "Você não possui permissão para estornar romaneios de entrada.");
  EXPECT_EQ(count("SELECT count(*) FROM Romaneio_Entrada"), 1);

  rights("HIEDP");
  host.answers = {ui::vbYes};
  inbound::Estornar_Romaneio(doc, "41", host);
  EXPECT_EQ(host.shown.back(), "Romaneio estornado com sucesso.");
  EXPECT_EQ(count("SELECT (SELECT count(*) FROM Romaneio_Entrada) +"
                  " (SELECT count(*) FROM Romaneio_Entrada_Itens)"),
            0);
  EXPECT_EQ(scalar("SELECT string_agg(kard_pkey::text, ',') FROM Kardex"), kardex[0]);
  EXPECT_DOUBLE_EQ(stock.GetActual_Qty("P1", "", "W1"), 10);
  EXPECT_TRUE(doc.romaneios.empty());
}

// A new list is made in production's dialog, dated with the document's entry; the lists are
// read again whatever the user did there. Without the dialog the user is told.
TEST_F(InboundSaveCommandTest, LinkingANewPackingListOpensTheDialogAndReadsTheListsAgain) {
  InboundDocument doc = document();
  inbound::save::SaveOptions options;
  options.receive = false;
  ASSERT_EQ(inbound::save::VoqSave(doc, options).status, inbound::save::SaveStatus::Saved);
  ScriptedHost host;
  inbound::Vincular_Romaneio(doc, host);
  EXPECT_EQ(host.shown.back(), "A função \"Vincular Romaneio\" não está disponível nesta versão.");
  EXPECT_EQ(host.changed, 0);

  std::string bound;
  vb::DateTime dated;
  inbound::inbound_services().packing_list_dialog = [&](vb::DateTime entry,
                                                        const std::string& fiin) {
    bound = fiin;
    dated = entry;
    conn().execute(
        "INSERT INTO Romaneio_Entrada (rment_fiin_fkey, rment_documento, rment_data_criacao)"
        " VALUES ($1, 'OP-78', '2024-03-16 09:00')",
        {fiin});
  };
  inbound::Vincular_Romaneio(doc, host);
  EXPECT_EQ(bound, doc.key);
  EXPECT_EQ(dated, doc.data_entrada);
  ASSERT_EQ(doc.romaneios.size(), 1u);
  EXPECT_EQ(vb::Trim(doc.romaneios[0].documento), "OP-78");
  EXPECT_EQ(host.changed, 1);
}

TEST_F(InboundSaveCommandTest, AKitItemIsExplodedIntoItsComponentsFromTheRegister) {
  conn().execute_script(R"(
INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_prmo_fkey) VALUES
  ('K', 'KIT1', 'KIT DE FIXAÇÃO', 'S'), ('SEM', 'SEM1', 'SEM FICHA', NULL);
INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_sell_price, prod_defa_tax1,
  prod_defa_tax1_base, prod_defa_tax2, prod_trib_situ, prod_cstp_fkey)
  VALUES ('C1', 'ARRU1', 'ARRUELA', 8, 18, 70, 10, '20', '50');
INSERT INTO Product_Mount (prmo_pkey) VALUES ('S');
INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,
  prmi_sell_price, prmi_order) VALUES ('L1', 'S', 'C1', 3, 7.5, 1), ('L2', 'S', 'P1', 1, 2, 2);
)");
  InboundDocument doc = document();
  doc.values.items.push_back(item("SEM", 1, 10));
  ScriptedHost host;
  inbound::Explodir_Estrutura(doc, 2, host);
  EXPECT_EQ(host.shown.back(), "O item selecionado não possui ficha técnica.");

  doc.values.items[2] = item("K", 2, 50);
  host.answers = {ui::vbNo};  // the kit item does not stay
  inbound::Explodir_Estrutura(doc, 2, host);
  ASSERT_EQ(doc.values.items.size(), 3u);
  EXPECT_EQ(doc.values.items[0].produto, "P2");
  const auto& c1 = doc.values.items[1];
  EXPECT_EQ(c1.produto, "C1");
  EXPECT_DOUBLE_EQ(c1.qtde, 6);
  EXPECT_EQ(c1.total, money("48"));  // at the register's sale price
  EXPECT_DOUBLE_EQ(c1.icms_reduction, 30);
  EXPECT_EQ(c1.valor_ipi, money("4.8"));
  EXPECT_EQ(c1.cst_b, "20");
  EXPECT_EQ(c1.moviment_type, "COMPRA");  // the kit item's
  const auto& p1 = doc.values.items[2];   // already on the document: one item, both quantities
  EXPECT_EQ(p1.produto, "P1");
  EXPECT_DOUBLE_EQ(p1.qtde, 12);
  EXPECT_EQ(host.shown.back(), "Explosão de Estrutura!\r\n\r\nEstrutura explodida com sucesso!");
}

}  // namespace
}  // namespace purchasing::test
