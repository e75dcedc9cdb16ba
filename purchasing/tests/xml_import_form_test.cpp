// The supplier NF-e XML import form through the headless desktop: a file staged by the
// connector is shown and its items matched through the supplier's references (a stored factor
// converting the unit), a document already entered is refused, the connector's failures are
// told, and the import writes the checked decisions back in one go.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/interop/Cls_Interop.h"
#include "core/interop/mod_api.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/settings/marn_generic_settings.h"
#include "core/tests/connector_standin.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/strings.h"
#include "products/screens/form/frmProduct_New.h"
#include "purchasing/screens/inbound/xml_import/frm_Fiscal_Document_In_Unidade.h"
#include "purchasing/screens/inbound/xml_import/frm_Fiscal_Document_In_XML.h"
#include "purchasing/screens/inbound/xml_import/frm_Fiscal_Document_In_XML_Cad_Prod.h"
#include "purchasing/screens/inbound/xml_import/frm_Fiscal_Document_In_XML_Inter.h"
#include "purchasing/screens/inbound/xml_import/frm_Fiscal_Document_In_XML_Vincular_PC.h"
#include "purchasing/tests/xml_import_fixture.h"
#include "registers/screens/supplier/frmDistributor.h"
#include "sales/screens/direct_sale/frm_DirectSell.h"

namespace purchasing::test {
namespace {

using Form = xml_import::frm_Fiscal_Document_In_XML;
using Picker = xml_import::frm_Fiscal_Document_In_XML_Vincular_PC;

// Reads the value, not the caption; the two can differ, as in the movement type column, whose
// value is 011102 and whose caption is "1102 - COMPRA PARA REVENDA".
std::string text(const ui::ReportRecord& r, int column) {
  return r.Item(column).Value().text_or_empty();
}
using col = xml_import::col;

// Opens one three-item document in a form set up for suppliers, each item standing for another
// outcome: 000123 has a reference to P1 with factor 12, B-9 equals a product's code but has no
// reference, and X-3 has a reference to an inactive product. Tests change nfe_ or the tables, call
// open_nfe(), then work on the grid through row() and the buttons. Answers and dialog handlers are
// queued before the click that needs them.
class XmlImportFormTest : public XmlImportTest {
 protected:
  void SetUp() override {
    XmlImportTest::SetUp();
    const auto sim = voq::test::connector_standin();
    ASSERT_TRUE(std::filesystem::exists(sim)) << "build companion_sim first: " << sim;
    // The all-zero NCM lets the import test see it replaced by the XML's, and the unit PC differs
    // from the CX in the XML, so a converted row can be told apart.
    product("P1", "PARAFUSO SEXTAVADO", "2", "0000.00.00", "PC");
    product("B-9", "PORCA", "2");
    product("P3", "ARRUELA ANTIGA", "4");
    reference("P1", "000123", "12");
    reference("P3", "X-3");
    // The amounts are 100.00, 7.00 and 10.00, which gives the 117 that the total checks expect.
    nfe_.items = {{"000123", "PARAFUSO 'A'"},
                  {"B-9", "PORCA M8", "UN", "3.5000", "2.0000"},
                  {"X-3", "ARRUELA", "UN", "1.0000", "10.0000"}};
    // Mode 1 looks for the issuer among the suppliers; the last test uses 2 for customers. It is
    // set before Show, as the mode also decides which buttons are visible and what they say.
    form_.set_Modo_Emitente(1);
    form_.set_Origem_Importacao(0);
    form_.Show();
  }
  void TearDown() override {
    // The folder is a static setting, so a test that stops halfway through changing it would
    // otherwise pass it on to the next one.
    Cls_Interop::set_default_program_folder({});
    form_.Unload();
    XmlImportTest::TearDown();
  }
  void open(const std::string& path) {
    // The file dialog opens inside the click, so its answer has to be waiting already.
    host.answer_file(path);
    form_.cmdAbrir.user_click();
  }
  // Writes nfe_ as it stands now, over the previous nota.xml, so changes to it count only when
  // made before this call.
  void open_nfe() { open(write("nota.xml", nfe_.text())); }
  // "Vincular por Código" and "Conferir Todos", each confirmed and its closing message seen.
  void link_by_code() {
    host.answer(ui::vbYes);
    host.answer(ui::vbOK);
    form_.cmdVincular_Codigo.user_click();
  }
  void check_all() {
    host.answer(ui::vbYes);
    host.answer(ui::vbOK);
    form_.cmdConferir_Todos.user_click();
  }
  // Counted from 0 in the order of the XML's items. Ask for the row again after a step that
  // reloads the grid instead of keeping the reference.
  ui::ReportRecord& row(int i) { return form_.rptItens.Records().Record(i); }
  // IndexOf counts one higher than the number an item holds as its icon. Red (Vermelho) is a row
  // without product, yellow (Amarelo) one linked through a reference but still to be checked, and
  // green (Verde) one linked and checked.
  int icon(const char* key) { return form_.imgList.IndexOf(key) - 1; }
  void choose_movement_type() {
    // Only registers the handler; the dialog opens later, when the test clicks cmdAplicar_Tipo.
    host.on_modal<frmGeneric_Combo>([](frmGeneric_Combo& d) {
      EXPECT_EQ(d.Caption(), "Aplicar tipo de movimento");
      d.cboGeneric.SetListIndex(0);
      d.cmdOk.user_click();
    });
  }

  // Declared before form_ and so destroyed after it: the form never outlives the desktop that
  // answers its dialogs.
  ui_test::TestHost host;
  NfeXml nfe_;
  Form form_;
};

// Without the trusted roots the form says the chain cannot be checked and asks: "Não" stages
// nothing, "Sim" imports the file as the connector checks it otherwise.
TEST_F(XmlImportFormTest, WithoutTrustedRootsTheUserIsAskedBeforeGoingOn) {
  // SetUp installed the roots, so this has to come before the file is opened.
  trust_roots(false);
  const std::string question =
      "Os certificados raiz da ICP-Brasil não estão instalados (configuração "
      "\"NFE_ICP_RAIZES_PATH\"): a cadeia de certificação da assinatura do XML não pode ser "
      "verificada.\r\n\r\nDeseja importar o arquivo mesmo assim?";
  host.answer(question, ui::vbNo);
  open_nfe();
  EXPECT_TRUE(form_.IDE_ID().empty());
  // An empty key in the form could hide a row left behind, so the staging table is checked as
  // well.
  EXPECT_EQ(count("SELECT COUNT(*) FROM NFE_IDE"), 0);
  host.answer(question, ui::vbYes);
  open_nfe();
  EXPECT_FALSE(form_.IDE_ID().empty());
}

// A document whose header total is not what its items add up to is told when it is opened,
// before anything is imported.
TEST_F(XmlImportFormTest, AHeaderTotalThatIsNotTheItemsSumIsToldWhenOpened) {
  // Changes vNF only; the three items still add up to 117,00, the other figure in the message.
  nfe_.total = "500.00";
  host.answer(
      "Os totais da NF-e não conferem com a soma dos seus itens; confira a nota antes de "
      "importá-la:\r\n\r\nValor total da nota (vNF): na nota 500,00, soma dos itens 117,00",
      ui::vbOK);
  open_nfe();
  // The message is a warning: once it is acknowledged the document is staged all the same.
  EXPECT_FALSE(form_.IDE_ID().empty());
}

TEST_F(XmlImportFormTest, AnOpenedFileShowsItsIssuerAndMatchesItemsThroughTheReferences) {
  open_nfe();
  ASSERT_FALSE(form_.IDE_ID().empty());
  EXPECT_EQ(form_.txtNumero.Text(), "1234");
  EXPECT_EQ(form_.txtChave_Acesso.Text(), nfe_.key());
  EXPECT_EQ(form_.txtData_Emissao.Text(), "05/03/2026");
  // The XML has bare digits; the form shows the number, and the postal code below, with
  // punctuation.
  EXPECT_EQ(form_.txtCPF_CNPJ.Text(), "11.222.333/0001-81");
  EXPECT_EQ(form_.txtCEP.Text(), "01310-100");
  // Found by the issuer's CNPJ, as the XML carries no supplier code of the system.
  EXPECT_EQ(form_.txtCodigo_Cadastro.Text(), "000007");
  EXPECT_EQ(form_.Dist_Pkey(), "01000007");
  ASSERT_EQ(form_.rptItens.Records().Count(), 3);
  EXPECT_EQ(form_.rptItens.Columns().Count(), 75);
  // The reference with factor 12: 2 boxes are 24 pieces at the total's price.
  EXPECT_EQ(row(0).Item(col::C).Icon(), icon("Amarelo"));
  EXPECT_EQ(row(0).Item(col::prod_pkey).Value().text_or_empty(), "P1");
  EXPECT_DOUBLE_EQ(row(0).Item(col::Qtde).Value().to_double(), 24);
  // 100 / 24 rounded to six places. Multiplying back gives slightly more than 100, so the total is
  // checked on its own further down and has to stay the XML's 100.
  EXPECT_DOUBLE_EQ(row(0).Item(col::Unitario).Value().to_double(), 4.166667);
  EXPECT_EQ(row(0).Item(col::UN).Value().text_or_empty(), "PC");
  // Bold tells the user that the figure was converted and is not the one in the XML; the
  // unconverted rows are checked below for not being bold.
  EXPECT_TRUE(row(0).Item(col::Qtde).Bold());
  EXPECT_DOUBLE_EQ(row(0).Item(col::Total).Value().to_double(), 100);
  // The XML's own 2 is kept beside the converted 24.
  EXPECT_DOUBLE_EQ(row(0).Item(col::Qtde_Original).Value().to_double(), 2);
  // No reference, and a reference to an inactive product: not linked.
  for (int i : {1, 2}) {
    EXPECT_EQ(row(i).Item(col::C).Icon(), icon("Vermelho")) << i;
    EXPECT_EQ(row(i).Item(col::prod_pkey).Value().text_or_empty(), "") << i;
    EXPECT_FALSE(row(i).Item(col::Qtde).Bold()) << i;
  }
  ASSERT_EQ(form_.rptItens.FooterRecords().Count(), 1);
  EXPECT_DOUBLE_EQ(form_.rptItens.FooterRecords().Record(0).Item(col::Total).Value().to_double(),
                   117);
  // Import can be clicked although two rows are still red; the conditions are checked on the click
  // itself. Applying a movement type, in contrast, needs at least one ticked row.
  EXPECT_TRUE(form_.cmdImportar.Enabled());
  EXPECT_FALSE(form_.cmdAplicar_Tipo.Enabled());
  // Ticking a mark turns the single-item commands off.
  form_.rptItens.user_check(*form_.rptItens.Rows().rows()[0],
                            *form_.rptItens.Columns().Find(col::S), true);
  EXPECT_TRUE(form_.cmdAplicar_Tipo.Enabled());
  EXPECT_FALSE(form_.cmdVincular.Enabled());
}

// Each case must be caught by its own rule. The first row carries supplier, series and number but
// no key; the second has another number and no supplier, so only the access key can match it.
TEST_F(XmlImportFormTest, ADocumentAlreadyEnteredIsRefusedAndTheFormLeftEmpty) {
  struct Case {
    const char* what;
    std::string insert;
    std::string message;
  };
  const Case cases[] = {
      {"supplier, series and number",
       "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_dist_fkey, fiin_type, fiin_code)"
       " VALUES ('F1', '01000007', '1', '0000001234')",
       "Já existe uma nota fiscal lançada para este mesmo fornecedor, série e número de "
       "documento."},
      {"access key",
       "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_nfe_chave_acesso) VALUES"
       " ('F1', '0000009999', '" +
           nfe_.key() + "')",
       "Esta NF-e (chave de acesso " + nfe_.key() +
           ") já foi lançada na nota fiscal de entrada 0000009999. A mesma nota não pode ser "
           "importada duas vezes."},
  };
  for (const Case& c : cases) {
    // Clears the row of the case before, which would otherwise trigger its own message first, and
    // frees the key F1.
    conn().execute("DELETE FROM Fiscal_Document_In");
    conn().execute(c.insert);
    host.answer(c.message, ui::vbOK);
    // The number 1234 in the XML has to match the stored 0000001234, so the comparison cannot
    // depend on leading zeros.
    open_nfe();
    EXPECT_TRUE(form_.IDE_ID().empty()) << c.what;
    EXPECT_EQ(form_.rptItens.Records().Count(), 0) << c.what;
    EXPECT_EQ(form_.txtNumero.Text(), "") << c.what;
    EXPECT_FALSE(form_.cmdImportar.Enabled()) << c.what;
  }
}

TEST_F(XmlImportFormTest, AnEntryNfeWhoseRecipientIsNoPartyIsRefusedWithTheReason) {
  // For an entry document the other party is the recipient, so the issuer being a registered
  // supplier does not help here.
  nfe_.operation = "0";
  // A number that no seeded supplier has.
  nfe_.recipient = "99888777000100";
  host.answer(
      "Não é possível determinar o fornecedor emitente deste XML.\r\n\r\nO XML é de uma NF-e de "
      "entrada (tipo de operação 0), cujo destinatário (CPF/CNPJ 99.888.777/0001-00) não está "
      "cadastrado como fornecedor.",
      ui::vbOK);
  open_nfe();
  EXPECT_EQ(form_.rptItens.Records().Count(), 0);
  EXPECT_FALSE(form_.cmdImportar.Enabled());
}

TEST_F(XmlImportFormTest, TheConnectorsFailuresAreToldAndLeaveTheFormEmpty) {
  // A refused file: the connector's reason in the memo.
  host.on_modal<frmMemo>([](frmMemo& m) {
    EXPECT_EQ(m.Caption(), "O Módulo VoqConector retornou o erro abaixo:");
    EXPECT_NE(m.txtMemo.Text().find("declarações de tipo de documento"), std::string::npos);
    // The memo serves only to show the reason, so it offers no save button.
    EXPECT_FALSE(m.cmdSave.Visible());
    m.cmdCancel.user_click();
  });
  // The document type declaration is what gets this file refused, before its content matters.
  open(write("hostil.xml",
             "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e SYSTEM "
             "\"file:///etc/passwd\">]><nfeProc>&e;</nfeProc>"));
  EXPECT_TRUE(form_.IDE_ID().empty());
  // No connector installed: its own notice, then no answer.
  std::filesystem::create_directories(folder_ / "bin");
  // An empty folder holds no connector program, so the request has nobody to answer it and two
  // messages follow, the notice first.
  Cls_Interop::set_default_program_folder(folder_ / "bin");
  host.answer(ui::vbOK);
  host.answer("Falha de Comunicação\r\nO Módulo VoqConector não respondeu à mensagem enviada!",
              ui::vbOK);
  open_nfe();
  Cls_Interop::set_default_program_folder({});
  EXPECT_TRUE(form_.IDE_ID().empty());
  EXPECT_FALSE(form_.cmdImportar.Enabled());
  // A name without extension gets ".xml", and no such file is there: nothing is asked.
  host.answer_file((folder_ / "sem_extensao").string());
  // No answer is queued for a message here, only the file name. The caption shows the full path
  // and the tag the bare file name.
  form_.cmdAbrir.user_click();
  EXPECT_EQ(form_.panArquivo.Caption(), (folder_ / "sem_extensao.xml").string());
  EXPECT_EQ(form_.panArquivo.Tag(), "sem_extensao.xml");
}

// Walks through the import's conditions in the order it checks them: a movement type on every row,
// then every row linked and checked, then the confirmation. Until the last Yes, links and types
// live in the grid only.
TEST_F(XmlImportFormTest, TheImportChecksEveryRowThenWritesTheDecisionsBack) {
  open_nfe();
  host.answer("Informe o tipo de movimento em todos os produtos primeiro.", ui::vbOK);
  form_.cmdImportar.user_click();
  // Applying a type works on the ticked rows, so all three are ticked first; row 2 gets the type
  // even though it has no product yet.
  form_.cmdMarcar.user_click();
  choose_movement_type();
  form_.cmdAplicar_Tipo.user_click();
  EXPECT_EQ(row(2).Item(col::Tipo_Movimento).Value().text_or_empty(), "011102");
  EXPECT_EQ(row(2).Item(col::Tipo_Movimento).Caption(), "1102 - COMPRA PARA REVENDA");
  form_.cmdDesmarcar.user_click();
  host.answer(
      "Todos os itens precisam estar vinculados e conferidos para prosseguir com a importação.",
      ui::vbOK);
  form_.cmdImportar.user_click();
  // Equal codes: B-9 is linked; the inactive product's code links nothing.
  product("X-3", "ARRUELA INATIVA", "4");
  // The new product X-3 has the same code as the third item but is of type 4, so this pass links
  // B-9 alone.
  link_by_code();
  EXPECT_EQ(row(1).Item(col::C).Icon(), icon("Verde"));
  EXPECT_EQ(row(2).Item(col::C).Icon(), icon("Vermelho"));
  // The last row linked by the user's check of the first one's product code.
  conn().execute("UPDATE Product SET prod_type = '2' WHERE prod_pkey = 'X-3'");
  // With X-3 active, a second pass picks up the row the first one left red.
  link_by_code();
  // Row 0 came through a reference and is still yellow; this turns it green, so that all three can
  // pass.
  check_all();
  EXPECT_EQ(row(0).Item(col::C).Icon(), icon("Verde"));
  // Answering No writes nothing.
  host.answer("Confirma importação do XML?", ui::vbNo);
  form_.cmdImportar.user_click();
  // The staged items still have no product, which shows that the linking so far has stayed out of
  // the table.
  EXPECT_EQ(count("SELECT COUNT(*) FROM NFE_Prod WHERE prod_pkey IS NOT NULL"), 0);
  host.answer("Confirma importação do XML?", ui::vbYes);
  form_.cmdImportar.user_click();
  EXPECT_TRUE(form_.Success());
  // One entry per item, as product, movement type, quantity, unit price and order item. P1 carries
  // the converted 24 at 4.166667; the others keep the XML's figures. NULL at the end means no
  // purchase order was linked.
  EXPECT_EQ(value("SELECT string_agg(prod_pkey || ':' || moty_pkey || ':' || prod_qCom::float8 ||"
                  " ':' || prod_vUnCom::float8 || ':' || COALESCE(prod_buoi_pkey, 'NULL'), ','"
                  " ORDER BY prod_nItem) FROM NFE_Prod WHERE prod_ide_id = " +
                  form_.IDE_ID()),
            "P1:011102:24:4.166667:NULL,B-9:011102:3.5:2:NULL,X-3:011102:1:10:NULL");
  // The supplier's reference keeps the movement type and the factor; the all-zero NCM takes
  // the XML's.
  EXPECT_EQ(value("SELECT disp_moty_fkey || ':' || disp_fator_conversao::float8 FROM"
                  " Distributor_Product WHERE disp_prod_fkey = 'P1' AND disp_refe = '000123'"),
            "011102:12");
  // P1 was created with 0000.00.00.
  EXPECT_EQ(value("SELECT prod_fisc_clas FROM Product WHERE prod_pkey = 'P1'"), "84713012");
}

TEST_F(XmlImportFormTest, AProductMadeInactiveBeforeTheImportStopsItWithNothingWritten) {
  open_nfe();
  conn().execute("UPDATE Product SET prod_type = '2' WHERE prod_pkey = 'P3'");
  product("X-3", "ARRUELA", "2");
  link_by_code();
  check_all();
  form_.cmdMarcar.user_click();
  choose_movement_type();
  form_.cmdAplicar_Tipo.user_click();
  // Made inactive after its row was linked and checked, so the grid still shows it as good and the
  // import has to read the product again.
  conn().execute("UPDATE Product SET prod_type = '4' WHERE prod_pkey = 'B-9'");
  host.answer("O item na posição Nº  2 - CÓD: B-9 encontra-se INATIVO e não pode ser utilizado.",
              ui::vbOK);
  form_.cmdImportar.user_click();
  EXPECT_FALSE(form_.Success());
  // The first item comes before the refused one and is valid, yet it is not written either: the
  // rows are all checked before the first is stored.
  EXPECT_EQ(count("SELECT COUNT(*) FROM NFE_Prod WHERE prod_pkey IS NOT NULL"), 0);
}

TEST_F(XmlImportFormTest, UnlinkingDeletesOnlyThatReferenceAndNeedsTheRight) {
  // A second reference to the same product, which has to survive the unlinking of 000123.
  reference("P1", "OUTRO");
  open_nfe();
  form_.rptItens.user_select(*form_.rptItens.Rows().rows()[0]);
  // Taken away only after the file is open, so that what gets refused is the unlinking itself. The
  // question still comes first and the refusal after the Yes.
  conn().execute("DELETE FROM VOQ_Rights");
  host.answer("Confirma desvinculação do item atual do fornecedor com o item atual do sistema?",
              ui::vbYes);
  host.answer(ui::vbOK);  // refused
  form_.cmdDesvincular.user_click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM Distributor_Product WHERE disp_prod_fkey = 'P1'"), 2);
  // A refused unlinking leaves the row linked as well as both references in place.
  EXPECT_EQ(row(0).Item(col::prod_pkey).Value().text_or_empty(), "P1");
  grant_form_rights({"MNU_ESTOQUE_FIIN", "frm_Fiscal_Document_In"});
  host.answer(ui::vbYes);
  host.answer("Produto desvinculado com sucesso.", ui::vbOK);
  form_.cmdDesvincular.user_click();
  EXPECT_EQ(value("SELECT string_agg(disp_refe, ',') FROM Distributor_Product"
                  " WHERE disp_prod_fkey = 'P1'"),
            "OUTRO");
  EXPECT_EQ(row(0).Item(col::C).Icon(), icon("Vermelho"));
}

TEST_F(XmlImportFormTest, AConvertedUnitKeepsTheTotalAndARefusedProportionChangesNothing) {
  // 10 boxes at 12.00, so the total to be kept is 120.00.
  nfe_.items = {{"B-9", "PORCA EM CAIXA", "CX", "10.0000", "12.0000"}};
  open_nfe();
  host.answer("Primeiro selecione o item que terá sua unidade convertida.", ui::vbOK);
  form_.cmdMascara_Unidade.user_click();
  form_.rptItens.user_select(*form_.rptItens.Rows().rows()[0]);
  host.answer(
      "O item selecionado não está vinculado a nenhum produto do sistema. Vincule-o primeiro "
      "para então chamar esta função.",
      ui::vbOK);
  form_.cmdMascara_Unidade.user_click();
  // A conversion needs the product's unit as its target, so the row must be linked first.
  link_by_code();
  using Unit = xml_import::frm_Fiscal_Document_In_Unidade;
  host.on_modal<Unit>([this](Unit& d) {
    EXPECT_EQ(d.panDestino_UN.Caption(), "UN");
    // Quantity and proportion drive each other: 30 pieces out of 10 boxes is a proportion of 3,
    // and the price becomes 120 / 30 = 4.
    d.txtDestino_Qtde.user_enter(30);
    EXPECT_DOUBLE_EQ(d.txtProporcao.Value(), 3);
    EXPECT_DOUBLE_EQ(d.destination_price(), 4);
    d.txtProporcao.user_enter(0);
    host.answer("Proporção inválida.", ui::vbOK);
    d.cmdMascarar.user_click();
    // The refused proportion leaves the dialog open, so the user can correct it there.
    EXPECT_TRUE(d.Visible());
    // The other direction: 10 × 12 = 120 pieces at 120 / 120 = 1, which are the figures the grid
    // must show afterwards.
    d.txtProporcao.user_enter(12);
    EXPECT_DOUBLE_EQ(d.txtDestino_Qtde.Value(), 120);
    EXPECT_DOUBLE_EQ(d.destination_price(), 1);
    d.cmdMascarar.user_click();
  });
  form_.cmdMascara_Unidade.user_click();
  EXPECT_DOUBLE_EQ(row(0).Item(col::Qtde).Value().to_double(), 120);
  EXPECT_DOUBLE_EQ(row(0).Item(col::Unitario).Value().to_double(), 1);
  EXPECT_DOUBLE_EQ(row(0).Item(col::Fator_Conversao).Value().to_double(), 12);
  EXPECT_DOUBLE_EQ(row(0).Item(col::Total).Value().to_double(), 120);
  EXPECT_EQ(row(0).Item(col::UN).Value().text_or_empty(), "CX");
  EXPECT_TRUE(row(0).Item(col::Unitario).Bold());
}

TEST_F(XmlImportFormTest, AnUnknownIssuerIsRegisteredFromTheXmlThroughTheSupplierCard) {
  // Without a supplier there are no references to search either, so the first item, yellow in
  // other tests, is red here.
  conn().execute("DELETE FROM Distributor");
  grant_form_rights({"MNU_CADASTRO_FORNECEDORES", "frmDistributor"});
  open_nfe();
  EXPECT_EQ(form_.Dist_Pkey(), "");
  // The two buttons take turns: the first registers an unknown issuer, the second is for one that
  // exists. Their state at the end of the test is the reverse of this.
  EXPECT_TRUE(form_.cmdFornecedor_0.Enabled());
  EXPECT_FALSE(form_.cmdFornecedor_1.Enabled());
  EXPECT_EQ(row(0).Item(col::C).Icon(), icon("Vermelho"));
  host.answer("Cadastre o fornecedor do XML primeiro.", ui::vbOK);
  form_.cmdVincular_Codigo.user_click();
  host.on_modal<registers::frmDistributor>([this](registers::frmDistributor& card) {
    EXPECT_EQ(card.txtDescricao.Text(), "FORNECEDOR D'OURO LTDA");
    EXPECT_EQ(card.txtFantasia.Text(), "OURO");
    EXPECT_TRUE(card.optPessoa_Juridica.Value());
    // The document number is what ties the card to the XML, so it cannot be edited here.
    EXPECT_FALSE(card.txtDocu_01.Enabled());
    EXPECT_EQ(card.txtDocu_02.Text(), "123456789");
    EXPECT_EQ(card.txtCidade.Text(), "São Paulo");  // the city of the IBGE code
    EXPECT_EQ(vb::Left(card.cboUF.Text(), 2), "SP");
    // The user saves the new supplier.
    conn().execute(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_docu_01) VALUES"
        " ('01000042', '000042', 'FORNECEDOR D''OURO LTDA', '11222333000181')");
    card.Hide();
  });
  // The card, closed with its new register unsaved in its own fields, asks before it goes.
  host.answer(ui::vbYes);
  form_.cmdFornecedor_0.user_click();
  // The form looked the issuer up again once the card was closed; nothing was handed over from the
  // card itself.
  EXPECT_EQ(form_.Dist_Pkey(), "01000042");
  EXPECT_FALSE(form_.cmdFornecedor_0.Enabled());
  EXPECT_TRUE(form_.cmdFornecedor_1.Enabled());
}

TEST_F(XmlImportFormTest, UnlinkedItemsAreRegisteredAsProductsAndTheReloadKeepsGridLinks) {
  grant_form_rights({"MNU_CADASTRO_PRODUTOS", "frmProduct_New"});
  // The rate is stored as text with a decimal comma, so 12,5 has to arrive in the new products as
  // 12.5.
  conn().execute(
      "INSERT INTO familyl3 (fal3_pkey, fal3_desc) VALUES ('01000001', 'PARAFUSOS');"
      " INSERT INTO Factory (fact_pkey, fact_code, fact_desc) VALUES ('01000002', '000002',"
      " 'ACME');"
      " UPDATE VOQ_Setting SET sett_valu = '12,5' WHERE sett_pkey = 'CAD_PROD_DEFA_ALIQ_ICMS'");
  product("ZZ1", "JA CADASTRADO");
  // The first item equals an existing product's code; the other two are unknown and are the ones
  // to be registered. The unit CAIXA is longer than the product's unit and ends up as CA.
  nfe_.items = {{"ZZ1", "LINKADO NO GRID"},
                {"N-1", "NOVO UM", "CAIXA", "1.0000", "5.0000"},
                {"N-2", "NOVO DOIS", "UN", "1.0000", "7.0000"}};
  open_nfe();
  link_by_code();  // ZZ1, in the grid only
  ASSERT_EQ(row(1).Item(col::C).Icon(), icon("Vermelho"));
  using Dialog = xml_import::frm_Fiscal_Document_In_XML_Cad_Prod;
  // The dialog names one missing default at a time, code pattern, family, then manufacturer, so
  // the handler supplies them one by one and clicks again. It asks for confirmation only when all
  // three are there.
  host.on_modal<Dialog>([this](Dialog& d) {
    host.answer("Defina um padrão de código para os produtos importados.", ui::vbOK);
    d.cmdImportar.user_click();
    d.cboPadrao.SetListIndex(0);  // the XML's own code
    host.answer("Defina uma família padrão para os produtos importados.", ui::vbOK);
    d.cmdImportar.user_click();
    d.perFamily.SetCode("000001");
    // SetCode only fills in the code; the lookup is what finds the family and its description.
    d.perFamily.RaiseLookup(ui::kLookupCode);
    EXPECT_EQ(d.perFamily.Description(), "PARAFUSOS");
    host.answer("Defina um fabricante padrão para os produtos importados.", ui::vbOK);
    d.cmdImportar.user_click();
    d.perFabricante.SetCode("000002");
    d.perFabricante.RaiseLookup(ui::kLookupCode);
    host.answer("Deseja cadastrar automaticamente os produtos não vinculados?", ui::vbYes);
    d.cmdImportar.user_click();
    EXPECT_TRUE(d.Success());
  });
  form_.cmdCadastrar_Automatico.user_click();
  // Keys starting with ## are those generated here. ZZ1 is not among them, since a row already
  // linked is not registered again.
  EXPECT_EQ(value("SELECT string_agg(prod_bar__code || ':' || prod_unit || ':' ||"
                  " prod_defa_tax1::float8 || ':' || prod_cstp_fkey || ':' || prod_fal3_fkey,"
                  " ',' ORDER BY prod_pkey) FROM Product WHERE prod_pkey LIKE '##%'"),
            "N-1:CA:12.5:08:01000001,N-2:UN:12.5:08:01000001");
  EXPECT_EQ(value("SELECT min(prod_pkey) FROM Product WHERE prod_pkey LIKE '##%'"),
            "##00000000000001");
  // The new products are found through their references; the grid-only link stays.
  for (int i : {1, 2}) EXPECT_EQ(row(i).Item(col::C).Icon(), icon("Amarelo")) << i;
  // ZZ1 was linked by code, with no reference in the table, so the reload could not find it again
  // by itself; the link has to be carried over from the grid.
  EXPECT_EQ(row(0).Item(col::prod_pkey).Value().text_or_empty(), "ZZ1");
  EXPECT_EQ(row(0).Item(col::C).Icon(), icon("Verde"));
}

TEST_F(XmlImportFormTest, RegisteringOneItemNeedsAnUnlinkedSelectedRowAndDisposablesAllowed) {
  open_nfe();
  host.answer("Selecione o item a ser cadastrado primeiro.", ui::vbOK);
  // No row is selected yet.
  form_.cmdCadastrar.user_click();
  form_.rptItens.user_select(*form_.rptItens.Rows().rows()[0]);  // linked through a reference
  host.answer(
      "O item selecionado já está vinculado a um produto do sistema. Se estiver vinculado a um "
      "produto errado, primeiro desvincule-o para então chamar a função de cadastro.",
      ui::vbOK);
  form_.cmdCadastrar.user_click();
  // The update covers a database that already has the setting and the insert one that does not, so
  // the value is 1 either way.
  conn().execute(
      "UPDATE VOQ_Setting SET sett_valu = '1' WHERE sett_pkey = 'FIIN_NO_F6';"
      " INSERT INTO VOQ_Setting (sett_pkey, sett_valu) SELECT 'FIIN_NO_F6', '1'"
      " WHERE NOT EXISTS (SELECT 1 FROM VOQ_Setting WHERE sett_pkey = 'FIIN_NO_F6')");
  host.answer(
      "Acesso Negado.\r\n\r\nO uso de produtos descartáveis na entrada de documentos está "
      "bloqueada de acordo com as configurações atuais.",
      ui::vbOK);
  // Row 0 is still selected and linked, but the setting is checked first, so this message appears
  // and not the one about the link.
  form_.cmdCadastrar_Descartavel.user_click();
}

// "Cadastrar" opens the product card filled from the staged item with the supplier's code as
// its reference; the product the user saves there is linked to the row, and a card closed
// without saving links nothing.
TEST_F(XmlImportFormTest, TheItemRegisteredOnTheProductCardIsLinkedToItsRow) {
  grant_form_rights({"MNU_CADASTRO_PRODUTOS", "frmProduct_New"});
  conn().execute("UPDATE Distributor SET dist_alia = 'OURO' WHERE dist_pkey = '01000007'");
  nfe_.items = {{"N-1", "NOVO UM", "UN", "2.0000", "5.0000"}};
  open_nfe();
  form_.rptItens.user_select(*form_.rptItens.Rows().rows()[0]);
  host.on_modal<products::frmProduct_New>([this](products::frmProduct_New& card) {
    EXPECT_EQ(card.txtDescricao.Text(), "NOVO UM");
    // The one line is the supplier's own code for the item, prepared by the import.
    EXPECT_EQ(card.lvwMascara_Fornecedor.ItemCount(), 1);
    // Queued inside the handler, because it is the Hide on the next line that asks.
    host.answer(ui::vbYes);  // "Confirma cancelamento?"
    card.Hide();             // given up
  });
  form_.cmdCadastrar.user_click();
  EXPECT_EQ(vb::Trim(row(0).Item(col::prod_pkey).Value().text_or_empty()), "");
  // Giving up must leave neither a link in the row nor a product in the table.
  EXPECT_EQ(value("SELECT count(*) FROM Product WHERE prod_pkey LIKE '##%'"), "0");

  form_.rptItens.user_select(*form_.rptItens.Rows().rows()[0]);
  host.on_modal<products::frmProduct_New>([](products::frmProduct_New& card) {
    card.txtCodigo.SetText("NOVO-1");
    // VoqSave stores the card, and Hide then closes it without a question, as nothing is left
    // unsaved.
    ASSERT_TRUE(card.VoqSave());
    card.Hide();
  });
  form_.cmdCadastrar.user_click();
  const std::string key = value("SELECT prod_pkey FROM Product WHERE prod_bar__code = 'NOVO-1'");
  ASSERT_FALSE(key.empty());
  EXPECT_EQ(row(0).Item(col::prod_pkey).Value().text_or_empty(), key);
  // The supplier's code N-1 now has a reference, through which a later document can find the
  // product.
  EXPECT_EQ(value("SELECT disp_prod_fkey FROM Distributor_Product WHERE disp_refe = 'N-1'"), key);
}

// "Descartável" opens the special-product form with the staged description and NCM; the
// product saved there is linked to the row.
TEST_F(XmlImportFormTest, TheDisposableProductSavedForAnItemIsLinkedToItsRow) {
  // The unit may already exist in the test database, hence the ON CONFLICT; the factory and the
  // two settings below are the defaults the form starts from.
  conn().execute_script(
      "INSERT INTO Factory (fact_pkey, fact_code, fact_desc) VALUES ('010007', '0007', 'F7');"
      "INSERT INTO Unit_Measure (unme_pkey, unme_desc) VALUES ('UN', 'UNIDADE') ON CONFLICT DO"
      " NOTHING;");
  Marn_Generic::SaveSetting("FACTORY_DEFAULT", "S", "010007", "", "VoqMarn");
  Marn_Generic::SaveSetting("CAD_PROD_DEFA_UN", "S", "UN", "", "VoqMarn");
  nfe_.items = {{"N-1", "PECA ESPECIAL", "UN", "1.0000", "9.0000"}};
  open_nfe();
  form_.rptItens.user_select(*form_.rptItens.Rows().rows()[0]);
  host.on_modal<sales::direct_sale::frm_DirectSell>([this](sales::direct_sale::frm_DirectSell& f) {
    EXPECT_EQ(f.txtDesc_Prod.Text(), "PECA ESPECIAL");
    f.optCode_Manual.SetValue(true);
    // The handler is called by hand after the option is set, so that the form accepts a typed code
    // before one is entered.
    f.optCode_Manual_Click();
    f.txtCodigo.SetText("DESC-1");
    // Which entry is chosen does not matter here; each list only needs a choice before the product
    // can be saved.
    for (ui::ComboBox* c : {&f.cboSituacao_Trib_A, &f.cboSituacao_Trib_B, &f.cboCST_PIS,
                            &f.cboCST_COFINS, &f.cboSPED_Tipo})
      c->SetListIndex(0);
    Voq_Proc::SetMaskText(f.mskClass_Fiscal, "84679900");
    f.txtSell_Pric.SetValue(25.5);
    f.txtBuy_Price.SetValue(9);
    // Closing this form is what saves the product, after a confirmation.
    host.answer(ui::vbYes);
    f.cmdClose.user_click();
  });
  form_.cmdCadastrar_Descartavel.user_click();
  const std::string key = value("SELECT prod_pkey FROM Product WHERE prod_bar__code = 'DESC-1'");
  ASSERT_FALSE(key.empty());
  EXPECT_EQ(row(0).Item(col::prod_pkey).Value().text_or_empty(), key);
}

TEST_F(XmlImportFormTest, PurchaseOrderItemsEachServeOneRowAndExcessQuantitiesAreTold) {
  // The open quantity is ordered minus delivered and cancelled: I1 has 10, I2 has 30 − 25 = 5, I3
  // has 5 − 5 = 0. O2 has plenty open but differs in buyo_impo, which keeps it off the list.
  conn().execute(
      "INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_regi_date, buyo_dist_fkey,"
      " buyo_moty_fkey, buyo_impo) VALUES ('O1', '000055', '2026-03-01', '01000007', '011102', 0),"
      " ('O2', '000056', '2026-03-02', '01000007', NULL, 1);"
      " INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_sequ, buoi_qty,"
      " buoi_deli_qty, buoi_canc_qty) VALUES ('I1', 'O1', 'P1', '1', 10, 0, 0),"
      " ('I2', 'O1', 'P1', '2', 30, 25, 0), ('I3', 'O1', 'B-9', '3', 5, 5, 0),"
      " ('I4', 'O2', 'P1', '1', 9, 0, 0)");
  // A second code for P1, without a factor, so that two rows of the document ask for the same
  // product and need an order item each.
  reference("P1", "000124");
  nfe_.items = {{"000123", "PARAFUSO CX"},
                {"000124", "PARAFUSO UN", "UN", "3.0000", "1.0000"},
                {"B-9", "PORCA"}};
  open_nfe();
  host.on_modal<Picker>([this](Picker& p) {
    // Only the ordinary order with open items is offered.
    ASSERT_EQ(p.rptPedido.Records().Count(), 1);
    EXPECT_EQ(p.rptPedido.Records().Record(0).Item(0).Caption(), "01/03/2026");
    host.answer("Selecione um pedido primeiro.", ui::vbOK);
    p.cmdImportar.user_click();
    p.rptPedido.user_select(*p.rptPedido.Rows().rows()[0]);
    EXPECT_EQ(p.rptItens.Records().Count(), 2);  // I3 is delivered
    p.cmdImportar.user_click();
    // Row 0 takes I1 with 2 × 12 = 24 against 10 open and is reported; row 1 takes I2 with 3
    // against 5 and is not. Queued after the click, because the message comes once the picker has
    // closed.
    host.answer(
        "Os itens abaixo foram vinculados com quantidade maior que o saldo pendente do pedido:"
        "\r\n000123: 24,00 (pendente 10,00)",
        ui::vbOK);
  });
  form_.cmdVinvular_Pedido.user_click();
  EXPECT_EQ(text(row(0), col::buoi_Pkey) + text(row(1), col::buoi_Pkey), "I1I2");
  EXPECT_EQ(text(row(0), col::xPed), "000055");
  EXPECT_EQ(text(row(1), col::nItemPed), "2");
  // Taken from the order, without the user applying a type.
  EXPECT_EQ(text(row(0), col::Tipo_Movimento), "011102");
  EXPECT_EQ(row(1).Item(col::C).Icon(), icon("Verde"));
  EXPECT_EQ(text(row(2), col::buoi_Pkey), "");  // no product
  // One item: an order item already serving a row serves no other.
  form_.rptItens.user_select(*form_.rptItens.Rows().rows()[2]);
  host.on_modal<Picker>([](Picker& p) {
    p.rptPedido.user_select(*p.rptPedido.Rows().rows()[0]);
    // Ticks I1, which row 0 already holds from the step before.
    p.rptItens.user_check(*p.rptItens.Rows().rows()[0], *p.rptItens.Columns().Find(0), true);
    p.cmdImportar.user_click();
  });
  host.answer(
      "O item 1 do pedido já está vinculado ao item 000123 da nota. Cada item do pedido recebe "
      "um só item da nota.",
      ui::vbOK);
  form_.cmdVinvular_Item_Pedido.user_click();
  // The refusal leaves the row as it was, without even the product of the order item.
  EXPECT_EQ(text(row(2), col::prod_pkey), "");
}

TEST_F(XmlImportFormTest, AnOwnInvoiceOfAnotherCompanyDatabaseIsStagedAndLinkedByCode) {
  // The installation's list: the current database and another one, which the test's own
  // database stands for.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // Copied at once, because setenv may invalidate the pointer getenv returned. The pointer's being
  // null is still used at the end to tell an unset variable from an empty one.
  const std::string saved_config = config ? config : "";
  ::setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
  // Matches the database of the MATRIZ entry apart from upper and lower case, so that entry counts
  // as the current one and only FILIAL SP is offered.
  Session().Database = "EMPRESA_ATUAL";
  const db::ConnectionParams p = params();
  // One line per company: name, server, database, user and password, separated by bars. The second
  // line points back at the test's own database.
  Cls_Trevandolio::set_connector_connection_list([p] {
    return std::optional<std::string>("MATRIZ|x|empresa_atual|u|s\nFILIAL SP|" + p.server + "|" +
                                      p.database + "|" + p.user + "|" + p.password);
  });
  std::string xml = nfe_.text();
  // Drops the XML declaration, so the stored text begins at the root element.
  xml = xml.substr(xml.find("?>") + 2);
  // The site's code 009 and lower-case alias are shown in the list as "9 - FILIAL SP", the text
  // the handler searches for.
  conn().execute(
      "INSERT INTO Site (site_pkey, site_code, site_alia, site_docu_01) VALUES ('S9', '009',"
      " 'filial sp', '11.222.333/0001-81') ON CONFLICT DO NOTHING;"
      " INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_modelo, seri_inativo) VALUES"
      " ('7', 'NFE SP', '55', 0) ON CONFLICT DO NOTHING");
  // The stored file name has blanks around it and folders in front; only nota-inter.xml may remain
  // of it, as checked at the end of the handler.
  conn().execute(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_site, fiou_seri, fiou_docu_numb,"
      " fiou_stat, fiou_nfe_chave_acesso, fiou_nfe_xml_filename, fiou_nfe_xml) VALUES"
      " ('FO1', '009', '7', '0000001234', '4', $1, ' ../../nota-inter.xml ', $2)",
      {db::Value(nfe_.key()), db::Value(xml)});
  using Inter = xml_import::frm_Fiscal_Document_In_XML_Inter;
  host.on_modal<Inter>([this](Inter& d) {
    ASSERT_EQ(d.cboDatabase.ListCount(), 1);
    EXPECT_EQ(d.cboDatabase.List(0), "FILIAL SP");
    // Picked by its text and not by position, since the database may hold other sites.
    for (int i = 0; i < d.cboFilial.ListCount(); ++i)
      if (d.cboFilial.List(i).rfind("9 - FILIAL SP [11.222.333/0001-81]", 0) == 0)
        d.cboFilial.SetListIndex(i);
    // Called by hand after the choice, because the list of series read next depends on the site.
    d.cboFilial_Click();
    for (int i = 0; i < d.cboSerie.ListCount(); ++i)
      if (d.cboSerie.List(i) == "7 - NFE SP") d.cboSerie.SetListIndex(i);
    d.VoqNumeric_Nota.user_enter(999);
    // A wrong number is told and the dialog stays usable, so the right one can be searched for
    // without reopening it.
    host.answer("Documento não encontrado.", ui::vbOK);
    d.cmdLocalizar.user_click();
    d.VoqNumeric_Nota.user_enter(1234);
    d.cmdLocalizar.user_click();
    EXPECT_EQ(d.txtChave_Acesso.Text(), nfe_.key());
    d.cmdImportar.user_click();
    EXPECT_EQ(d.XML_Nome(), "nota-inter.xml");
  });
  form_.cmdAbrir_Inter.user_click();
  // The list and the environment variable belong to the whole process, so both are put back before
  // the checks that follow.
  Cls_Trevandolio::set_connector_connection_list({});
  if (config)
    ::setenv("XDG_CONFIG_HOME", saved_config.c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_FALSE(form_.IDE_ID().empty());
  EXPECT_EQ(form_.panArquivo.Tag(), "nota-inter.xml");
  // Linked silently by equal codes: B-9 is a product's code.
  EXPECT_EQ(row(1).Item(col::C).Icon(), icon("Verde"));
  std::error_code ec;
  // The stored XML went through a file in the shared temporary folder, outside the one TearDown
  // removes.
  std::filesystem::remove(std::filesystem::temp_directory_path() / "nota-inter.xml", ec);
}

TEST_F(XmlImportFormTest, ACustomersReturnIsMatchedThroughTheCustomersOwnReferences) {
  // The customer has the same CNPJ as the fixture's supplier, so the form's mode alone decides
  // whose references are searched.
  conn().execute(
      "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_docu_01) VALUES ('01000009',"
      " '000009', 'CLIENTE', '11222333000181');"
      " INSERT INTO Customer_Product (cusp_pkey, cusp_prod_fkey, cusp_cust_fkey, cusp_refe) VALUES"
      " ('B-901000009', 'B-9', '01000009', 'B-9')");
  // A form of its own, because form_ was already shown in supplier mode by SetUp.
  Form customer;
  customer.set_Modo_Emitente(2);
  customer.set_Origem_Importacao(0);
  customer.Show();
  // Purchase orders belong to suppliers, so the button for them is hidden in customer mode.
  EXPECT_FALSE(customer.cmdVinvular_Pedido.Visible());
  EXPECT_EQ(customer.cmdFornecedor_0.Caption(), "Cadastrar Cliente");
  host.answer_file(write("nota.xml", nfe_.text()));
  customer.cmdAbrir.user_click();
  EXPECT_EQ(customer.Cust_Pkey(), "01000009");
  EXPECT_EQ(customer.Dist_Pkey(), "");
  auto& rows = customer.rptItens.Records();
  // The supplier's reference of 000123 is not the customer's; the customer's B-9 is.
  EXPECT_EQ(rows.Record(0).Item(col::C).Icon(), icon("Vermelho"));
  EXPECT_EQ(text(rows.Record(1), col::prod_pkey), "B-9");
  // TearDown unloads form_ only, so this one is unloaded here, while the session is still there.
  customer.Unload();
}

}  // namespace
}  // namespace purchasing::test
