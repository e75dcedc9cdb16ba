// The IBS/CBS rows of a saved document's items: the row an item writes, and the recalculation
// that rewrites only those rows.
#include "fiscal/saved_document/nota_fiscal_ibscbs_rows.h"

#include <gtest/gtest.h>

#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/tests/nota_fiscal_saved_fixture.h"
#include "platform/ui_test/test_host.h"

namespace fiscal::test {
namespace {

// One test runs the insert statement built for a single item and reads the columns back; the
// others save a document, recalculate it and compare the stored rows. Recalculation depends on the
// site's ERP_NFE_XML_RT setting, which each test writes or omits before calling it. Rows are
// compared as text made of the item id and the situation code.
class NotaFiscalIbsCbsRowsTest : public NotaFiscalSavedDocumentTest {
 protected:
  void SetUp() override {
    NotaFiscalSavedDocumentTest::SetUp();
    product("P1");
    product("P2");
  }
  void issues_with_ibscbs(const std::string& value) {
    conn().execute(
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu, sett_site) VALUES ('ERP_NFE_XML_RT', $1,"
        " '001')",
        {db::Value(value)});
  }
  // COALESCE is needed because joining text with a NULL code would make the whole row text NULL.
  std::vector<std::string> rows() {
    return column(
        "SELECT fiotic_fiot_id || '|' || COALESCE(fiotic_cst, '?') FROM"
        " Fiscal_Document_Out_Item_IBSCBS ORDER BY fiotic_fiot_id, fiotic_id");
  }
  ui_test::TestHost host;
  Cls_NotaFiscal nf;
};

TEST_F(NotaFiscalIbsCbsRowsTest, RegularTaxationColumnsNeedBothCodes) {
  struct Case {
    const char* cst_reg;
    const char* class_reg;
    const char* stored;
  };
  const Case cases[] = {
      {"000", "", "NULL"}, {"", "000001", "NULL"}, {"000", "000001", "000|000001|0.0000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cst_reg) + "/" + c.class_reg);
    // The queries below have no WHERE clause, so the row of the previous case must go first.
    conn().execute("DELETE FROM Fiscal_Document_Out_Item_IBSCBS");
    Cls_NotaFiscal_Item item;
    item.Fiot_ID = 7;
    item.Prod_Pkey("P1");
    item.IBSCBS_CST("200");
    item.IBSCBS_cClassTrib("");
    item.IBSCBS_gTribRegular_CSTReg(c.cst_reg);
    item.IBSCBS_gTribRegular_cClassTribReg(c.class_reg);
    item.IBSCBS_pRedIBS(60);
    item.IBSCBS_pRedCBS(40);
    conn().execute(nf::ibscbs_insert_sql(item));
    // One NULL among the three joined columns turns the whole text into NULL, and the IS NULL flag
    // is then appended. Both codes present give "000|000001|0.0000false"; a single code gives
    // "NULLtrue".
    EXPECT_EQ(value("SELECT COALESCE(fiotic_gIBSCBS_gTribRegular_CSTReg || '|' ||"
                    " fiotic_gIBSCBS_gTribRegular_cClassTribReg || '|' ||"
                    " fiotic_gIBSCBS_gTribRegular_vTribRegCBS, 'NULL') ||"
                    " (fiotic_gIBSCBS_gTribRegular_pAliqEfetRegIBSUF IS NULL)::text"
                    " FROM Fiscal_Document_Out_Item_IBSCBS"),
              std::string(c.stored) + (*c.cst_reg && *c.class_reg ? "false" : "true"));
    // The IBS reduction of 60 is written to both the state and the municipal column, and 40 to the
    // CBS one. The empty classification has to be stored as empty text, since a NULL would make
    // this whole result NULL.
    EXPECT_EQ(value("SELECT fiotic_fiot_id || '|' || fiotic_cst || '|' || fiotic_cClassTrib ||"
                    " '|' || fiotic_gIBSCBS_gIBSUF_gRed_pRedAliq || '|' ||"
                    " fiotic_gIBSCBS_gIBSMun_gRed_pRedAliq || '|' ||"
                    " fiotic_gIBSCBS_gCBS_gRed_pRedAliq FROM Fiscal_Document_Out_Item_IBSCBS"),
              "7|200||60.0000|60.0000|40.0000");
  }
}

TEST_F(NotaFiscalIbsCbsRowsTest, TwoRecalculationsLeaveOneRowPerLoadedItem) {
  issues_with_ibscbs("1");
  saved_document("D1");
  const long a = saved_item("D1", "A", "P1", "1", "10", "0001");
  const long b = saved_item("D1", "B", "P2", "2", "5", "0002");
  // No product GONE is registered, so this item tests that a row outside the recalculated items is
  // neither deleted nor rewritten.
  const long gone = saved_item("D1", "C", "GONE", "1", "1", "0003");
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Item_IBSCBS (fiotic_fiot_id, fiotic_cst) VALUES ($1, 'old'),"
      " ($2, 'kept')",
      {db::Value(a), db::Value(gone)});
  EXPECT_TRUE(nf.Recalcular_Reforma_Tributaria("D1", true));
  // The second run would leave two rows each for A and B if it inserted without removing those of
  // the first; three rows in total rules that out.
  EXPECT_TRUE(nf.Recalcular_Reforma_Tributaria("D1", true));
  const std::vector<std::string> got = rows();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_NE(got[0], std::to_string(a) + "|old");
  EXPECT_EQ(got[0].substr(0, got[0].find('|')), std::to_string(a));
  EXPECT_EQ(got[1].substr(0, got[1].find('|')), std::to_string(b));
  EXPECT_EQ(got[2], std::to_string(gone) + "|kept");
  // The other columns of the items stay as stored.
  EXPECT_EQ(item_column("A", "fiot_clas_fkey"), "NULL");
}

TEST_F(NotaFiscalIbsCbsRowsTest, NothingIsTouchedUnlessTheSiteIssuesWithTheGroup) {
  // A document that does not exist gives false, whereas below an existing one gives true even when
  // its rows are left alone.
  EXPECT_FALSE(nf.Recalcular_Reforma_Tributaria("NONE", true));
  saved_document("D1");
  const long a = saved_item("D1", "A", "P1", "1", "10", "0001");
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Item_IBSCBS (fiotic_fiot_id, fiotic_cst) VALUES ($1, 'x')",
      {db::Value(a)});
  for (const char* setting : {"", "0", "2"}) {
    SCOPED_TRACE(std::string("setting '") + setting + "'");
    // The setting of the previous pass is removed first, so the empty case really runs with no
    // setting row for the site.
    conn().execute(
        "DELETE FROM VOQ_Setting WHERE sett_pkey = 'ERP_NFE_XML_RT' AND sett_site = '001'");
    if (*setting) issues_with_ibscbs(setting);
    EXPECT_TRUE(nf.Recalcular_Reforma_Tributaria("D1", true));
    EXPECT_EQ(rows(), (std::vector<std::string>{std::to_string(a) + "|x"}));
  }
}

}  // namespace
}  // namespace fiscal::test
