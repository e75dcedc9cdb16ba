// The viewer's lot repairs and unit masks through the headless Host.
#include <gtest/gtest.h>

#include "invoicing/tests/viewer_items_fixture.h"
#include "platform/ui/constants.h"

namespace invoicing::viewer::test {
namespace {

using Form = frm_ConsultaNotaFiscal;

// Items A, B and C share product P1, and S is the only item of P2. The repair treats the two
// products differently, so both kinds are needed.
class ViewerLotsTest : public ViewerItemsTest {
 protected:
  void SetUp() override {
    ViewerItemsTest::SetUp();
    product("P1");
    product("P2");
    saved_document("D1");
    for (const char* key : {"A", "B", "C"}) saved_item("D1", key, "P1", "1", "1", key);
    saved_item("D1", "S", "P2", "1", "1", "S");
  }
  // Takes the product from the item's own row, so a lot cannot disagree with its item; for an item
  // key that does not exist nothing is inserted.
  void lot(const std::string& key, const std::string& item, const std::string& number) {
    conn().execute(
        "INSERT INTO Kardex_Lote (klot_pkey, klot_fiot_fkey, klot_fiou_fkey, klot_prod_fkey,"
        " klot_lote_numero_fkey, klot_qtde, klot_tipo) SELECT $1::text, $2::text, 'D1',"
        " fiot_prod_fkey, $3::text, 1, 'S' FROM Fiscal_Document_Out_Item WHERE fiot_pkey = $2",
        {db::Value(key), db::Value(item), db::Value(number)});
  }
  // Lists the remaining lots as item and number, sorted by item and then by lot key, which gives a
  // fixed order to compare.
  std::vector<std::string> lots() {
    return column(
        "SELECT klot_fiot_fkey || ' ' || klot_lote_numero_fkey FROM Kardex_Lote ORDER BY"
        " klot_fiot_fkey, klot_pkey");
  }
};

// The items are taken in order, and each number an item keeps is barred for the later ones: A
// keeps L1, so B falls to L2, and C, finding L2 taken, keeps L3. The item S keeps its two rows
// even though they carry the same number.
TEST_F(ViewerLotsTest, EachItemOfARepeatedProductKeepsOneLotNotTakenBefore) {
  lot("K1", "A", "L1");  // one row: kept
  lot("K2", "B", "L1");  // taken by A: removed
  lot("K3", "B", "L2");  // kept
  lot("K4", "C", "L2");  // taken by B: removed
  lot("K5", "C", "L3");  // kept
  lot("K6", "C", "L4");  // after the kept one: removed
  lot("K7", "S", "L9");  // a product on one item only: untouched
  lot("K8", "S", "L9");
  const std::vector<std::string> expected{"A L1", "B L2", "C L3", "S L9", "S L9"};
  Form& f = open("D1");
  for (int run = 0; run < 2; ++run) {  // a second run changes nothing
    // Each run ends with this message, so an answer is queued for every click.
    host.answer("Calculado", ui::vbOK);
    f.Command1.Click();
    EXPECT_EQ(lots(), expected);
  }
  host.answer("Calculado", ui::vbOK);
  // The second button is pressed on lots that are already in order and must leave them alone as
  // well.
  f.Command2.Click();
  EXPECT_EQ(lots(), expected);
}

// Five items cover the outcomes of the automatic mask. P1 has its NCM without dots and must still
// match the dotted classification; P2 differs from its unit only in letter case; P4 needs KG but
// has no net weight.
class ViewerMasksTest : public ViewerItemsTest {
 protected:
  void SetUp() override {
    ViewerItemsTest::SetUp();
    conn().execute(
        "INSERT INTO Classificacao_Fiscal (clfi_clas, clfi_unidade_ex) VALUES"
        " ('9999.01.01', 'KG'), ('9999.02.02', 'MIL')");
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_unit, prod_fisc_clas, prod_peso_liquido) VALUES"
        " ('P1', 'UN', '99990101', 2.5), ('P2', 'kg', '9999.01.01', 0),"
        " ('P3', 'UN', '9999.02.02', 0), ('P4', 'UN', '9999.01.01', 0),"
        " ('P5', 'UN', '9999.02.02', 0)");
    saved_document("D1");
    for (const char* p : {"P1", "P2", "P3", "P4", "P5"})
      saved_item("D1", std::string("I") + p, p, "1", "1", p);
    // HAND plays a mask entered by the user, once on an item that needs no conversion and once on
    // an item for which none can be made.
    conn().execute(
        "UPDATE Fiscal_Document_Out_Item SET fiot_pumc_fkey = 'HAND' WHERE"
        " fiot_pkey IN ('IP2', 'IP4')");
  }
  // Reads the key from the grid and not from the saved item, since new masks reach the item only
  // when the document is saved. HAND has no conversion row to describe, so it is returned as it
  // is, like an empty key.
  std::string mask(Form& f, const std::string& item) {
    const std::string key = row_of(f, item).Record()->Item(Form::kColMask).Value().text_or_empty();
    if (key.empty() || key == "HAND") return key;
    return value(
        "SELECT pumc_orig_unme_fkey || ' ' || pumc_orig_qtde::numeric(19,2) || ' = ' ||"
        " pumc_dest_unme_fkey || ' ' || pumc_dest_qtde::numeric(19,2) FROM"
        " Product_Unit_Conversion WHERE pumc_pkey = $1",
        {db::Value(key)});
  }
};

TEST_F(ViewerMasksTest, TheAutomaticMasksFollowTheUnitOfEachItemsNcm) {
  Form& f = open("D1");
  host.answer(
      "Confirma máscara automática de unidade com base no NCM do item?\r\n\r\nATENÇÃO: Máscaras "
      "inseridas manualmente serão removidas. Certifique-se de que as configurações necessárias "
      "para utilização desta opção estejam corretas antes de utilizar.",
      ui::vbYes);
  host.answer("Processo concluído. Salve a nota para que as alterações tenham efeito.", ui::vbOK);
  f.cmdMaskUnit[1].Click();
  // For KG the net weight of the product gives the factor, 1 UN = 2.5 KG. For MIL below, one unit
  // counts as 1.00, though the product has a weight of 0.
  EXPECT_EQ(mask(f, "IP1"), "UN 1.00 = KG 2.50");
  EXPECT_EQ(mask(f, "IP2"), "HAND");  // "kg" and "KG" are one unit: left as it was
  EXPECT_EQ(mask(f, "IP3"), "UN 1.00 = MIL 1.00");
  // The manual mask of this item is removed, unlike that of IP2.
  EXPECT_EQ(mask(f, "IP4"), "");  // KG without a net weight: no mask
  // Items of the same conversion share its row.
  EXPECT_EQ(row_of(f, "IP3").Record()->Item(Form::kColMask).Value().text_or_empty(),
            row_of(f, "IP5").Record()->Item(Form::kColMask).Value().text_or_empty());
  // The code cell shows the result in its colour: blue on an item that received a mask, black on
  // one left without.
  EXPECT_EQ(row_of(f, "IP1").Record()->Item(2).ForeColor(), ui::RGB(0, 0, 192));
  EXPECT_EQ(row_of(f, "IP4").Record()->Item(2).ForeColor(), ui::RGB(0, 0, 0));
}

TEST_F(ViewerMasksTest, TheMaskDialogOffersSavingOnlyWhileTheDocumentMayChange) {
  std::vector<UnitMaskRequest> asked;
  viewer_dialogs().unit_mask = [&](const UnitMaskRequest& r) {
    asked.push_back(r);
    return UnitMaskResult{true, "NEW", true};
  };
  Form& f = open("D1");
  // The command works on the selected row, so the selection must come first.
  f.rptItens.user_select(row_of(f, "IP1"));
  f.cmdMaskUnit[0].Click();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].origin_unit, "UN");
  EXPECT_EQ(asked[0].item_key, "IP1");
  EXPECT_EQ(asked[0].item_table, "fiscal_document_out_item");
  EXPECT_TRUE(asked[0].can_save);
  EXPECT_EQ(row_of(f, "IP1").Record()->Item(Form::kColMask).Value().text_or_empty(), "NEW");
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_stat = '4', fiou_nfe_chave_acesso = '35', "
      "fiou_nfe_protocolo = '1'");
  Form& g = open("D1");
  g.rptItens.user_select(row_of(g, "IP2"));
  // Called directly and not through its button. The dialog still opens on an authorised document,
  // with the current mask, but is told that it may not save.
  g.Mascara_Unidade_Item();
  EXPECT_FALSE(asked.back().can_save);
  EXPECT_EQ(asked.back().current_key, "HAND");
}

}  // namespace
}  // namespace invoicing::viewer::test
