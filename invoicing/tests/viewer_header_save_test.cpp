// The viewer's header checks and save through the headless Host: every inconsistency listed at
// once and nothing written; the model's state and city rules; the delivery place's checks; the
// columns a confirmed save writes (recipient switched to a supplier, sellers, freight, orders,
// extension and delivery rows); a No writes nothing; a document changed by another user since
// it was opened is not overwritten.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "invoicing/tests/viewer_header_fixture.h"

namespace invoicing::viewer::test {
namespace {

using Form = frm_ConsultaNotaFiscal;
constexpr const char* kConfirm = "Confirma alteração da Nota Fiscal?";
constexpr const char* kSaved = "Dados alterados com sucesso!";

class HeaderSaveTest : public HeaderTest {
 protected:
  void SetUp() override {
    HeaderTest::SetUp();
    conn().execute(
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('010010000007', 'JOANA'),"
        " ('010010000008', 'PEDRO')");
    conn().execute(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES"
        " ('01000456', '000456', 'FORNECEDOR SA')");
    conn().execute("INSERT INTO Customer (cust_pkey, cust_desc) VALUES ('01000000', 'CONSUMIDOR')");
    conn().execute(
        "INSERT INTO Carrier (carr_pkey, carr_code, carr_desc, carr_stat) VALUES"
        " ('010077', '0077', 'TRANSPORTES K', 'MG')");
  }
  // A valid NF-e of SP/Campinas/BRASIL with seller 7 and a carrier, without a delivery place.
  void prepare(const Doc& d) override {
    conn().execute(
        "UPDATE Fiscal_Document_Out SET fiou_sell_fkey = '010010000007', fiou_deli_stat = 'SP',"
        " fiou_deli_city = 'Campinas', fiou_deli_coun = 'BRASIL', fiou_nfe_tipo_emissao = '1',"
        " fiou_carr_fkey = '010077' WHERE fiou_pkey = $1",
        {db::Value(d.key)});
    conn().execute("DELETE FROM Fiscal_Document_Out_Delivery");
  }
};

TEST_F(HeaderSaveTest, EveryFailedCheckIsListedAtOnceAndNothingIsAsked) {
  Form& f = open();
  f.dtpOut_Date.SetValue(vb::DateTime::from_parts(2024, 3, 5));
  f.dtpHora[1].SetValue(vb::DateTime::from_parts(2024, 3, 5, 10, 29, 59));
  f.txtSell_Code.SetText("0000099");  // unknown: its name panel empties
  f.txtPais.SetText("");
  f.cmdSalvar.user_click();
  EXPECT_EQ(listed, (std::vector<std::string>{
                        "A data e hora de saída não pode ser anterior à data e hora de emissão.",
                        "O vendedor informado é inválido.",
                        "O campo PAÍS é de preenchimento obrigatório"}));
  EXPECT_TRUE(host.dialogs().empty());
  EXPECT_TRUE(f.loaded());
  EXPECT_EQ(column("SELECT fiou_deli_coun FROM Fiscal_Document_Out"), "BRASIL");
}

TEST_F(HeaderSaveTest, StateAndCityRulesFollowTheSeriesModel) {
  struct Case {
    const char* series;
    int emission;
    const char* uf;
    const char* city;
    const char* country;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"S55", 1, "SP", "Campinas", "BRASIL", {}},
      {"S55",
       0,
       "SP",
       "Campinas",
       "BRASIL",
       {"O tipo de emissão de NF-e informado é inválido. É obrigatório selecionar entre NORMAL ou "
        "CONTINGÊNCIA."}},
      {"S55", 1, "SP", "", "BRASIL", {"A Cidade Comercial \"\" não consta na relação do IBGE."}},
      // "EX" skips the city but is still looked up among the states.
      {"S55", 1, "EX", "", "BRASIL", {"O campo de UF Comercial não foi preenchido corretamente."}},
      {"S55",
       1,
       "",
       "Campinas",
       "BRASIL",
       {"O campo de UF Comercial não foi preenchido corretamente.",
        "A Cidade Comercial \"Campinas\" não consta na relação do IBGE."}},
      {"S1", 0, "", "", "BRASIL", {}},
      {"S1",
       0,
       "EX",
       "Montevideo",
       "URUGUAI",
       {"O campo de UF Comercial não foi preenchido corretamente."}},
      {"S1",
       0,
       "RJ",
       "Campinas",
       "BRASIL",
       {"A Cidade Comercial \"Campinas\" não consta na relação do IBGE."}},
      {"S1",
       0,
       "RJ",
       "Campinas",
       "TERRA MÉDIA",
       {"O país comercial \"TERRA MÉDIA\" não consta na relação do Banco Central do Brasil "
        "(BACEN)."}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    Doc d;
    d.key = "NF-" + std::to_string(++n);
    d.series = c.series;
    Form& f = open(d);
    f.cboNFE_TipoEmissao.SetListIndex(c.emission);
    f.cboEstado.SetText(c.uf);
    f.txtCidade.SetText(c.city);
    f.txtPais.SetText(c.country);
    listed.clear();
    host.clear_dialogs();
    if (c.expected.empty()) host.answer(kConfirm, ui::vbNo);
    f.cmdSalvar.user_click();
    EXPECT_EQ(listed, c.expected);
  }
}

TEST_F(HeaderSaveTest, DeliveryPlaceIsCheckedOnlyWhenTicked) {
  struct Case {
    bool ticked;
    const char* document;
    const char* city;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {false, "", "", {}},
      {true, "11.222.333/0001-81", "Campinas", {}},
      {true, "529.982.247-25", "Campinas", {}},
      {true,
       "1122233300018",
       "Campinas",
       {"Local de Entrega: O CPF ou CNPJ informado é inválido."}},
      {true, "11.222.333/0001-80", "Campinas", {"Local de Entrega: O CNPJ informado é inválido."}},
      {true,
       "",
       "Lugar Nenhum",
       {"A Cidade de Entrega \"Lugar Nenhum\" não consta na relação do IBGE.",
        "Local de Entrega: O CPF/CNPJ de entrega não foi preenchido."}},
  };
  Form& f = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    f.chkEndereco_Entrega.SetValue(c.ticked ? ui::vbChecked : ui::vbUnchecked);
    f.txtEntrega_Endereco.SetText("RUA B");
    f.txtEntrega_Numero.SetText("10");
    f.txtEntrega_Bairro.SetText("CENTRO");
    f.txtEntrega_CEP.SetText("13010-000");
    f.cboEntrega_UF.SetText("SP");
    f.txtEntrega_Cidade.SetText(c.city);
    f.txtEntrega_Documento.SetText(c.document);
    listed.clear();
    if (c.expected.empty()) host.answer(kConfirm, ui::vbNo);
    f.cmdSalvar.user_click();
    EXPECT_EQ(listed, c.expected);
  }
  // Without the box, an empty address is not looked at.
  f.chkEndereco_Entrega.SetValue(ui::vbUnchecked);
  f.txtEntrega_Endereco.SetText("");
  listed.clear();
  host.answer(kConfirm, ui::vbNo);
  f.cmdSalvar.user_click();
  EXPECT_TRUE(listed.empty());
  EXPECT_EQ(
      column("SELECT COUNT(*) FROM Fiscal_Document_Out_Ex WHERE fiex_upda_cuse_fkey IS NOT NULL"),
      "0");
}

TEST_F(HeaderSaveTest, AConfirmedSaveWritesTheHeaderExtensionAndDeliveryAndCloses) {
  Form& f = open({.extension = false});
  f.optFornecedor.user_click();
  f.perCliente.SetCode("000456");
  f.perCliente.RaiseLookup(ui::kLookupCode);
  f.txtSell2_Code.SetText("0000099");
  f.txtDocu_01.SetText("");
  f.txtDocu_01.SetMask("");
  f.txtDocu_01.SetText("11.222.333/0001-81");
  f.cboModalidade_Frete.SetListIndex(-1);
  f.txtPedido_Cliente.SetText("   ");
  f.cboPresenca.SetListIndex(6);
  f.cboFinalidade.SetListIndex(-1);
  f.txtMemo.SetText("  NOVA OBSERVAÇÃO  ");
  f.txtTotalNotaFiscal[0].SetValue(1250.5);
  f.chkEndereco_Entrega.SetValue(ui::vbChecked);
  f.txtEntrega_Endereco.SetText(" RUA B ");
  f.txtEntrega_Numero.SetText("10");
  f.txtEntrega_Bairro.SetText("CENTRO");
  f.txtEntrega_CEP.SetText("13010-000");
  f.cboEntrega_UF.SetText("SP");
  f.txtEntrega_Cidade.SetText("Campinas");
  f.txtEntrega_Documento.SetText("11.222.333/0001-81");
  host.answer(kConfirm, ui::vbYes);
  host.answer(kSaved, ui::vbOK);
  f.cmdSalvar.user_click();
  ASSERT_TRUE(listed.empty());
  const Form* after = Forms().find<Form>();
  EXPECT_TRUE(after == nullptr || !after->loaded());

  EXPECT_EQ(column("SELECT fiou_cust_fkey || '|' || fiou_dist_fkey FROM Fiscal_Document_Out"),
            "01000000|01000456");
  EXPECT_EQ(column("SELECT fiou_sell_fkey FROM Fiscal_Document_Out"), "010010000007");
  EXPECT_EQ(column("SELECT fiou_sell2_fkey FROM Fiscal_Document_Out"), "<null>");
  EXPECT_EQ(column("SELECT fiou_carr_paid FROM Fiscal_Document_Out"), "-1");
  EXPECT_EQ(column("SELECT fiou_carr_stat FROM Fiscal_Document_Out"), "MG");
  EXPECT_EQ(column("SELECT fiou_pedido_cliente FROM Fiscal_Document_Out"), "<null>");
  EXPECT_EQ(column("SELECT fiou_nfe_finalidade FROM Fiscal_Document_Out"), "<null>");
  EXPECT_EQ(column("SELECT fiou_cust_docu_01 FROM Fiscal_Document_Out"), "11222333000181");
  EXPECT_EQ(column("SELECT fiou_memo FROM Fiscal_Document_Out"), "NOVA OBSERVAÇÃO");
  EXPECT_EQ(column("SELECT fiou_city_ibge_code FROM Fiscal_Document_Out"), "3509502");
  EXPECT_EQ(column("SELECT fiou_coun_bacen_code FROM Fiscal_Document_Out"), "1058");
  EXPECT_EQ(column("SELECT fiou_valu::text FROM Fiscal_Document_Out"), "1250.5000");
  EXPECT_EQ(column("SELECT COUNT(*) || '|' || MAX(fiex_nfe_indPres) FROM Fiscal_Document_Out_Ex"),
            "1|9");
  EXPECT_EQ(column("SELECT COUNT(*) || '|' || MAX(fdodl_entrega_adrr) || '|' ||"
                   " MAX(fdodl_entrega_cpf_cnpj) FROM Fiscal_Document_Out_Delivery"),
            "1|RUA B|11.222.333/0001-81");
}

TEST_F(HeaderSaveTest, ClearingTheDeliveryBoxDeletesTheRowAndNoWritesNothing) {
  Form& f = open();
  f.txtMemo.SetText("NÃO");
  host.answer(kConfirm, ui::vbNo);
  f.cmdSalvar.user_click();
  EXPECT_EQ(column("SELECT COALESCE(fiou_memo, '') FROM Fiscal_Document_Out"), "");
  EXPECT_TRUE(f.loaded());

  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Delivery (fdodl_pkey, fdodl_fiou_fkey) VALUES"
      " ('D-OLD', 'NF-1')");
  f.chkEndereco_Entrega.SetValue(ui::vbUnchecked);
  host.answer(kConfirm, ui::vbYes);
  host.answer(kSaved, ui::vbOK);
  f.cmdSalvar.user_click();
  EXPECT_EQ(column("SELECT COUNT(*) FROM Fiscal_Document_Out_Delivery"), "0");
  EXPECT_EQ(column("SELECT COUNT(*) FROM Fiscal_Document_Out_Ex"), "1");
}

TEST_F(HeaderSaveTest, ADocumentChangedByAnotherUserIsNotOverwritten) {
  Form& f = open();
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_memo = 'DE OUTRO USUÁRIO'");
  f.txtMemo.SetText("MEU TEXTO");
  f.chkEndereco_Entrega.SetValue(ui::vbUnchecked);
  host.answer(kConfirm, ui::vbYes);
  host.answer(
      "Esta Nota Fiscal foi alterada por outro usuário depois de aberta. Feche-a e abra-a "
      "novamente para conferir as alterações antes de salvar.",
      ui::vbOK);
  f.cmdSalvar.user_click();
  EXPECT_TRUE(f.loaded());
  EXPECT_EQ(column("SELECT fiou_memo FROM Fiscal_Document_Out"), "DE OUTRO USUÁRIO");
  EXPECT_EQ(
      column("SELECT COUNT(*) FROM Fiscal_Document_Out_Ex WHERE fiex_upda_cuse_fkey IS NOT NULL"),
      "0");
}

}  // namespace
}  // namespace invoicing::viewer::test
