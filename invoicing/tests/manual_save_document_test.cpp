// The manual document's save on the test database: the header's key, number, CFOP, shares,
// codes and access list; the number kept unique; the stock check under one factor; the item
// keys and their ISS; each nationalised line linked once; the titles' numbers and the cash
// desk; the follow-ups after the commit.
#include "core/screens/forms/form_instances.h"
#include "invoicing/manual_document/manual_document_save_variant.h"
#include "invoicing/tests/manual_save_fixture.h"
#include "platform/vb/dates.h"

namespace invoicing::test {
namespace {

using namespace manual;

// The numbers are chosen so that each stored value shows how it was derived: the row is worth 10 x
// 100 = 1000 and its ICMS base is 600, so the header keeps the share 60, not the amount.
TEST_F(ManualSaveTest, HeaderTakesKeyNumberSharesAndCodesOfTheDocument) {
  // The third entry belongs to another site and must not reach the document.
  conn().execute(
      "INSERT INTO Site_Aut_XML (saxml_site, saxml_cnpj_cpf) VALUES ('001', '11111111111'),"
      " ('001', '22222222222'), ('002', '33333333333')");
  frmManual_Document& f = document();
  printed(f, "123");
  ItemRow r = row("P1", 10, 100);
  set_cell(r, kValorBCICMS, vb::Currency::from_units(600), "");
  add(f, {r});
  const std::string key = save(f);
  ASSERT_EQ(key, "0100120241" + std::string("00000001"));  // the pinned year, 2024
  // The columns are joined into one text, and since a NULL in any of them would make the whole
  // text NULL, this also shows that each is filled. The number typed as 123 is stored with ten
  // digits.
  EXPECT_EQ(scalar("SELECT fiou_sequ || '/' || fiou_docu_numb || '/' || fiou_clas_fkey || '/' ||"
                   " fiou_clas_desc || '/' || trim_scale(fiou_tax1_basi) || '/' ||"
                   " fiou_city_ibge_code || '/' || fiou_coun_bacen_code || '/' || fiou_cust_phon"
                   " || '/' || (fiou_prin_date IS NOT NULL) || '/' || fiou_nfe_ambiente FROM"
                   " Fiscal_Document_Out"),
            "00000001/0000000123/5102/VENDA/60/3509502/1058/1933330000/true/2");
  // The names are expected empty, hence nothing after each colon. The ordering keeps the joined
  // text stable.
  EXPECT_EQ(scalar("SELECT string_agg(fdoax_cnpj_cpf || ':' || fdoax_nome, ',' ORDER BY"
                   " fdoax_cnpj_cpf) FROM Fiscal_Document_Out_Acesso_XML"),
            "11111111111:,22222222222:");
  EXPECT_EQ(scalar("SELECT fiex_nfe_indFinal || '/' || fiex_upda_cuse_fkey FROM"
                   " Fiscal_Document_Out_Ex"),
            "0/" + Session().UserKey);
}

// A look-up that fails before the transaction writes no header without its column.
TEST_F(ManualSaveTest, AFailedLookUpBeforeTheTransactionWritesNothing) {
  frmManual_Document& f = document();
  add(f, {row("P1", 1, 10)});
  // Makes the look-up fail with a database error. It is done after the form is open and filled, so
  // only the save meets it.
  conn().execute("ALTER TABLE Site_IE_ST RENAME TO Site_IE_ST_Gone");
  const std::string before = footprint();
  // Given without a text because the wording of the report is not what is checked here.
  host.answer(ui::vbOK);  // the error handler's report
  EXPECT_TRUE(save(f).empty());
  EXPECT_EQ(footprint(), before);
}

// The CFOP follows the party's own state and country: the branch's state, another state of
// Brazil, or abroad.
TEST_F(ManualSaveTest, CfopFollowsWhereThePartyIs) {
  struct Case {
    const char* state;
    const char* country;
    const char* cfop;
  };
  // The country is compared without regard to case or outer blanks, so " brasil " is still Brazil.
  // An empty country counts as abroad even though the state is RJ. The row itself says 5102 each
  // time, so 6102 and 7102 can only come from the movement type.
  for (const Case c :
       {Case{"SP", "BRASIL", "5102"}, Case{"RJ", " brasil ", "6102"}, Case{"RJ", "", "7102"}}) {
    // Each pass starts without documents, so the query below reads the one just saved.
    conn().execute("DELETE FROM Fiscal_Document_Out_Item; DELETE FROM Fiscal_Document_Out");
    conn().execute(
        "UPDATE Customer SET cust_stat = $1, cust_coun = $2 WHERE cust_pkey ="
        " '01000001'",
        {db::Value(c.state), db::Value(c.country)});
    // Opened after the update, because the form looks the customer up while it is being filled.
    frmManual_Document& f = document();
    add(f, {row("P1", 1, 10)});
    ASSERT_FALSE(save(f).empty()) << c.state << c.country;
    EXPECT_EQ(scalar("SELECT fiou_clas_fkey FROM Fiscal_Document_Out"), c.cfop)
        << c.state << "/" << c.country;
    Forms().unload<frmManual_Document>();
  }
}

// The first pass uses number 77 up, and the second types it again in a fresh form and must leave
// the row counts as they were after the first save.
TEST_F(ManualSaveTest, ATypedNumberAlreadyUsedInTheSeriesIsRefused) {
  for (int n = 0; n < 2; ++n) {
    frmManual_Document& f = document();
    printed(f, "77");
    add(f, {row("P1", 1, 10)});
    if (n == 0) {
      ASSERT_FALSE(save(f).empty());
    } else {
      // Taken inside the second pass, so it already counts the document saved by the first.
      const std::string before = footprint();
      host.answer(
          "O Número de Nota Fiscal informado já foi utilizado em outro documento desta série.",
          ui::vbOK);
      EXPECT_TRUE(save(f).empty());
      EXPECT_EQ(footprint(), before);
    }
    Forms().unload<frmManual_Document>();
  }
}

// The check asks for the quantity the postings move: 10 at a factor of 0.125 needs 1.25, which
// a balance of 1.23 does not cover; two rows of 60 of one product need 120 of its 100.
TEST_F(ManualSaveTest, ShortStockRefusesTheSaveWithTheQuantityThePostingWouldMove) {
  product("P5", "0");
  enter("P5", 1.23);
  frmManual_Document& f = document();
  ItemRow r = row("P5", 10, 1);
  // Turns the 10 of the row into 10 x 0.125 = 1.25 in stock, 0.02 more than the balance.
  set_cell(r, kStockFactor, 0.125, "");
  add(f, {r, row("P2", 60, 1), row("P2", 60, 1)});
  const std::string before = footprint();
  // The box lists each short product once, as needed / available with three decimals. The two rows
  // of P2 are summed: either 60 alone would fit in the 100.
  host.answer(
      "Alguns produtos não possuem saldo suficiente para a baixa. Reveja os itens abaixo e os "
      "remova da nota fiscal ou gere saldo para que ela possa ser lançada.\r\nProduto P5: 1,250 / "
      "1,230\r\nProduto P2: 120,000 / 100,000",
      ui::vbOK);
  EXPECT_TRUE(save(f).empty());
  EXPECT_EQ(footprint(), before);
  // Covered, the posting moves the same 1.25.
  enter("P5", 0.02);
  // The missing amounts are entered exactly: 1.23 + 0.02 = 1.25 and 100 + 20 = 120. The same open
  // form is then saved again, so a refused save leaves it usable.
  enter("P2", 20);
  ASSERT_FALSE(save(f).empty());
  EXPECT_EQ(scalar("SELECT trim_scale(sum(stoc_actu_qty))::text FROM Stock WHERE stoc_prod_fkey"
                   " = 'P5'"),
            "0");
}

// The row numbers start again at 0001 in each document, but the item keys go on across documents.
TEST_F(ManualSaveTest, ItemsAreKeyedAfterTheHighestKeyWithTheirIssAtTheirBase) {
  // This item belongs to another document, and its key ending in 41 still sets the start: the new
  // ones end in 42 and 43.
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey) VALUES ('##' ||"
      " lpad('41', 32, '0'), 'OTHER')");
  frmManual_Document& f = document();
  ItemRow service = row("P2", 3, 33.33);
  // The base is 3 x 33.33 = 99.99, of which 5% is 4.9995. It is stored as 5, so the amount is
  // rounded; cut to two decimals it would be 4.99. The row of P1 has no rate and keeps 0.
  set_cell(service, kISS, 5.0, "5,00%");
  add(f, {row("P1", 1, 10), service});
  ASSERT_FALSE(save(f).empty());
  EXPECT_EQ(scalar("SELECT string_agg(fiot_pkey || ':' || fiot_sequ || ':' ||"
                   " trim_scale(fiot_iss_valor), ',' ORDER BY fiot_sequ) FROM"
                   " Fiscal_Document_Out_Item WHERE fiot_fiou_fkey <> 'OTHER'"),
            "##" + std::string(30, '0') + "42:0001:0,##" + std::string(30, '0') + "43:0002:5");
}

// A line of an import purchase order belongs to one row, even when two rows have its product.
TEST_F(ManualSaveTest, ANationalisedLineIsLinkedAndDeliveredOnce) {
  conn().execute(
      "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_deli_qty) VALUES ('BI1',"
      " 'BO1', 0)");
  frmManual_Document& f = document();
  // The link keeps the full 10.126, while the delivered quantity of the order line is cut to two
  // decimals: 10.12, not 10.13.
  f.Col_Nacionalizacao({{"P1", "BI1", "", 10.126}});
  // Both rows have the product of the order line; linking it to each of them would count the
  // delivery twice.
  add(f, {row("P1", 1, 10), row("P1", 2, 10)});
  ASSERT_FALSE(save(f).empty());
  EXPECT_EQ(scalar("SELECT count(*) || '/' || min(fooi_buyo_fkey) || '/' ||"
                   " trim_scale(min(fooi_qty)) FROM Fiscal_Document_Out_Item_Buy_Order_Item"),
            "1/BO1/10.126");
  EXPECT_EQ(scalar("SELECT trim_scale(buoi_deli_qty)::text FROM Buy_Order_Iten"), "10.12");
}

// A title's number is the ten-digit document number, a slash and the instalment counted from 1,
// while its sequence counts from 0000. The first case types the number, the second leaves it to
// the save.
TEST_F(ManualSaveTest, TitlesAreNumberedByTheDocumentAndTheirInstalment) {
  struct Case {
    int status;  // entry of the status list
    const char* number;
    std::string expected;
  };
  for (const Case& c : {Case{1, "1234", "0000001234/1:0000,0000001234/2:0001,0000001234/3:0002"},
                        Case{0, "", "0000000001/1:0000,0000000001/2:0001,0000000001/3:0002"}}) {
    // Titles and items go before the header they belong to, so the second pass starts with an
    // empty set of documents.
    conn().execute(
        "DELETE FROM Account_ToReceive; DELETE FROM Fiscal_Document_Out_Item; DELETE FROM"
        " Fiscal_Document_Out");
    frmManual_Document& f = document();
    if (c.status == 1) printed(f, c.number);
    add(f, {row("P1", 1, 90)});
    // An empty code clears the instalment plan, so that the terms come from the lines added by
    // hand below.
    lookup(f.perInstallmenting, "");
    f.TabNota.user_select_tab(3);
    f.optInstCustomizada.user_click();
    // Three instalments of 30 make up the 90 of the document.
    for (int days : {30, 60, 90}) {
      f.txtDias.SetText(std::to_string(days));
      // Setting the text does not move the focus, so the handler that takes the days over is
      // called directly.
      f.txtDias_LostFocus();
      f.txtValor.SetValue(30);
      f.cmdAdd.user_click();
    }
    ASSERT_FALSE(save(f).empty());
    EXPECT_EQ(scalar("SELECT string_agg(tore_docu_numb || ':' || tore_sequ, ',' ORDER BY"
                     " tore_sequ) FROM Account_ToReceive"),
              c.expected);
    // Thirty days after the pinned 11 March is 10 April, and the registration date is the pinned
    // day itself.
    EXPECT_EQ(scalar("SELECT to_char(min(tore_due__date), 'YYYY-MM-DD') || '/' ||"
                     " to_char(min(tore_regi_date), 'YYYY-MM-DD') FROM Account_ToReceive"),
              "2024-04-10/2024-03-11");
    Forms().unload<frmManual_Document>();
  }
}

// Zero days make the title due on the pinned day, so with the setting on it would be received at
// the cash desk at once. No desk is open, and the refusal must leave no document, item, stock
// movement or title.
TEST_F(ManualSaveTest, ATitleDueTodayWithoutAnOpenCashDeskKeepsNothing) {
  setting("SELLER_QUITAR_DUPLICATA_AV", "1");
  frmManual_Document& f = document();
  add(f, {row("P1", 1, 50)});
  f.TabNota.user_select_tab(3);
  f.optInstCustomizada.user_click();
  f.txtDias.SetText("0");
  f.txtDias_LostFocus();
  f.txtValor.SetValue(50);
  f.cmdAdd.user_click();
  const std::string before = footprint();
  host.answer(
      "O recebimento à vista no caixa está habilitado porém o caixa não está aberto, impedindo "
      "recebimento. Realize abertura do caixa primeiro.",
      ui::vbOK);
  EXPECT_TRUE(save(f).empty());
  EXPECT_EQ(footprint(), before);
}

// After the commit every service order the items came from is reserved again, and one that
// cannot be is named.
TEST_F(ManualSaveTest, EveryServiceOrderOfTheItemsIsReservedAfterTheCommit) {
  setting("ERP_OS_AUTO_EMPENHO", "1");
  // The item rows carry only these service item keys; the save has to find the orders through
  // them.
  conn().execute(
      "INSERT INTO OS_Itens (osit_pkey, osit_oser_fkey) VALUES ('IT1', 'OS1'), ('IT2', 'OS2')");
  std::vector<std::string> reserved;
  // The replacement keeps a reference to the local list, so the services are set back at the end
  // of the test. It refuses every order but OS1.
  manual_save_services().reserve_service_order = [&](const std::string& oser) {
    reserved.push_back(oser);
    return oser == "OS1";
  };
  frmManual_Document& f = document();
  ItemRow a = row("P1", 1, 10), b = row("P2", 1, 10);
  set_cell(a, kOsitKey, "IT1", "");
  set_cell(b, kOsitKey, "IT2", "");
  add(f, {a, b});
  host.answer(
      "O documento foi gravado, mas não foi possível refazer a reserva de estoque das ordens de "
      "serviço: OS2.",
      ui::vbOK);
  // A failed reservation does not undo the document: the key still comes back, and the message
  // names OS2 alone.
  EXPECT_FALSE(save(f).empty());
  EXPECT_EQ(reserved, (std::vector<std::string>{"OS1", "OS2"}));
  manual_save_services() = {};
}

// Both markers are needed, the word LOT after its dash and a letter in parentheses. What follows
// is the lot, without its point but with its leading zero: "01.23" gives "0123". If either marker
// is absent the lot is empty.
TEST(ManualSaveLot, ALotIsTakenFromTheTechnicalDescriptionBetweenItsMarkers) {
  struct Case {
    const char* description;
    const char* lot;
  };
  for (const Case c : {Case{"TUBO - LOT (L) 01.23", "0123"}, Case{"X - LOT (A) 5", "5"},
                       Case{"X - LOT 5", ""}, Case{"X (A) 5", ""}, Case{"", ""}})
    EXPECT_EQ(lot_from_description(c.description), c.lot) << c.description;
}

}  // namespace
}  // namespace invoicing::test
