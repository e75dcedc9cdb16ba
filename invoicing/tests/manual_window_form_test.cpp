// The stand-alone manual document window through the headless Host on the test database: what
// its opening prepares, and that the opening drops only its own number reservations.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/numbering/marn_generic_codes.h"
#include "core/screens/forms/form_instances.h"
#include "invoicing/screens/manual_window/frmManual_Document_MDIFree.h"
#include "invoicing/tests/invoicing_fixture.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"

namespace invoicing::test {
namespace {

// Opens the stand-alone window over seeded registers and inspects its controls, the document
// header it fills and the reservation table. Lists and defaults are loaded while the window opens,
// so each test puts its settings, session values and rows in place before calling
// open_manual_document_window. The fixture adds the histories, the seller and the cash flow that
// the defaults refer to, and holds the clock at a fixed moment. Lookups after the opening are
// raised explicitly on the control.
class ManualWindowTest : public InvoicingTest {
 protected:
  void SetUp() override {
    InvoicingTest::SetUp();
    // The pin is handed the session's connection along with the time, which is why it follows the
    // base SetUp.
    clock.emplace(vb::DateTime::from_parts(2024, 3, 11, 10, 0, 0),
                  std::initializer_list<db::Connection*>{&Session().Connection()});
    // Three histories are stored but two can be offered: the second has a blank code, and the
    // third has no name and falls back on its description.
    conn().execute(
        "INSERT INTO Historicos_Fiscais (hifs_code, hifs_nome, hifs_desc) VALUES"
        " ('01', 'SUSPENSAO', 'texto 1'), ('  ', 'EM BRANCO', 'texto 2'),"
        " ('02', '', 'SO DESCRICAO')");
    conn().execute("INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('010010000001', 'JOAO')");
    conn().execute("INSERT INTO Cash_Flow (cafl_pkey, cafl_desc) VALUES ('01001', 'RECEITAS')");
  }
  void TearDown() override {
    Forms().unload<frmManual_Document_MDIFree>();
    // Reset by hand because a member would otherwise outlive the base TearDown, while the pin was
    // given a pointer to the session's connection.
    clock.reset();
    InvoicingTest::TearDown();
  }
  static std::vector<std::string> entries(const ui::ComboBox& c) {
    std::vector<std::string> out;
    for (int i = 0; i < c.ListCount(); ++i) out.push_back(c.List(i));
    return out;
  }
  std::optional<voq::test::ClockPin> clock;
};

TEST_F(ManualWindowTest, OpensFreeStandingWithItsListsAndDefaults) {
  setting("STOCK_LOCK_RETR", "1");
  // This eight-character value leads to the cash flow keyed 01001, which the field shows as 001.
  // The bare key 01001, used in the next test, leaves the field empty.
  setting("CASH_FLOW_DEFAULT", "01001001");
  // The seller field shows the last seven characters of this key, 0000001, and both seller fields
  // start with the same person.
  Session().EmployeeKey = "010010000001";
  frmManual_Document_MDIFree& f = open_manual_document_window();

  EXPECT_FALSE(f.MDIChild());
  EXPECT_EQ(f.Name(), "frmManual_Document_MDIFree");
  EXPECT_EQ(f.Caption(), "Inclusão Manual de Nota Fiscal");
  EXPECT_EQ(f.cboStatus.Text(), "2 - Aguardando");
  EXPECT_FALSE(f.TabNota.TabVisible(6));
  EXPECT_EQ(f.TabNota.Tab(), 0);
  EXPECT_FALSE(f.bDocumentoGerado());
  EXPECT_FALSE(f.dtpSaida.Enabled()) << "STOCK_LOCK_RETR = 1 locks the exit date";
  EXPECT_FALSE(f.dtpSaida.Value().has_value());
  EXPECT_EQ(f.emission_type(), "1");
  EXPECT_EQ(f.cboNFE_TipoEmissao.ListCount(), 6);
  EXPECT_EQ(f.cboOperacao.Text(), "0 - Normal");
  // Two or more freight modes: the second one is chosen.
  ASSERT_GE(f.cboModalidade_Frete.ListCount(), 2);
  EXPECT_EQ(f.cboModalidade_Frete.ListIndex(), 1);
  // Every memo has its history list; a blank code is not offered, an empty name shows the text.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(f.cboHistorico[i].ListCount(), 2);
    // Only the leading characters are compared (14 here, 17 for the next entry), so whatever the
    // entry carries after them is left open.
    EXPECT_EQ(f.cboHistorico[i].List(0).substr(0, 14), "01 - SUSPENSAO");
    EXPECT_EQ(f.cboHistorico[i].List(1).substr(0, 17), "02 - SO DESCRICAO");
  }
  EXPECT_EQ(f.perFluxoCaixa.Code(), "001");
  EXPECT_EQ(f.perFluxoCaixa.Description(), "RECEITAS");
  EXPECT_EQ(f.perSeller.Code(), "0000001");
  EXPECT_EQ(f.perSeller.Description(), "JOAO");
  EXPECT_EQ(f.perSellerEfet.Description(), "JOAO");
}

TEST_F(ManualWindowTest, OpeningWithoutSettingsOrEmployeeLeavesFieldsEmpty) {
  // The value equals a key that exists in Cash_Flow and still selects nothing, so the empty field
  // comes from the form of the setting and not from a missing row.
  setting("CASH_FLOW_DEFAULT", "01001");
  Session().EmployeeKey = "";
  frmManual_Document_MDIFree& f = open_manual_document_window();
  EXPECT_TRUE(f.dtpSaida.Enabled());
  EXPECT_EQ(f.perFluxoCaixa.Code(), "");
  EXPECT_EQ(f.perSeller.Code(), "");
  EXPECT_EQ(f.perSellerEfet.Code(), "");
}

TEST_F(ManualWindowTest, ACarrierFoundFillsItsDataAndTheHeaderTakesTheWindowsFields) {
  conn().execute(
      "INSERT INTO Carrier (carr_pkey, carr_code, carr_desc, carr_docu_01, carr_adrr, carr_numb,"
      " carr_city, carr_stat, carr_zip) VALUES ('01000007', '000007', 'TRANSPORTES RAPIDO',"
      " '11222333000181', 'Rua do Porto', '77', 'Santos', 'SP', '11010000')");
  frmManual_Document_MDIFree& f = open_manual_document_window();
  // The user types the short code 7 and the lookup finds the carrier stored as 000007. The lookup
  // is raised separately, as setting the code is only the typing.
  f.perCarrier.SetCode("7");
  f.perCarrier.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.perCarrier.Description(), "TRANSPORTES RAPIDO");
  EXPECT_EQ(f.txtCarr_Endereco.Text(), "Rua do Porto");
  EXPECT_EQ(f.txtCarr_Cidade.Text(), "Santos");
  EXPECT_EQ(f.cboCarr_UF.Text(), "SP");
  f.txtPedido_Cliente.SetText("PC-991");
  f.chkClienteRetira.SetValue(1);
  manual::DocumentHeader h;
  // Fills the header passed by reference. The carrier's key, document number and postal code are
  // checked here, on the header, while the address, city and state were checked on the controls.
  f.add_window_fields(h);
  EXPECT_EQ(h.carrier, "01000007");
  EXPECT_EQ(h.carr_docu_01, "11222333000181");
  EXPECT_EQ(h.carr_zip, "11010000");
  // The header takes just the first character of the freight entry. The expected value is read
  // from the list at index 1, the entry chosen at opening, so the test does not depend on the
  // entry's wording.
  EXPECT_EQ(h.freight_mode, vb::Left(f.cboModalidade_Frete.List(1), 1));
  EXPECT_EQ(h.emission_type, "1");
  EXPECT_EQ(h.order_customer, "PC-991");
  EXPECT_TRUE(h.customer_collects);
  // An unknown carrier leaves the field and the header without one.
  f.perCarrier.SetCode("999");
  f.perCarrier.RaiseLookup(ui::kLookupCode);
  // A fresh header is used so that the carrier written into the first one cannot hide a wrong
  // result.
  manual::DocumentHeader none;
  f.add_window_fields(none);
  EXPECT_EQ(none.carrier, "");
}

TEST_F(ManualWindowTest, WarehousesAreListedByUseAndStatesInTheirFixedOrder) {
  // The rows combine two flags. The third-party warehouse without the sale flag belongs to the
  // remittance list alone; the one with both flags must stay out of that list.
  conn().execute(
      "INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_terceiros, almx_venda) VALUES"
      " ('W-DEF', 'DEPOSITO PADRAO', false, false), ('W-TERC', 'EM TERCEIROS', true, false),"
      " ('W-TERC-VENDA', 'TERCEIROS VENDA', true, true)");
  // Written in lower case with a trailing blank on purpose: it must still match the key W-DEF and
  // preselect that warehouse.
  setting("ALMX_DEFA_INCLUSAO_MANUAL_NF", "w-def ");
  frmManual_Document_MDIFree& f = open_manual_document_window();
  const std::vector<std::string> own = entries(f.cboAlmoxarifado);
  EXPECT_NE(std::find(own.begin(), own.end(), "DEPOSITO PADRAO"), own.end());
  EXPECT_EQ(std::find(own.begin(), own.end(), "EM TERCEIROS"), own.end());
  EXPECT_EQ(f.cboAlmoxarifado.Text(), "DEPOSITO PADRAO");
  EXPECT_EQ(entries(f.cboAlmx_Remessa), std::vector<std::string>{"EM TERCEIROS"});
  EXPECT_EQ(f.cboAlmx_Remessa.ListIndex(), -1);
  for (const ui::ComboBox* c :
       {&f.cboDeli_Stat, &f.cboBill_Stat, &f.cboCarr_UF, &f.cboCarr_Placa_UF}) {
    SCOPED_TRACE(c->Name());
    // A blank entry, the 27 federative units and EX make 29. The order follows the states' names
    // and not their abbreviations: AP (Amapá) precedes AM (Amazonas), which puts AM at 4, where
    // sorting the codes would give 3.
    ASSERT_EQ(c->ListCount(), 29);
    EXPECT_EQ(c->List(0), "");
    EXPECT_EQ(c->List(1), "AC");
    EXPECT_EQ(c->List(4), "AM");
    EXPECT_EQ(c->List(28), "EX");
    EXPECT_EQ(c->ListIndex(), 0);
  }
}

// The window releases the document numbers its user holds at this workstation; what other
// windows or workstations hold stays reserved.
TEST_F(ManualWindowTest, OpeningReleasesOnlyItsOwnReservations) {
  const Marn_Generic::CodeHolder me = Marn_Generic::CodeHolder::of_session();
  // A copy that differs in the workstation alone, so the surviving reservation proves that the
  // workstation is part of the match and the user by itself is not enough.
  Marn_Generic::CodeHolder other = me;
  other.workstation = "OUTRA-ESTACAO";
  // Three reservations, one of which must go: same table and same holder. The second differs in
  // the table and the third in the holder, and both remain. ASSERT stops the test if one was never
  // made, since its absence afterwards would then prove nothing.
  ASSERT_TRUE(Marn_Generic::ReserveCode("fiscal_document_out", "0100120241000007", me));
  ASSERT_TRUE(Marn_Generic::ReserveCode("Sell_Order", "0000000042", me));
  ASSERT_TRUE(Marn_Generic::ReserveCode("fiscal_document_out", "0100120241000008", other));
  open_manual_document_window();
  EXPECT_EQ(scalar("SELECT string_agg(coda_tabl || ':' || coda_code, ',' ORDER BY coda_code)"
                   " FROM VOQ_CodeAllocation"),
            "Sell_Order:0000000042,fiscal_document_out:0100120241000008");
}

}  // namespace
}  // namespace invoicing::test
