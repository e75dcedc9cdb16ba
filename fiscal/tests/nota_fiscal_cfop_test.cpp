// The CFOP of every item: the movement type's columns, the product's fiscal histories (sales
// only), the movement type's history and the item's exception, in rising precedence; and the
// CFOP list of a saved document.
#include "fiscal/invoice_model/nota_fiscal_cfop.h"

#include <gtest/gtest.h>

#include "fiscal/tests/nota_fiscal_fixture.h"

namespace fiscal::test {
namespace {

// Calculates documents of one item and reads the CFOP and description left on that item, and the
// document's memo entries. SetUp gives the movement type a different code for each destination, so
// the code found tells which source won. Tests then add histories, links or an exception and sell
// again; the registers stay in place between the sales of a test, so later sales also meet the
// earlier rows. The last test reads saved rows and calculates nothing.
class NotaFiscalCfop : public NotaFiscalTest {
 protected:
  void SetUp() override {
    NotaFiscalTest::SetUp();
    product("P");
    product("S", true);
    // The first three codes are for the same state, another state and abroad; the fourth is the
    // one services start from.
    movement_type(kMoty, {{"moty_cfop_code", "5102"},
                          {"moty_cfop_oust", "6102"},
                          {"moty_cfop_ouco", "7102"},
                          {"moty_cfop2_code", "5933"}});
  }

  // Ties a history to a product. The use "D" fits sales within the state, "S" fits those to other
  // states too, and a state's code fits that destination. An empty moty is stored as NULL, which
  // leaves the link open to the movement type under test.
  void link(const std::string& prod, int hifs_id, const std::string& uso,
            const std::string& moty = "") {
    conn().execute(
        "INSERT INTO Product_Historicos_Fiscais (prhi_prod_fkey, prhi_hifs_id, prhi_uso,"
        " prhi_moty_fkey) VALUES ($1, $2::integer, $3, $4)",
        {db::Value(prod), db::Value(hifs_id), db::Value(uso),
         moty.empty() ? db::Value::null() : db::Value(moty)});
  }

  // One item of `prod` calculated into `uf` and `country`.
  std::unique_ptr<Cls_NotaFiscal> sale(const std::string& prod, const std::string& uf,
                                       const std::string& country = "Brasil") {
    // Callers may drop the returned document: items[0] can still be read and is the item of the
    // latest one built.
    auto doc = document({{prod}}, uf);
    doc->Pais_Destino(country);
    calculate(*doc);
    return doc;
  }

  // The history keys of the memo entries, in order.
  static std::vector<std::string> memo_keys(const Cls_NotaFiscal& doc) {
    // Memo entries are numbered from 1, so the loop includes Memo_Count() itself.
    std::vector<std::string> keys;
    for (long i = 1; i <= doc.Memo_Count(); ++i) keys.push_back(doc.Memo(i)->Hifs_Pkey);
    return keys;
  }
};

// A service keeps the last three digits and changes the first: 5933 becomes 6933 for RJ and 7933
// abroad. The country outranks the state, so P sent to RJ with Argentina gives 7102. The
// description is empty in each case, as no history applies.
TEST_F(NotaFiscalCfop, MovementTypeColumnsFollowTheDestinationAndServicesTakeTheirDigit) {
  struct Case {
    const char* prod;
    const char* uf;
    const char* country;
    const char* cfop;
  } cases[] = {
      {"P", "SP", "Brasil", "5102"},    {"P", "RJ", "Brasil", "6102"},
      {"P", "RJ", "Argentina", "7102"}, {"P", "SP", "", "7102"},  // no country counts as abroad
      {"S", "SP", "Brasil", "5933"},    {"S", "RJ", "Brasil", "6933"},
      {"S", "EX", "Argentina", "7933"},
  };
  for (const auto& c : cases) {
    auto doc = sale(c.prod, c.uf, c.country);
    EXPECT_EQ(items[0]->CFOP(), c.cfop) << c.prod << " " << c.uf << " " << c.country;
    EXPECT_EQ(items[0]->CFOP_Desc(), "");
  }
}

TEST_F(NotaFiscalCfop, ProductHistoriesApplyByUseOnSalesAndAddTheirMemoEntries) {
  // The blanks around 5405 must not reach the item.
  const int within =
      history("Dentro", {{"hifs_cfop_alternativo", " 5405 "}, {"hifs_cfop_desc", "Venda com ST"}});
  const int to_sp =
      history("Para SP", {{"hifs_cfop_outs", "6404"}, {"hifs_cfop_outs_desc", "Venda para SP"}});
  link("P", within, "D");
  link("P", to_sp, "sp");
  // A branch in MG makes a sale into SP an interstate one, which the default branch in SP cannot
  // give.
  site("002", "MG");

  auto inside = sale("P", "SP");  // from SP: "D" fits; "sp" fits too but gives no within CFOP
  EXPECT_EQ(items[0]->CFOP(), "5405");
  EXPECT_EQ(items[0]->CFOP_Desc(), "Venda com ST");
  // A fitting history adds its memo entry even when it supplies no CFOP, as the one for SP does
  // here.
  EXPECT_EQ(memo_keys(*inside),
            (std::vector<std::string>{std::to_string(within), std::to_string(to_sp)}));

  auto outside = sale("P", "RJ");  // neither fits: the movement type's column, no memo
  EXPECT_EQ(items[0]->CFOP(), "6102");
  EXPECT_TRUE(memo_keys(*outside).empty());

  auto into_sp = document({{"P"}}, "SP");  // from MG into SP: the lower-case use fits
  calculate(*into_sp, "002");
  // "D" no longer fits between two states, so only the history for SP gives a code and a memo
  // entry.
  EXPECT_EQ(items[0]->CFOP(), "6404");
  EXPECT_EQ(items[0]->CFOP_Desc(), "Venda para SP");
  EXPECT_EQ(memo_keys(*into_sp), std::vector<std::string>{std::to_string(to_sp)});
}

TEST_F(NotaFiscalCfop, TheLastApplyingHistoryWinsAndOnlyForSales) {
  const int first = history("Primeiro", {{"hifs_cfop_alternativo", "5401"}});
  const int second = history("Segundo", {{"hifs_cfop_alternativo", "5403"}});
  const int other_type = history("Outro tipo", {{"hifs_cfop_alternativo", "5999"}});
  link("P", first, "S");
  link("P", second, "S");
  // This link comes last, so 5999 would win if its movement type, 01OUTR, were not compared with
  // the document's.
  link("P", other_type, "S", "01OUTR");
  sale("P", "SP");
  EXPECT_EQ(items[0]->CFOP(), "5403");

  // The links are still there, but a movement type that is no sale ignores them: the code falls
  // back to 5102 and no memo entry is added.
  movement_type(kMoty, {{"moty_venda", "0"}});
  auto doc = sale("P", "SP");
  EXPECT_EQ(items[0]->CFOP(), "5102");
  EXPECT_TRUE(memo_keys(*doc).empty());
}

TEST_F(NotaFiscalCfop, MovementHistoryThenExceptionOverrideEveryOtherSource) {
  const int moty_history =
      history("Do tipo", {{"hifs_cfop_alternativo", "5910"}, {"hifs_cfop_desc", "Bonificação"}});
  // The movement type's history replaces the type's own 5102 and brings a description with it.
  movement_type(kMoty, {{"moty_hifs_id", std::to_string(moty_history)}});
  sale("P", "SP");
  EXPECT_EQ(items[0]->CFOP(), "5910");
  EXPECT_EQ(items[0]->CFOP_Desc(), "Bonificação");
  sale("P", "RJ");  // the history has no CFOP for another state
  EXPECT_EQ(items[0]->CFOP(), "6102");

  const int ex =
      history("Exceção", {{"hifs_cfop_alternativo", "5949"}, {"hifs_cfop_desc", "Outra saída"}});
  // The movement type's history is still set, so 5949 in place of 5910 shows that the exception
  // outranks it.
  exception(ex, "SP");
  sale("P", "SP");
  EXPECT_EQ(items[0]->CFOP(), "5949");
  EXPECT_EQ(items[0]->CFOP_Desc(), "Outra saída");
}

// Into another state each source gives its other-state CFOP, each replacing the one before.
TEST_F(NotaFiscalCfop, EachSourceGivesItsOtherStateCfopIntoAnotherState) {
  // Both codes are filled, so finding 6401 rather than 5401 shows that the destination picks the
  // column.
  const int always = history("Sempre", {{"hifs_cfop_alternativo", "5401"},
                                        {"hifs_cfop_outs", "6401"},
                                        {"hifs_cfop_outs_desc", "Do produto"}});
  link("P", always, "S");
  sale("P", "RJ");
  EXPECT_EQ(items[0]->CFOP(), "6401");
  EXPECT_EQ(items[0]->CFOP_Desc(), "Do produto");

  const int moty_history = history("Do tipo", {{"hifs_cfop_alternativo", "5910"},
                                               {"hifs_cfop_outs", " 6910 "},
                                               {"hifs_cfop_outs_desc", " Do tipo "}});
  // The product's link remains, so 6910 has to replace 6401; its code and description also lose
  // their outer blanks.
  movement_type(kMoty, {{"moty_hifs_id", std::to_string(moty_history)}});
  sale("P", "RJ");
  EXPECT_EQ(items[0]->CFOP(), "6910");
  EXPECT_EQ(items[0]->CFOP_Desc(), "Do tipo");

  const int ex = history("Exceção", {{"hifs_cfop_alternativo", "5949"},
                                     {"hifs_cfop_outs", "6949"},
                                     {"hifs_cfop_outs_desc", "Da exceção"}});
  // All three histories now apply to RJ, and the exception's 6949 is the one left.
  exception(ex, "RJ");
  sale("P", "RJ");
  EXPECT_EQ(items[0]->CFOP(), "6949");
  EXPECT_EQ(items[0]->CFOP_Desc(), "Da exceção");
}

TEST_F(NotaFiscalCfop, ASavedDocumentListsItsDistinctItemCfopsOrElseItsOwn) {
  conn().execute(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_clas_fkey) VALUES ('D1', ' 5102 '),"
      " ('D2', '6102')");
  // D1 holds 5102 twice and one NULL, and its first item has the higher code; D2 has a single item
  // with a blank code.
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_clas_fkey) VALUES"
      " ('I1', 'D1', '6102'), ('I2', 'D1', '5102'), ('I3', 'D1', '5102'), ('I4', 'D1', NULL),"
      " ('I5', 'D2', '')");
  // The repeated code appears once, the NULL is skipped, and 5102 comes first although item I1
  // holds 6102.
  EXPECT_EQ(Cls_NotaFiscal::Get_CFOP_String("D1"), "5102/6102");
  // With no usable item code, the document's own CFOP is given.
  EXPECT_EQ(Cls_NotaFiscal::Get_CFOP_String("D2"), "6102");
  // A key without a document gives an empty text, not an error.
  EXPECT_EQ(Cls_NotaFiscal::Get_CFOP_String("D9"), "");
}

}  // namespace
}  // namespace fiscal::test
