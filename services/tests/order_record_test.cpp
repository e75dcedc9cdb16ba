/*
 * Saves a service order through Cls_Ordem_Servico and compares the stored row with what was set on
 * the object. The same object is saved twice, first with an empty key, which inserts and fills in
 * its key and number, then with that key, which updates. The clock is pinned for the session's
 * connection too, so the exact times can be compared.
 */
#include <gtest/gtest.h>

#include "platform/testing/clock_pin.h"
#include "platform/ui/constants.h"
#include "services/tests/service_order_fixture.h"

namespace services::test {
namespace {

class OrderRecordTest : public ServiceOrderTest {
 protected:
  // The column list is pasted into the statement and only the key is bound. concat_ws leaves out
  // NULL values, so a column that may be NULL needs COALESCE, or the later values would move up
  // unnoticed.
  std::string row(const std::string& key, const std::string& columns) {
    return scalar("SELECT concat_ws('|', " + columns + ") FROM OS WHERE oser_pkey = $1",
                  {db::Value(key)});
  }
};

TEST_F(OrderRecordTest, InsertTakesKeyNumberBranchAndServerTimes) {
  voq::test::ClockPin pin(vb::DateTime::from_parts(2026, 3, 4, 9, 30), {&Session().Connection()});
  order("OLD", "124.1");
  Cls_Ordem_Servico os;
  os.Oser_abertura("2026-03-04 08:15:00");
  os.Oser_Cust_Fkey("01000123");
  os.Oser_Cust_Desc("  D'Ávila Extintores ");
  // This user is not the one stored: the inserted row carries 0000000001.
  os.Oser_Cuse_Fkey("0000000099");
  os.Oser_Prod_Seri_Numb("SN-1");
  os.Oser_Prod_Lote(" L1 ");
  // Blanks alone count as empty and are stored as NULL. The contact below keeps its outer blanks,
  // whereas the customer's name and the lot lose theirs.
  os.Oser_Previsao_Atendimento("   ");
  os.Oser_Atend_Contato(" Rita ");
  os.Oser_Garantia(true);
  os.Oser_Valu(1234.5678);
  os.Salvarrrr("");
  ASSERT_EQ(os.Oser_Pkey().size(), 36u);
  EXPECT_EQ(os.Oser_Docu_Numb(), "0000000125");
  EXPECT_EQ(row(os.Oser_Pkey(),
                "oser_docu_numb, oser_site, oser_cust_desc, oser_cuse_fkey, oser_regi_date,"
                " oser_upda_date, oser_abertura, oser_atend_contato, oser_garantia, oser_valu"),
            "0000000125|001|D'Ávila Extintores|0000000001|2026-03-04 09:30:00|"
            "2026-03-04 09:30:00|2026-03-04 08:15:00| Rita |1|1234.5678");
  // NULL where the property is empty; the object's serial and lot follow the product.
  EXPECT_EQ(row(os.Oser_Pkey(),
                "COALESCE(oser_prod_fkey, 'N'), COALESCE(oser_prod_seri_numb, 'N'),"
                " COALESCE(oser_prod_lote, 'N'), COALESCE(oser_moty_fkey, 'N'),"
                " COALESCE(oser_tall_fkey, 'N'), COALESCE(oser_encerramento::text, 'N'),"
                " COALESCE(oser_previsao_atendimento::text, 'N'), '[' || oser_empl_fkey || ']'"),
            "N|N|N|N|N|N|N|[]");

  // An update keeps the registration time; a second insert takes the next number.
  pin.set(vb::DateTime::from_parts(2026, 3, 5, 11));
  // Serial and lot were left NULL while there was no product. The object still holds them, so
  // naming the product is enough for the update to store SN-1 and L1.
  os.Oser_Prod_Fkey("EXT");
  os.Oser_Encerramento("2026-03-05 10:00:00");
  os.Salvarrrr(os.Oser_Pkey());
  EXPECT_EQ(row(os.Oser_Pkey(),
                "oser_regi_date, oser_upda_date, oser_prod_fkey, oser_prod_seri_numb,"
                " oser_prod_lote, oser_encerramento"),
            "2026-03-04 09:30:00|2026-03-05 11:00:00|EXT|SN-1|L1|2026-03-05 10:00:00");
  // An unknown key updates nothing and inserts nothing: the final count of 3 is the old order and
  // the two inserts.
  Cls_Ordem_Servico().Salvarrrr("NO-SUCH-ORDER");
  Cls_Ordem_Servico second;
  second.Salvarrrr("");
  EXPECT_EQ(second.Oser_Docu_Numb(), "0000000126");
  EXPECT_EQ(count("OS"), 3);
}

}  // namespace
}  // namespace services::test
