// The viewer's header commands through the headless Host: NF-e events by model, protocols and
// the user's right; the authorised XML's reading, its number and total checks; XML download
// authorisations and referenced documents; collection documents; the number change; fiscal
// histories; transport aids; seller keys; the delivery place's switch and the recipient's
// refresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/screens/dialogs/frmGeneric_Textbox.h"
#include "fiscal/screens/nfe_events/frmCCe.h"
#include "forms/screens/search/frmSearch_GNRE.h"
#include "invoicing/tests/viewer_header_fixture.h"
#include "invoicing/viewer/authorised_xml.h"
#include "invoicing/viewer/reference_picker.h"
#include "security/rights/record_rights.h"

namespace invoicing::viewer::test {
namespace {

using Form = frm_ConsultaNotaFiscal;

using HeaderCommandsTest = HeaderTest;

constexpr const char* kEvents = "EVENTOS DE NF-E NA CONSULTA DE NOTA FISCAL";

TEST_F(HeaderCommandsTest, EventCommandsFollowModelProtocolsAndRight) {
  struct Case {
    const char* series;
    const char* protocol;
    const char* cancelled;
    bool cce;
    const char* message;
  };
  conn().execute("INSERT INTO Fiscal_Series (seri_pkey, seri_modelo) VALUES ('S65', '65')");
  const Case cases[] = {
      {"S1", "", "", false,
       "Essa função só se aplica a notas cujo modelo é igual a 55-NOTA FISCAL ELETRÔNICA."},
      {"S55", "P1", "C1", false,
       "Essa nota fiscal eletrônica já se encontra cancelada (PROTOCOLO CANCELAMENTO: C1)."},
      {"S65", "P1", "C1", true,
       "Essa nota fiscal eletrônica já se encontra cancelada (PROTOCOLO CANCELAMENTO: C1), não "
       "podendo receber novos eventos."},
      {"S55", "", "", false,
       "Essa Nota Fiscal Eletrônica não se encontra autorizada (ausência de protoclo de "
       "autorização), portanto não pode sofrer cancelamento por evento."},
      {"S55", "", "", true,
       "Essa Nota Fiscal Eletrônica não se encontra autorizada (ausência de protoclo de "
       "autorização), portanto não pode receber evento de CC-e."},
  };
  grant(kEvents);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    Doc d;
    d.key = "NF-" + std::to_string(++n);
    d.series = c.series;
    d.protocol = c.protocol;
    Form& f = open(d);
    conn().execute(
        "UPDATE Fiscal_Document_Out SET fiou_nfe_canc_protocolo = $1 WHERE fiou_pkey = $2",
        {db::Value(c.cancelled), db::Value(d.key)});
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Events (fdov_fiou_fkey, fdov_nProt) VALUES"
        " ($1, NULL), ($1, 'REGISTRADO')",
        {db::Value(d.key)});
    f.tabNota.SetTab(Form::kTabNFe);
    f.tabNFe.SetTab(1);
    host.answer(c.message, ui::vbOK);
    (c.cce ? f.cmdCCe : f.cmdCancelamento).user_click();
    // The attempts never registered go first, whatever the refusal.
    EXPECT_EQ(column("SELECT COUNT(*) FROM Fiscal_Document_Out_Events WHERE fdov_fiou_fkey = '" +
                     d.key + "'"),
              "1");
  }
}

TEST_F(HeaderCommandsTest, EventsNeedTheRightAndAnAuthorisedNFeOpensTheLetter) {
  Form& f = open({.protocol = "135240000000001"});
  f.tabNota.SetTab(Form::kTabNFe);
  f.tabNFe.SetTab(1);
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Events (fdov_fiou_fkey, fdov_nProt) VALUES ('NF-1', '')");
  host.answer(security::kAccessDeniedText, ui::vbOK);
  f.cmdCCe.user_click();
  EXPECT_EQ(column("SELECT COUNT(*) FROM Fiscal_Document_Out_Events"), "1");

  grant(kEvents);
  bool shown = false;
  host.on_modal<fiscal::frmCCe>([&](fiscal::frmCCe& d) {
    shown = true;
    d.Unload();
  });
  f.cmdCCe.user_click();
  EXPECT_TRUE(shown);
  EXPECT_EQ(column("SELECT COUNT(*) FROM Fiscal_Document_Out_Events"), "0");
}

TEST(AuthorisedXmlTest, ReadsTheFirstTagsWithoutRegardToCase) {
  const std::string key(44, '3');
  const AuthorisedXml x = read_authorised_xml(
      "<nfeProc><NFe><infNFe ID=\"NFe" + key + "\"><NNF>12345</nnf><vNF>1234.56</vNF>" +
      "</infNFe></NFe><protNFe><nProt> 135 </NPROT></protNFe></nfeProc>");
  EXPECT_EQ(x.missing, "");
  EXPECT_EQ(x.key, key);
  EXPECT_EQ(x.protocol, " 135 ");
  EXPECT_EQ(x.number, "12345");
  EXPECT_EQ(x.total, "1234.56");
  struct Case {
    const char* text;
    const char* missing;
  };
  for (const Case& c : {
           Case{"<nNF>1</nNF><vNF>1</vNF> Id=\"NFe1", "o PROTOCOLO de recebimento"},
           Case{"<nProt>1</nProt><nNF>1</nNF>", "a CHAVE DE ACESSO de recebimento"},
           Case{"<nProt>1</nProt> Id=\"NFe1 <vNF>1</vNF>", "o NÚMERO"},
           Case{"<nProt>1</nProt> Id=\"NFe1 <nNF>1</nNF>", "o TOTAL"},
           Case{"", "o PROTOCOLO de recebimento"},
       })
    EXPECT_EQ(read_authorised_xml(c.text).missing, std::string("Não foi possível localizar ") +
                                                       c.missing +
                                                       " da nf-e dentro do XML selecionado.");
}

TEST_F(HeaderCommandsTest, AttachedXmlMustMatchNumberAndTotal) {
  Form& f = open({.number = "0000012345"});
  f.tabNota.SetTab(Form::kTabNFe);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "h54a_nota";
  auto write = [&](const char* number, const char* total) {
    std::ofstream(file.string() + ".xml")
        << "<nfeProc><infNFe Id=\"NFe" << std::string(44, '5') << "\"><nNF>" << number
        << "</nNF><vNF>" << total << "</vNF></infNFe><nProt>135</nProt></nfeProc>";
  };
  write("12346", "1250.50");
  host.answer_file(file.string());  // no extension: read as .xml
  host.answer(
      "O número da nf-e (0000012346) não bate com o número da nota selecionada (0000012345)",
      ui::vbOK);
  f.cmdNFE_ImportXML.user_click();

  write("12345", "1250.40");
  host.answer_file(file.string());
  host.answer(ui::vbOK);  // the release was not given
  f.cmdNFE_ImportXML.user_click();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_NE(listed[0].find("não bate com o total da nota selecionada"), std::string::npos);
  EXPECT_EQ(column("SELECT fiou_nfe_xml_filename FROM Fiscal_Document_Out"), "<null>");

  write("12345", "1250,509");
  host.answer_file(file.string());
  host.answer("A nota eletrônica selecionada foi importada com sucesso.", ui::vbOK);
  f.cmdNFE_ImportXML.user_click();
  EXPECT_EQ(column("SELECT fiou_nfe_xml_filename || '|' || fiou_nfe_protocolo FROM"
                   " Fiscal_Document_Out"),
            std::string(44, '5') + "-procNFe.xml|135");
  EXPECT_TRUE(f.cmdNFE_SaveXML.Enabled());
  std::filesystem::remove(file.string() + ".xml");
}

TEST_F(HeaderCommandsTest, XmlReadersAreValidatedKeptOnceAndRemoved) {
  Form& f = open();
  f.tabNota.SetTab(Form::kTabOutros);
  struct Case {
    const char* typed;
    const char* message;  // none: stored
  };
  for (const Case& c :
       {Case{"529.982.247-25", nullptr}, Case{"52998224725", nullptr},
        Case{"11.222.333/0001-81", nullptr}, Case{"1122233300018", "Documento inválido."},
        Case{"11.222.333/0001-80", "CNPJ inválido."}, Case{"abc", nullptr}}) {
    SCOPED_TRACE(c.typed);
    host.answer_input(c.typed);
    if (c.message) host.answer(c.message, ui::vbOK);
    f.cmdAut_XML[0].user_click();
  }
  EXPECT_EQ(column("SELECT string_agg(fdoax_cnpj_cpf, ',' ORDER BY fdoax_cnpj_cpf) FROM"
                   " Fiscal_Document_Out_Acesso_XML"),
            "11222333000181,52998224725");
  ASSERT_EQ(f.lvwAut_XML.ItemCount(), 2);
  f.lvwAut_XML.SetSelectedItem(&f.lvwAut_XML.Item(1));
  const std::string first = f.lvwAut_XML.Item(1).Text();
  host.answer(ui::vbYes);
  f.cmdAut_XML[1].user_click();
  EXPECT_EQ(f.lvwAut_XML.ItemCount(), 1);
  EXPECT_EQ(column("SELECT COUNT(*) FROM Fiscal_Document_Out_Acesso_XML WHERE fdoax_cnpj_cpf = '" +
                   first + "'"),
            "0");
}

TEST_F(HeaderCommandsTest, ReferencesComeFromThePickerAndAreClearedTogether) {
  Form& f = open();
  f.tabNota.SetTab(Form::kTabOutros);
  f.tabOutros.SetTab(1);
  set_reference_picker(nullptr);
  host.answer("A função \"Referenciar\" não está disponível nesta versão.", ui::vbOK);
  f.cmdRef_Procurar.user_click();
  set_reference_picker([] { return ReferencedDocument{"", "", "3524" + std::string(40, '0')}; });
  f.cmdRef_Procurar.user_click();
  set_reference_picker([] { return ReferencedDocument{"NF-9", "", "ignorada"}; });
  f.cmdRef_Procurar.user_click();
  EXPECT_EQ(column("SELECT COUNT(*) FROM Fiscal_Document_Out_Referenciada WHERE"
                   " fdorf_referenciada_chave_acesso_avulsa IS NOT NULL"),
            "1");
  EXPECT_EQ(column("SELECT COUNT(*) FROM Fiscal_Document_Out_Referenciada WHERE"
                   " fdorf_referenciada_fiou_fkey = 'NF-9'"
                   " AND fdorf_referenciada_chave_acesso_avulsa IS NULL"),
            "1");
  host.answer("Confirma remoção das notas referenciadas?", ui::vbYes);
  f.cmdRef_Limpar.user_click();
  EXPECT_EQ(column("SELECT COUNT(*) FROM Fiscal_Document_Out_Referenciada"), "0");
  EXPECT_EQ(f.rptNota_Referenciada.Records().Count(), 0);
}

TEST_F(HeaderCommandsTest, CollectionDocumentsAreLinkedAndUnlinked) {
  Form& f = open();
  f.tabNota.SetTab(Form::kTabOutros);
  f.tabOutros.SetTab(1);
  conn().execute(
      "INSERT INTO Account_ToPay (topa_pkey, topa_doc_arrecadacao_codigo, topa_doc_arrecadacao_uf,"
      " topa_doc_arrecadacao_documento, topa_due__date, topa_valu) VALUES"
      " ('P1', '1', 'SP', '123', '2026-03-10', 50)");
  host.on_modal<frmSearch_GNRE>([](frmSearch_GNRE& s) {
    s.rptGeneric.user_select(s.rptGeneric.Rows().Row(0));
    s.cmdOk.user_click();
  });
  f.cmdC112_Adicionar.user_click();
  ASSERT_EQ(f.rptC112.Records().Count(), 1);
  f.cmdC112_Remover.user_click();  // nothing selected: nothing asked
  f.rptC112.user_select(f.rptC112.Rows().Row(0));
  host.answer("Confirma desatrelamento?", ui::vbYes);
  f.cmdC112_Remover.user_click();
  EXPECT_EQ(column("SELECT topa_fiou_fkey FROM Account_ToPay"), "<null>");
  EXPECT_EQ(f.rptC112.Records().Count(), 0);
}

TEST_F(HeaderCommandsTest, NumberChangeNeedsTheRightAndReplacesTheNumberEverywhere) {
  Form& f = open({.stat = "4", .number = "0000001001", .series = "S1"});
  conn().execute(
      "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_docu_numb) VALUES"
      " ('T1', 'NF-1', '0000001001/1'), ('T2', 'NF-1', 'AVULSO')");
  host.answer(security::kAccessDeniedText, ui::vbOK);
  f.cmdAlterar_Numero.user_click();
  grant("ALTERAR NÚMERO DA NOTA FISCAL");
  host.on_modal<frmGeneric_Textbox>([](frmGeneric_Textbox& d) {
    EXPECT_EQ(d.txtInformacao.MaxLength(), 10);
    d.txtInformacao.SetText("123");
    d.cmdOk.user_click();
  });
  host.answer(
      "Confirma alteração do número da nota fiscal e suas duplicatas?\r\n\r\nDE: "
      "0000001001\r\nPARA: 0000000123",
      ui::vbYes);
  host.answer("Numero alterado com sucesso.", ui::vbOK);
  f.cmdAlterar_Numero.user_click();
  EXPECT_EQ(f.panDocumento.Caption(), "0000000123");
  EXPECT_EQ(column("SELECT string_agg(tore_docu_numb, ',' ORDER BY tore_pkey) FROM"
                   " Account_ToReceive"),
            "0000000123/1,AVULSO");
}

TEST_F(HeaderCommandsTest, HistoriesReplaceOrExtendTheirOwnBox) {
  conn().execute(
      "INSERT INTO Historicos_Fiscais (hifs_id, hifs_code, hifs_desc) VALUES (5, 'H1', ' TEXTO ')");
  Form& f = open();
  f.tabNota.SetTab(Form::kTabObservacoes);
  f.txtMemo_Interno.SetText("INTERNO");
  host.answer("Selecione um histórico primeiro.", ui::vbOK);
  f.cmdAplicar_Historico[3].user_click();
  f.cboHistorico[3].SetListIndex(0);
  f.txtMemo_infAdFisco.SetText("ANTES ");
  f.cmdSomar_Historico[3].user_click();
  f.cmdSomar_Historico[3].user_click();
  EXPECT_EQ(f.txtMemo_infAdFisco.Text(), "ANTES TEXTOTEXTO");
  f.cboHistorico[0].SetListIndex(0);
  f.cmdAplicar_Historico[0].user_click();
  EXPECT_EQ(f.txtMemo.Text(), "TEXTO");
  EXPECT_EQ(f.txtMemo_Interno.Text(), "INTERNO");
}

TEST_F(HeaderCommandsTest, WeightsComeFromTheStoredItemsCutToTwoDecimals) {
  conn().execute(
      "UPDATE Product SET prod_peso_bruto = 4.1163, prod_peso_liquido = 1 WHERE prod_pkey ="
      " '01000001'");
  item("NF-1", 1, "01000001", "3", "1");
  Form& f = open();
  f.tabNota.SetTab(Form::kTabTransporte);
  host.answer(ui::vbYes);
  f.cmdCalc_Peso.user_click();
  EXPECT_DOUBLE_EQ(f.txtCarr_PesoBruto.Value(), 12.34);  // 12.3489
  EXPECT_DOUBLE_EQ(f.txtCarr_PesoLiquido.Value(), 3);

  conn().execute("UPDATE Fiscal_Document_Out SET fiou_carr_espe = ' CAIXA'");
  f.cmdCarregar_Especie.user_click();
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_carr_espe = 'PALETE'");
  f.cmdCarregar_Especie.user_click();
  ASSERT_EQ(f.cboCarr_Especie.ListCount(), 1);
  EXPECT_EQ(f.cboCarr_Especie.List(0), "CAIXA");
}

TEST_F(HeaderCommandsTest, EnterZeroFillsASellerCodeOfTheRegisterBranchOnly) {
  conn().execute(
      "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('010010000042', 'ANA'),"
      " ('010020000043', 'OUTRA FILIAL')");
  Form& f = open();
  f.txtSell_Code.SetFocus();
  f.txtSell_Code.SetText("42");
  f.user_key(13);
  EXPECT_EQ(f.txtSell_Code.Text(), "0000042");
  EXPECT_EQ(f.panSell_Desc.Caption(), "ANA");
  f.txtSell_Code.SetFocus();
  f.txtSell_Code.SetText("43");
  EXPECT_EQ(f.panSell_Desc.Caption(), "");  // typing empties the name at once
  f.user_key(13);
  EXPECT_EQ(f.panSell_Desc.Caption(), "");
  EXPECT_EQ(f.ActiveControl(), &f.txtSell_Code);
}

TEST_F(HeaderCommandsTest, DeliverySwitchAndRecipientRefresh) {
  Form& f = open();
  f.txtEntrega_Pais.SetText("BRASIL");
  f.cboEntrega_UF.SetText("SP");
  f.chkEndereco_Entrega.SetValue(ui::vbUnchecked);
  EXPECT_FALSE(f.fraEntrega.Visible());
  EXPECT_EQ(f.txtEntrega_Endereco.Text(), "");
  EXPECT_EQ(f.txtEntrega_Pais.Text(), "BRASIL");
  EXPECT_EQ(f.cboEntrega_UF.Text(), "SP");

  conn().execute(
      "UPDATE Customer SET cust_desc = 'NOVO NOME', cust_adrr = '', cust_docu_01 ="
      " '11222333000181' WHERE cust_pkey = '01000123'");
  f.txtEndereco.SetText("RUA ANTIGA");
  host.answer(ui::vbNo);
  f.cmdAtualizarCust_Deli.user_click();
  EXPECT_EQ(f.txtEndereco.Text(), "RUA ANTIGA");
  host.answer(ui::vbYes);
  f.cmdAtualizarCust_Deli.user_click();
  EXPECT_EQ(f.txtCust_Desc.Text(), "NOVO NOME");
  EXPECT_EQ(f.txtEndereco.Text(), "");
  EXPECT_EQ(f.txtDocu_01.Text(), "11.222.333/0001-81");
}

TEST_F(HeaderCommandsTest, ReadOnlyItemColumnsOpenOnlyWithTheRight) {
  document({.stat = "6"});
  item("NF-1", 1, "01000001", "1", "10");
  Form& f = viewer();
  for (bool granted : {false, true}) {
    SCOPED_TRACE(granted);
    if (granted) grant("EDITAR ITENS DE NOTA FISCAL FECHADA");
    f.CarregaNotaFiscal("NF-1");
    ASSERT_FALSE(f.DocumentChange());
    for (int c : {30, 40, 41, 42, 45})
      EXPECT_EQ(f.rptItens.Columns().Column(c).Editable(), granted);
    EXPECT_FALSE(f.rptItens.Columns().Column(3).Editable());
  }
}

}  // namespace
}  // namespace invoicing::viewer::test
