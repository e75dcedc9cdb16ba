// After an outgoing document is written: its items get the customer's unit from the map, and
// in the installation "ZPT" its own procedures derive a document (then recalculated) and mask it.
#include "fiscal/saved_document/unit_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tests/session_test.h"
#include "platform/testing/support.h"

namespace mod_Fiscal {
namespace {

class UnitMapTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Session().State<NoteRecalculation>() = {};
    // The blanks around ' UN ', ' CX ' and ' D1-B ' are deliberate: the tests expect these values
    // trimmed. I3 has a product without a map row and I4 a customer without one, so both must stay
    // unconverted.
    conn().execute_script(R"(
INSERT INTO Customer (cust_pkey) VALUES ('C1'), ('C2');
INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_cust_fkey) VALUES ('D1', 'C1'), ('D2', 'C2');
INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey, fiot_prod_unit)
  VALUES ('I1', 'D1', 'P1', ' UN '), ('I2', 'D1', 'P1', 'UN'), ('I3', 'D1', 'P2', 'UN'),
         ('I4', 'D2', 'P1', 'UN');
INSERT INTO Product_Unit_Conversion_Out_Map (pucmp_pkey, pucmp_cust_fkey, pucmp_prod_fkey,
  pucmp_dest_un, pucmp_orig_qty, pucmp_dest_qty) VALUES ('M1', 'C1', 'P1', ' CX ', 12, 1);
CREATE TABLE zpt_log (what text);
CREATE PROCEDURE sp_ZPT_Duplicar_Nota(chave_nota_antiga varchar, OUT chave_nota_nova varchar)
  LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO zpt_log VALUES ('duplicar ' || chave_nota_antiga);
  chave_nota_nova := CASE WHEN chave_nota_antiga = 'D1' THEN ' D1-B ' ELSE '' END;
END $$;
CREATE PROCEDURE sp_ZPT_Mascarar_Nota(chave_nota varchar) LANGUAGE plpgsql AS $$
BEGIN INSERT INTO zpt_log VALUES ('mascarar ' || chave_nota); END $$;
)");
  }
  void TearDown() override {
    // The hook a test installs captures a local vector by reference, so it must not outlive that
    // test.
    Session().State<NoteRecalculation>() = {};
    Session().Database.clear();
    SessionTest::TearDown();
  }
  // Each item of D1 with the units and quantities of its conversion.
  std::string conversions() {
    // The left join keeps items without a conversion; their concatenation is NULL and becomes '-'.
    // The float8 cast prints 12 without trailing decimals.
    db::Recordset rs = conn().open(
        "SELECT i.fiot_pkey || ':' || COALESCE(c.pumc_orig_unme_fkey || ' ' ||"
        " c.pumc_orig_qtde::float8 || '=' || c.pumc_dest_unme_fkey || ' ' ||"
        " c.pumc_dest_qtde::float8, '-') FROM Fiscal_Document_Out_Item i"
        " LEFT JOIN Product_Unit_Conversion c ON c.pumc_pkey = i.fiot_pumc_fkey"
        " ORDER BY i.fiot_pkey");
    std::string out;
    for (; !rs.EOF_(); rs.MoveNext()) out += rs.Fields(0).Value().text_or_empty() + ";";
    return out;
  }
  std::vector<std::string> log() {
    std::vector<std::string> out;
    for (db::Recordset rs = conn().open("SELECT what FROM zpt_log"); !rs.EOF_(); rs.MoveNext()) {
      out.push_back(rs.Fields(0).Value().text_or_empty());
    }
    return out;
  }
  long count(const char* table) {
    return conn().open(std::string("SELECT count(*) FROM ") + table).Fields(0).Value().to_long();
  }
};

TEST_F(UnitMapTest, MappedItemsGetTheCustomersUnitOnce) {
  Gerar_Conversao_Unidade_Saida("D1");
  EXPECT_EQ(conversions(), "I1:UN 12=CX 1;I2:UN 12=CX 1;I3:-;I4:-;");
  // Again: the items keep pointing to the one shared conversion of that pair.
  Gerar_Conversao_Unidade_Saida("D1");
  EXPECT_EQ(count("Product_Unit_Conversion"), 1);
  // A second map row for the product: the item keeps the one read last.
  conn().execute(
      "INSERT INTO Product_Unit_Conversion_Out_Map (pucmp_pkey, pucmp_cust_fkey,"
      " pucmp_prod_fkey, pucmp_dest_un, pucmp_orig_qty, pucmp_dest_qty)"
      " VALUES ('M2', 'C1', 'P1', 'PC', 6, 1)");
  Gerar_Conversao_Unidade_Saida("D1");
  EXPECT_EQ(conversions(), "I1:UN 6=PC 1;I2:UN 6=PC 1;I3:-;I4:-;");
  Gerar_Conversao_Unidade_Saida("D2");  // C2 has no map
  EXPECT_EQ(conversions(), "I1:UN 6=PC 1;I2:UN 6=PC 1;I3:-;I4:-;");
}

TEST_F(UnitMapTest, OnlyTheZptInstallationRunsItsProceduresAsItsSettingsSay) {
  std::vector<std::string> recalculated;
  // Records the key and the flag, so "D1-B reajustar" below proves both a trimmed key and a true
  // flag.
  install_note_recalculation([&](const std::string& key, bool reajustar) {
    recalculated.push_back(key + (reajustar ? " reajustar" : ""));
    return true;
  });
  // An UPDATE changes only existing rows, so both settings must already be in the table; a missing
  // one would raise no error here.
  conn().execute(
      "UPDATE VOQ_Setting SET sett_valu = '1' WHERE sett_pkey IN"
      " ('ZPT_DUPLICAR_NF_FATURAMENTO', 'ZPT_MASCARA_AUTOMATICA')");
  // Both settings are on, so only the database name holds the procedures back; the unit conversion
  // still runs.
  Session().Database = "VoqMarn";
  Processar_Nota_Faturada("D1");
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(conversions(), "I1:UN 12=CX 1;I2:UN 12=CX 1;I3:-;I4:-;");

  Session().Database = "zpt";
  Processar_Nota_Faturada("D1");
  // Masking receives the original key D1, not the derived D1-B.
  EXPECT_EQ(log(), (std::vector<std::string>{"duplicar D1", "mascarar D1"}));
  EXPECT_EQ(recalculated, std::vector<std::string>{"D1-B reajustar"});
  Duplicar_Nota("D2");  // an empty key: nothing to recalculate
  EXPECT_EQ(recalculated.size(), 1u);

  conn().execute(
      "UPDATE VOQ_Setting SET sett_valu = '0' WHERE sett_pkey ="
      " 'ZPT_DUPLICAR_NF_FATURAMENTO'");
  // Emptied so that the log holds only the next run, where masking must work with duplication off.
  conn().execute("DELETE FROM zpt_log");
  Processar_Nota_Faturada("D1");
  EXPECT_EQ(log(), std::vector<std::string>{"mascarar D1"});
}

TEST_F(UnitMapTest, WithoutTheRecalculationNoDerivedDocumentIsMade) {
  EXPECT_EQ(voq::test::error_of([] { Duplicar_Nota("D1"); }), 20571);
  // The refusal must leave no trace of the duplicating procedure, which logs as its first step.
  EXPECT_TRUE(log().empty());
}

}  // namespace
}  // namespace mod_Fiscal
