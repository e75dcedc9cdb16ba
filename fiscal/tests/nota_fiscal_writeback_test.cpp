// What a recalculated document writes back: the item row's tax columns, the header (nature of
// operation, totals, memo, place codes, emission fields), the extension row and the other-tax
// rows.
#include "fiscal/saved_document/nota_fiscal_writeback.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/saved_document/nota_fiscal_ibscbs_rows.h"
#include "fiscal/saved_document/nota_fiscal_transparency.h"
#include "fiscal/tests/nota_fiscal_saved_fixture.h"

namespace fiscal::test {
namespace {

class NotaFiscalWritebackTest : public NotaFiscalSavedDocumentTest {
 protected:
  void SetUp() override {
    NotaFiscalSavedDocumentTest::SetUp();
    product("P1");
    Session().UserKey = "0000000042";
  }
  void run(const std::string& sql) { conn().execute(sql); }
  void site_setting(const std::string& key, const std::string& value) {
    conn().execute(
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu, sett_site) VALUES ($1, $2, '001')",
        {db::Value(key), db::Value(value)});
  }
  nf::SavedDocument saved(const std::string& key) { return *nf::read_saved_document(key); }
  // A document of one product item of 2 x 100.00, not calculated: its totals come from the item.
  std::unique_ptr<Cls_NotaFiscal> model() {
    auto doc = document({{"P1", "2", 100}});
    return doc;
  }
};

TEST_F(NotaFiscalWritebackTest, ItemColumnsThatAreDerivedFromTheComputedValues) {
  struct Case {
    const char* ipi;
    const char* iss;
    const char* csosn;
    const char* cst_pis;
    const char* cenq;
    const char* tax2_redu;
    const char* tax3_redu;
    const char* cson;
    const char* cstp;
    const char* spcei;
  };
  const Case cases[] = {
      {"5", "0", "", "  ", "", "0.0000", "100.0000", "NULL", "NULL", "999"},
      {"0", "2", "101", "01", "301", "100.0000", "0.0000", "101", "01", "301"},
      {"-1", "-1", "", "", "  ", "100.0000", "100.0000", "NULL", "NULL", "999"},
  };
  saved_document("D1");
  saved_item("D1", "A", "P1", "1", "10", "0001");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("IPI ") + c.ipi + ", ISS " + c.iss);
    Cls_NotaFiscal_Item item;
    item.Fiot_Pkey = "A";
    item.Prod_Pkey("P1");
    item.Quantidade(money("1"));
    item.Unitario(10);
    item.IPI_Aliquota(money(c.ipi));
    item.ISS_Aliquota(money(c.iss));
    item.CSOSN(c.csosn);
    item.CST_PIS(c.cst_pis);
    item.CST_COFINS("06");
    item.CENQ_IPI(c.cenq);
    item.CFOP("5102");
    item.CFOP_Desc("Venda d'água");
    conn().execute(nf::item_update_sql(item));
    EXPECT_EQ(item_column("A", "fiot_tax2_redu"), c.tax2_redu);
    EXPECT_EQ(item_column("A", "fiot_tax3_redu"), c.tax3_redu);
    EXPECT_EQ(item_column("A", "fiot_cson_fkey"), c.cson);
    EXPECT_EQ(item_column("A", "fiot_cstp_fkey"), c.cstp);
    EXPECT_EQ(item_column("A", "fiot_cstc_fkey"), "06");
    EXPECT_EQ(item_column("A", "fiot_csti_fkey"), "NULL");
    EXPECT_EQ(item_column("A", "fiot_spcei_id"), c.spcei);
    EXPECT_EQ(item_column("A", "fiot_clas_desc"), "Venda d'água");
    EXPECT_EQ(item_column("A", "fiot_tax2_rate"), money(c.ipi).to_fixed(4));
    // Columns outside the write-back keep their values.
    EXPECT_EQ(item_column("A", "fiot_unit_pric"), "10.0000");
  }
}

// The recalculation writes a document's items in one statement: each row must hold what the
// item's own statement writes, texts with quotes and backslashes, NULL codes, shares and zeroed
// transparency included, and its IBS/CBS row must replace the one it had.
TEST_F(NotaFiscalWritebackTest, ItemsWrittenTogetherHoldWhatEachItemsOwnStatementWrites) {
  struct Case {
    const char* ipi;
    const char* csosn;
    const char* cst_pis;
    const char* cfop_desc;
    const char* cst_reg;
    double pred;
  };
  const Case cases[] = {
      {"5", "", "  ", "Venda d'água", "", 60},
      {"0", "101", "01", "Barra \\ e \"aspas\"", "000", 0},
      {"12.3456", "", "", "", "010", 12.5},
  };
  const std::vector<nf::ItemShares> shares = {{money("1.23"), money("0"), money("4.56")},
                                              {money("0.01"), money("9.99"), money("0")},
                                              {money("0"), money("0"), money("100")}};
  // D1's items by their own statements, D2's all at once; the rows must match.
  saved_document("D1");
  saved_document("D2");
  Cls_NotaFiscal doc;
  for (std::size_t n = 0; n < std::size(cases); ++n) {
    const Case& c = cases[n];
    const std::string sequ = "000" + std::to_string(n + 1);
    const std::map<std::string, long> ids = {
        {"D1", saved_item("D1", "A" + sequ, "P1", "1", "10", sequ)},
        {"D2", saved_item("D2", "B" + sequ, "P1", "1", "10", sequ)}};
    run("INSERT INTO Fiscal_Document_Out_Item_IBSCBS (fiotic_fiot_id, fiotic_cst) VALUES (" +
        std::to_string(ids.at("D2")) + ", 'OLD')");
    for (const char* d : {"D1", "D2"}) {
      auto item = std::make_shared<Cls_NotaFiscal_Item>();
      item->Fiot_Pkey = (d[1] == '1' ? "A" : "B") + sequ;
      item->Fiot_ID = ids.at(d);
      item->Prod_Pkey("P1");
      item->Quantidade(money("1"));
      item->Unitario(10);
      item->IPI_Aliquota(money(c.ipi));
      item->CSOSN(c.csosn);
      item->CST_PIS(c.cst_pis);
      item->CFOP("5102");
      item->CFOP_Desc(c.cfop_desc);
      item->IBSCBS_CST("200");
      item->IBSCBS_gTribRegular_CSTReg(c.cst_reg);
      item->IBSCBS_gTribRegular_cClassTribReg("000001");
      item->IBSCBS_pRedIBS(c.pred);
      if (d[1] == '1') {
        run(nf::item_update_sql(*item, &shares[n], true));
        run(nf::ibscbs_insert_sql(*item));
      } else {
        doc.Add_Item(item);
      }
    }
  }
  nf::write_items(doc, true, &shares, true);
  const auto rows = [&](const char* d) {
    return column(
        "SELECT (to_jsonb(i) - 'fiot_pkey' - 'fiot_fiou_fkey' - 'fiot_id')::text || '|' ||"
        " (SELECT string_agg((to_jsonb(b) - 'fiotic_id' - 'fiotic_fiot_id')::text, ',')"
        " FROM Fiscal_Document_Out_Item_IBSCBS b WHERE b.fiotic_fiot_id = i.fiot_id)"
        " FROM Fiscal_Document_Out_Item i WHERE fiot_fiou_fkey = $1 ORDER BY fiot_sequ",
        {db::Value(d)});
  };
  const std::vector<std::string> one_by_one = rows("D1");
  ASSERT_EQ(one_by_one.size(), 3u);
  EXPECT_EQ(rows("D2"), one_by_one);
  EXPECT_NE(one_by_one[1].find("Barra \\\\ e \\\"aspas\\\""), std::string::npos);
  EXPECT_EQ(item_column("B0002", "fiot_desconto_rateado_valor"), "9.9900");
  EXPECT_EQ(item_column("B0001", "fiot_cson_fkey"), "NULL");
}

TEST_F(NotaFiscalWritebackTest, NatureOfOperationFromTheItemsCfops) {
  update("Moviment_Type", "moty_pkey", kMoty,
         {{"moty_cfop_code", "5102"},
          {"moty_cfop_oust", "6102"},
          {"moty_cfop_ouco", "6108"},
          {"moty_cfop_desc", "  Venda de mercadoria "}});
  struct Row {
    const char* cfop;
    const char* desc;
    const char* key = nullptr;  // the item's key when not I1, I2, ... in order
  };
  struct Case {
    const char* what;
    std::vector<Row> rows;
    const char* nature;
  };
  const Case cases[] = {
      {"movement type's CFOPs only", {{"5102", "x"}, {"6108", "y"}}, "Venda de mercadoria"},
      {"others appended once, ignoring case",
       {{"6102", ""}, {"5949", "Brinde"}, {"5910", "VENDA DE MERCADORIA"}, {"5911", "brinde"}},
       "Venda de mercadoria/Brinde"},
      {"others only, no leading slash",
       {{"5949", "Remessa"}, {"5910", "Amostra"}},
       "Amostra/Remessa"},
      {"a description spelled apart: as on the item of the lowest key",
       {{"5949", "BRINDE", "I9"}, {"5910", "Brinde", "I3"}, {"5911", "brinde", "I5"}},
       "Brinde"},
      {"no descriptions", {{"5949", ""}, {"5910", nullptr}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run("DELETE FROM Fiscal_Document_Out_Item");
    run("DELETE FROM Fiscal_Document_Out");
    saved_document("D1");
    int n = 0;
    for (const Row& r : c.rows) {
      ++n;
      const std::string key = r.key ? r.key : "I" + std::to_string(n);
      saved_item("D1", key, "P1", "1", "1", "000" + std::to_string(n),
                 {{"fiot_clas_fkey", r.cfop}, {"fiot_clas_desc", r.desc ? r.desc : "NULL"}});
    }
    EXPECT_EQ(nf::nature_of_operation("D1"), c.nature);
  }
}

TEST_F(NotaFiscalWritebackTest, HeaderKeepsAnEmptyNatureAndCutsALongOne) {
  update("Moviment_Type", "moty_pkey", kMoty,
         {{"moty_cfop_code", "5102"}, {"moty_cfop_oust", "6102"}, {"moty_cfop_ouco", "6108"}});
  saved_document("D1", {{"fiou_clas_desc", "Guardada"}});
  saved_item("D1", "A", "P1", "2", "100", "0001", {{"fiot_clas_fkey", "5949"}});
  auto m = model();
  nf::write_header(saved("D1"), *m, {});
  EXPECT_EQ(header_column("D1", "fiou_clas_desc"), "Guardada");
  EXPECT_EQ(header_column("D1", "fiou_prod_valu"), "200.0000");
  EXPECT_EQ(header_column("D1", "fiou_valu"), m->Total_Nota().to_fixed(4));

  update("Fiscal_Document_Out_Item", "fiot_pkey", "A", {{"fiot_clas_desc", std::string(300, 'x')}});
  nf::write_header(saved("D1"), *m, {});
  EXPECT_EQ(header_column("D1", "fiou_clas_desc"), std::string(255, 'x'));
}

TEST_F(NotaFiscalWritebackTest, HeaderMemoIsWrittenOnlyWhenAsked) {
  saved_document("D1", {{"fiou_memo", "memo 1 antes"}, {"fiou_memo2", "memo 2 antes"}});
  auto m = model();
  nf::write_header(saved("D1"), *m, {false, "novo 1", "novo 2"});
  EXPECT_EQ(header_column("D1", "fiou_memo"), "memo 1 antes");
  EXPECT_EQ(header_column("D1", "fiou_memo2"), "memo 2 antes");
  nf::write_header(saved("D1"), *m, {true, "novo 1", ""});
  EXPECT_EQ(header_column("D1", "fiou_memo"), "novo 1");
  EXPECT_EQ(header_column("D1", "fiou_memo2"), "");
}

TEST_F(NotaFiscalWritebackTest, HeaderPlaceCodesAndEmissionRule) {
  clear_seeded({"Cities"});
  // A name registered twice takes the first row in key order, whatever order it was stored in.
  run("INSERT INTO Cities (city_ibge_code, city_desc, city_uf) VALUES ('3550309', 'SÃO PAULO',"
      " 'SP'), ('3550308', 'SÃO PAULO', 'SP'), ('3304557', 'RIO DE JANEIRO', 'RJ'),"
      " ('9999999', 'SÃO PAULO', 'RJ')");
  run("INSERT INTO country (coun_pkey, coun_desc, coun_codigo_bacen) VALUES ('X2',"
      " 'CÔTE D''IVOIRE', '9999'), ('X1', 'CÔTE D''IVOIRE', '1937')");
  struct Case {
    const char* model;
    const char* stored_type;
    const char* setting;  // NFE_MODO_OPERACAO of the site; nullptr: no row
    const char* type;
    const char* environment;
  };
  const Case cases[] = {
      {"55", "6", nullptr, "6", "2"}, {"55", "3", "1", "1", "1"}, {"55", "NULL", "0", "1", "2"},
      {"65", "7", "2", "7", "2"},     {"1", "6", "1", "1", "1"},  {"", "2", "2", "1", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("model ") + c.model + ", stored type " + c.stored_type);
    run("DELETE FROM Fiscal_Document_Out");
    run("DELETE FROM Fiscal_Series");
    run("DELETE FROM VOQ_Setting WHERE sett_site = '001' AND sett_pkey = 'NFE_MODO_OPERACAO'");
    if (*c.model)
      conn().execute("INSERT INTO Fiscal_Series (seri_pkey, seri_modelo) VALUES ('S1', $1)",
                     {db::Value(c.model)});
    if (c.setting) site_setting("NFE_MODO_OPERACAO", c.setting);
    saved_document("D1", {{"fiou_seri", "S1"},
                          {"fiou_nfe_tipo_emissao", c.stored_type},
                          {"fiou_deli_city", "SÃO PAULO"},
                          {"fiou_deli_stat", "SP"},
                          {"fiou_bill_city", "SÃO PAULO"},
                          {"fiou_bill_stat", "MG"},
                          {"fiou_deli_coun", "CÔTE D'IVOIRE"}});
    auto m = model();
    nf::write_header(saved("D1"), *m, {});
    EXPECT_EQ(header_column("D1", "fiou_nfe_tipo_emissao"), c.type);
    EXPECT_EQ(header_column("D1", "fiou_nfe_ambiente"), c.environment);
    EXPECT_EQ(header_column("D1", "fiou_city_ibge_code"), "3550308");
    EXPECT_EQ(header_column("D1", "fiou_entrega_city_ibge_code"), "3550308");
    EXPECT_EQ(header_column("D1", "fiou_cobranca_city_ibge_code"), "");
    EXPECT_EQ(header_column("D1", "fiou_coun_bacen_code"), "1937");
  }
}

TEST_F(NotaFiscalWritebackTest, TransparencyClearingCreatesTheStampedExtensionRow) {
  saved_document("D1");
  saved_item("D1", "A", "P1", "1", "1", "0001",
             {{"fiot_aliquota_transparencia", "3"}, {"fiot_valor_transparencia", "0.03"}});
  Cls_NotaFiscal_Item item;
  item.Fiot_Pkey = "A";
  item.Prod_Pkey("P1");
  conn().execute(nf::item_update_sql(item));
  EXPECT_EQ(item_column("A", "fiot_aliquota_transparencia"), "3.0000");
  conn().execute(nf::item_update_sql(item, nullptr, true));
  nf::write_transparency_memo("D1", "");
  EXPECT_EQ(item_column("A", "fiot_aliquota_transparencia"), "0.0000");
  EXPECT_EQ(item_column("A", "fiot_valor_transparencia"), "0.0000");
  EXPECT_EQ(value("SELECT fiex_memo_lei_transp || '|' || fiex_upda_cuse_fkey || '|' ||"
                  " (fiex_upda_date IS NOT NULL)::text FROM Fiscal_Document_Out_Ex"
                  " WHERE fiex_fiou_fkey = 'D1'"),
            "|0000000042|true");
}

TEST_F(NotaFiscalWritebackTest, ExtensionFinalConsumerIndicatorAndSubstituteRegistration) {
  run("INSERT INTO Site_IE_ST (siest_site, siest_uf, siest_ie_st) VALUES ('001', 'RJ', '777')");
  struct Case {
    const char* model;
    bool final_consumer;
    int moty_ind;
    const char* deli;
    const char* ind;
    const char* ie_st;
  };
  const Case cases[] = {
      {"65", false, 0, "RJ", "1", "777"},
      {"55", true, 0, " RJ ", "1", "777"},
      {"55", false, 0, "MG", "0", ""},
      {"55", false, 2, "SP", "2", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " to " + c.deli);
    run("DELETE FROM Fiscal_Document_Out_Ex");
    run("DELETE FROM Fiscal_Document_Out");
    saved_document("D1", {{"fiou_deli_stat", c.deli}});
    run("INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey, fiex_nfe_indFinal) VALUES ('D1', 9)");
    auto m = model();
    nf::write_extension_totals(saved("D1"), *m, c.model, c.final_consumer, c.moty_ind);
    EXPECT_EQ(value("SELECT fiex_nfe_indFinal::text FROM Fiscal_Document_Out_Ex"), c.ind);
    EXPECT_EQ(value("SELECT fiex_ie_st FROM Fiscal_Document_Out_Ex"), c.ie_st);
  }
}

TEST_F(NotaFiscalWritebackTest, OtherTaxRowsAreReplaced) {
  saved_document("D1");
  saved_document("D2");
  run("INSERT INTO Fiscal_Document_Out_Tax (fitx_fiou_fkey, fitx_taxd_fkey) VALUES ('D1', 'OLD'),"
      " ('D1', 'OLD2'), ('D2', 'KEEP')");
  auto none = model();
  nf::write_other_taxes("D1", *none);
  EXPECT_EQ(value("SELECT COUNT(*)::text FROM Fiscal_Document_Out_Tax WHERE fitx_fiou_fkey = 'D1'"),
            "0");

  auto m = model();
  Cls_NotaFiscal_Taxes irrf;
  irrf.Tax_Pkey = "IR'RF";
  irrf.Tax_Base_Calculo = money("1000");
  irrf.Tax_Fonte_Perc = 1.5;
  irrf.Tax_Fonte_Valor = money("15");
  irrf.Tax_Mensal_Perc = 0.25;
  irrf.Tax_Trimestral_Valor = money("7.5");
  m->Add_Other_Taxes(irrf);
  nf::write_other_taxes("D1", *m);
  nf::write_other_taxes("D1", *m);
  EXPECT_EQ(
      column("SELECT fitx_taxd_fkey || '|' || fitx_base_calculo || '|' || fitx_fonte_perc"
             " || '|' || fitx_fonte_valor || '|' || fitx_mensal_perc || '|' ||"
             " fitx_trimestral_valor FROM Fiscal_Document_Out_Tax WHERE fitx_fiou_fkey = 'D1'"),
      (std::vector<std::string>{"IR'RF|1000.0000|1.5000|15.0000|0.2500|7.5000"}));
  EXPECT_EQ(value("SELECT COUNT(*)::text FROM Fiscal_Document_Out_Tax WHERE fitx_fiou_fkey = 'D2'"),
            "1");
}

}  // namespace
}  // namespace fiscal::test
