// The fiscal code tables that a new database carries: the official lists, each code under the
// key the screens read, and every tax classification under a tax situation of its list.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/database.h"

namespace {

class FiscalCodeTablesTest : public voq::test::DatabaseTest {
 protected:
  std::string scalar(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? "<none>" : rs.Fields(0).Value().text_or_empty();
  }
};

TEST_F(FiscalCodeTablesTest, EveryListHoldsItsOfficialCodes) {
  struct Case {
    const char* sql;  // one text per list
    const char* expected;
  } cases[] = {
      {"SELECT string_agg(stra_pkey, ',' ORDER BY stra_pkey) FROM Situacao_Tributaria_A",
       "0,1,2,3,4,5,6,7,8"},
      {"SELECT string_agg(sitr_pkey, ',' ORDER BY sitr_pkey) FROM Situacao_Tributaria"
       " WHERE sitr_pkey = sitr_code",
       "00,02,10,15,20,30,40,41,50,51,53,60,61,70,90"},
      {"SELECT string_agg(cson_pkey, ',' ORDER BY cson_pkey) FROM Simples_Nacional_CSON",
       "101,102,103,201,202,203,300,400,500,900"},
      {"SELECT string_agg(csti_pkey, ',' ORDER BY csti_pkey) FROM Situacao_Tributaria_IPI",
       "00,01,02,03,04,05,49,50,51,52,53,54,55,99"},
      {"SELECT count(*) || ' ' || min(cstp_pkey) || ' ' || max(cstp_pkey)"
       " FROM Situacao_Tributaria_PIS",
       "33 01 99"},
      // PIS and COFINS carry the same codes with the same descriptions.
      {"SELECT count(*) FROM Situacao_Tributaria_PIS p"
       " FULL JOIN Situacao_Tributaria_COFINS c ON c.cstc_pkey = p.cstp_pkey"
       " WHERE c.cstc_descricao IS DISTINCT FROM p.cstp_descricao",
       "0"},
      {"SELECT count(*) FROM SPED_Codigo_Enquadramento_IPI"
       " WHERE length(spcei_id) <> 3 OR spcei_grupo_cst IS NULL OR spcei_descricao IS NULL",
       "0"},
      {"SELECT spcei_grupo_cst FROM SPED_Codigo_Enquadramento_IPI WHERE spcei_id = '999'",
       "Outros"},
      {"SELECT cson_desc FROM Simples_Nacional_CSON WHERE cson_pkey = '400'",
       "Não tributada pelo Simples Nacional"},
      {"SELECT cstic_descricao FROM SPED_NFe_CST_IBS_CBS WHERE cstic_id = '000'",
       "Tributação integral"},
      // Each current classification starts with its tax situation, which is in the list.
      {"SELECT count(*) FROM SPED_NFe_cClassTrib_IBS_CBS t"
       " LEFT JOIN SPED_NFe_CST_IBS_CBS s ON s.cstic_id = t.cltrib_cstic_id"
       " WHERE s.cstic_id IS NULL OR left(t.cltrib_cClassTrib, 3) <> t.cltrib_cstic_id"
       "    OR length(t.cltrib_cClassTrib) <> 6",
       "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(scalar(c.sql), c.expected) << c.sql;
}

}  // namespace
