// The viewer's start-up lists and its edit mode through the headless Host: the state lists by
// the branch's country, the fiscal-history entries and their ids, the installation's buttons,
// the caller's and the document's order of setting the mode, the colours and locks of each
// mode, and the recipient options.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "invoicing/tests/viewer_fixture.h"
#include "platform/vb/strings.h"

namespace invoicing::viewer::test {
namespace {

using Form = frm_ConsultaNotaFiscal;
// The high bit marks a system colour index instead of an RGB value, so this constant equals only a
// field that was given the system colour itself, not the grey it is drawn in.
constexpr ui::Color kButtonFace = static_cast<ui::Color>(0x8000000FL);
constexpr ui::Color kLightYellow = ui::RGB(255, 255, 192);

// Copies the list in display order, blank entries included, so that whole lists can be compared at
// once; an empty box gives an empty vector.
std::vector<std::string> entries(const ui::ComboBox& box) {
  std::vector<std::string> out;
  for (int i = 0; i < box.ListCount(); ++i) out.push_back(box.List(i));
  return out;
}

// The counts follow from the 27 Brazilian states: a blank, the states and EX make 29 for the
// addresses; the carrier list has no blank and makes 28. That is why index 3 of one list and index
// 2 of the other both come after AC and AL.
TEST_F(ViewerTest, BranchInBrazilGetsTheFixedStateListsAndThePostalMask) {
  Form& f = viewer();
  const std::vector<std::string> address = entries(f.cboEstado);
  ASSERT_EQ(address.size(), 29u);
  EXPECT_EQ(address.front(), "");
  EXPECT_EQ(address[3], "AP");  // by state name: Amapá before Amazonas
  EXPECT_EQ(address[4], "AM");
  EXPECT_EQ(address.back(), "EX");
  // Index 0 is the blank entry, so an address starts with an empty state selected, while the
  // carrier box below starts with nothing selected (-1).
  EXPECT_EQ(f.cboEstado.ListIndex(), 0);
  EXPECT_EQ(entries(f.cboEntrega_UF), address);
  EXPECT_EQ(entries(f.cboEX_UF_Embarque), address);
  const std::vector<std::string> carrier = entries(f.cboCarr_UF);
  ASSERT_EQ(carrier.size(), 28u);
  EXPECT_EQ(carrier[3], "AP");  // by code: AM before AP
  EXPECT_EQ(carrier[2], "AM");
  EXPECT_EQ(carrier.back(), "EX");
  EXPECT_EQ(f.cboCarr_UF.ListIndex(), -1);
  const std::vector<std::string> plate = entries(f.cboCarr_Placa_UF);
  // The plate list is the carrier list without its last entry, EX, so it holds the 27 states.
  EXPECT_EQ(plate, std::vector<std::string>(carrier.begin(), carrier.end() - 1));
  EXPECT_EQ(f.txtCEP.Mask(), "#####-###");
}

// The country and the states are changed before the form is first asked for, because the lists are
// checked as they stand after start-up. Abroad they come from the table, without a blank in front,
// and the postal masks are empty.
TEST_F(ViewerTest, BranchAbroadListsOnlyForeignStates) {
  conn().execute("UPDATE Site SET site_coun = 'ARGENTINA' WHERE site_pkey = '01001'");
  // The São Paulo row belongs to another country key and must appear in no list; without it the
  // test could not tell a filtered query from an unfiltered one.
  conn().execute(
      "INSERT INTO State_Province (stap_ibge_code, stap_alia, stap_desc, stap_coun_fkey) VALUES"
      " ('AR-B', 'BA', 'Buenos Aires', '02001'), ('AR-C', 'CB', 'Córdoba', '02001'),"
      " ('BR-35', 'SP', 'São Paulo', '01001')");
  Form& f = viewer();
  EXPECT_EQ(entries(f.cboEstado), (std::vector<std::string>{"BA", "CB", "EX"}));
  EXPECT_EQ(entries(f.cboCarr_UF), (std::vector<std::string>{"BA", "CB", "EX"}));
  EXPECT_EQ(entries(f.cboCarr_Placa_UF), (std::vector<std::string>{"BA", "CB"}));
  EXPECT_EQ(f.txtCEP.Mask(), "");
  EXPECT_EQ(f.mskCarr_CEP.Mask(), "");
}

// A1 is inserted after B2 yet listed first, so the order comes from the code. The name is trimmed,
// the description stands in only for an empty name, and a row whose code is blank is left out,
// which leaves two entries of three rows.
TEST_F(ViewerTest, FiscalHistoriesAreListedByCodeWithTheirIdAtTheEnd) {
  conn().execute(
      "INSERT INTO Historicos_Fiscais (hifs_id, hifs_code, hifs_nome, hifs_desc) VALUES"
      " (7, 'B2', '', 'Descrição da B2'), (1234567, 'A1', ' Nome A1 ', 'ignorada'),"
      " (9, '  ', 'Sem código', '')");
  Form& f = viewer();
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(f.cboHistorico[i].ListCount(), 2) << i;
    EXPECT_EQ(f.cboHistorico[i].ListIndex(), -1);
  }
  EXPECT_EQ(f.cboHistorico[0].List(0), "A1 - Nome A1" + std::string(200, ' ') + "1234567");
  EXPECT_EQ(f.cboHistorico[3].List(1), "B2 - Descrição da B2" + std::string(200, ' ') + "7");
  // Reads the id back from the text: the last ten characters are nine spaces and the 7, and
  // trimming leaves the id. The 200 spaces keep the description out of those ten characters.
  EXPECT_EQ(vb::Trim(vb::Right(f.cboHistorico[2].List(1), 10)), "7");
}

// The session and the settings differ in letter case on purpose (zpt and ZPT, MANUT-01 and
// manut-01), so the buttons appear only if the comparison ignores case.
TEST_F(ViewerTest, InstallationButtonsFollowTheDatabaseAndWorkstation) {
  Form& plain = viewer();
  EXPECT_FALSE(plain.cmdZPT_Duplicar.Visible());
  EXPECT_FALSE(plain.Command1.Visible());
  // The form must be unloaded before the session changes, since the buttons are decided at
  // start-up; the reference to the first form is not used after this.
  Forms().unload<Form>();
  Session().Database = "zpt";
  Session().Computer = "MANUT-01";
  conn().execute(
      "UPDATE VOQ_Setting SET sett_valu = CASE sett_pkey WHEN 'NF_LOTES_ESTACAO_MANUTENCAO'"
      " THEN 'manut-01' ELSE 'ZPT' END"
      " WHERE sett_pkey IN ('NF_LOTES_ESTACAO_MANUTENCAO', 'NF_LOTES_BANCO_CLIENTE')");
  Form& f = viewer();
  EXPECT_TRUE(f.cmdZPT_Duplicar.Visible());
  EXPECT_TRUE(f.Command1.Visible());
  EXPECT_TRUE(f.Command2.Visible());
  EXPECT_EQ(f.tabNota.Tab(), Form::kTabGeral);
}

// The loader's switch comes after a caller that sets the mode first; a caller that sets it
// after loading has the last word over the header, but the item grid was built before.
TEST_F(ViewerTest, CallerOrderDecidesTheModeOfHeaderAndItems) {
  // With this status the loader turns the edit mode off, although the caller had turned it on just
  // before.
  document({.key = "NF-C", .stat = "6"});
  item("NF-C", 1, "01000001", "1", "10");
  Form& f = viewer();
  f.SetDocumentChange(true);
  f.CarregaNotaFiscal("NF-C");
  EXPECT_FALSE(f.DocumentChange());
  EXPECT_FALSE(f.cmdSalvar.Enabled());

  f.SetDocumentChange(true);  // the workbench's order: load, then mode
  EXPECT_TRUE(f.cmdSalvar.Enabled());
  EXPECT_FALSE(f.txtMemo.Locked());
  // The later switch unlocks the header but does not rebuild the grid, so column 3 stays closed to
  // typing as it was at loading time.
  EXPECT_FALSE(f.rptItens.Columns().Column(3).Editable());
  EXPECT_NE(f.rptItens.Records().Record(0).Item(3).BackColor(), ui::RGB(224, 224, 224));
}

// Both modes are set on one form, read-only first, so the second pass also shows that every lock
// and colour of the first is undone.
TEST_F(ViewerTest, EachModeLocksAndColoursItsFields) {
  Form& f = viewer();
  struct Case {
    bool edit;
    ui::Color memo, seller, carrier;
  };
  for (const Case& c : {Case{false, kButtonFace, kButtonFace, kButtonFace},
                        Case{true, kLightYellow, kLightYellow, ui::vbWhite}}) {
    SCOPED_TRACE(c.edit);
    f.SetDocumentChange(c.edit);
    // The memos stay enabled in both modes and are only locked, which lets a reader still select
    // and scroll their text.
    for (ui::TextBox* memo :
         {&f.txtMemo, &f.txtMemo_infAdFisco, &f.txtMemo2, &f.txtMemo_Interno, &f.txtMemo_DIFAL}) {
      EXPECT_TRUE(memo->Enabled());
      EXPECT_EQ(memo->Locked(), !c.edit);
      EXPECT_EQ(memo->BackColor(), c.memo);
    }
    EXPECT_EQ(f.txtSell_Code.BackColor(), c.seller);
    EXPECT_EQ(f.perCliente.BackColor(), c.seller);
    EXPECT_EQ(f.txtCarr_PesoBruto.BackColor(), c.carrier);
    EXPECT_EQ(f.txtDescricao_Servico.BackColor(), c.edit ? ui::vbWhite : ui::RGB(191, 219, 255));
    EXPECT_EQ(f.cmdSalvar.Enabled(), c.edit);
    EXPECT_EQ(f.cboHistorico[2].Enabled(), c.edit);
    EXPECT_EQ(f.cmdMaskUnit[1].Enabled(), c.edit);
    // The date picker and the panel stand in for each other: exactly one of them is visible in
    // each mode.
    EXPECT_EQ(f.dtpEmissao.Visible(), c.edit);
    EXPECT_EQ(f.panDataEmissao.Visible(), !c.edit);
    // Delivery fields take typing in edit mode even with the box unticked.
    EXPECT_EQ(f.chkEndereco_Entrega.Value(), ui::vbUnchecked);
    EXPECT_EQ(f.txtEntrega_Nome.Locked(), !c.edit);
    EXPECT_TRUE(f.cmdFechar.Enabled());
  }
}

// The recipient must be filled before the click, or the check for an empty code would prove
// nothing. The code 000123 then finds the row 01000123, so the lookup supplies the two leading
// characters.
TEST_F(ViewerTest, SupplierOptionEmptiesTheRecipientAndLooksInTheSupplierRegister) {
  conn().execute(
      "INSERT INTO Distributor (dist_pkey, dist_desc) VALUES ('01000123', 'FORNECEDOR X')");
  document({});
  Form& f = viewer();
  f.CarregaNotaFiscal("NF-1");
  f.Show();
  ASSERT_EQ(f.perCliente.Description(), "CLIENTE TESTE LTDA");
  f.optFornecedor.user_click();
  EXPECT_EQ(f.perCliente.Code(), "");
  f.perCliente.SetCode("000123");
  f.perCliente.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.perCliente.Description(), "FORNECEDOR X");
}

TEST_F(ViewerTest, CloseUnloadsWithoutSaving) {
  document({});
  Form& f = viewer();
  f.CarregaNotaFiscal("NF-1");
  f.Show();
  f.txtMemo.SetText("NÃO GRAVAR");
  f.cmdFechar.user_click();
  // The form is looked up without being created, as asking for it through the fixture could load
  // it again; a missing instance and an unloaded one both count as closed.
  const Form* after = Forms().find<Form>();
  EXPECT_TRUE(after == nullptr || !after->loaded());
  EXPECT_EQ(conn()
                .open("SELECT COALESCE(fiou_memo, '') FROM Fiscal_Document_Out")
                .Fields(0)
                .Value()
                .text_or_empty(),
            "");
}

}  // namespace
}  // namespace invoicing::viewer::test
