// The products' facts a caller reads once and hands to a document (the order entry reads its
// lines' products for the totals, the items' look-ups and the taxes) against the reads the
// document makes on its own: the same facts for found, missing, case-variant and NULL-column
// products, and the same taxes with fewer statements.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "fiscal/invoice_model/nota_fiscal_product_history.h"
#include "fiscal/tests/nota_fiscal_fixture.h"
#include "platform/testing/support.h"
#include "platform/vb/format.h"

namespace fiscal::test {
namespace {

// Everything the look-ups give for a key, as one text; a refused key gives its message.
std::string facts_of(ItemTaxDocument& d, const std::string& key) {
  std::string out;
  try {
    const auto& p = d.product(key);
    out = p ? p->fisc_clas + "|" + std::to_string(p->service) + "|" + std::to_string(p->defa_tax1) +
                  "|" + std::to_string(p->aliquota_pis) + "|" + std::to_string(p->aliquota_cofins)
            : "no product";
  } catch (const std::exception& e) {
    out = std::string("refused: ") + e.what();
  }
  const DocumentProductRow* r = d.product_row(key);
  out += r ? " / " + r->fisc_clas + "|" + std::to_string(r->fabricado) + "|" + r->diferenciador +
                 "|" + r->perc_iva.text_or_empty() + "|" + std::to_string(r->perc_iva.is_null()) +
                 "|" + r->ibscbs_cst + "|" + r->ibscbs_class
           : " / no row";
  return out;
}

// What the calculation gives an item, as one text.
std::string taxes_of(Cls_NotaFiscal_Item& i) {
  return i.CFOP() + "|" + i.NCM() + "|" + std::to_string(i.Fabricado()) + "|" +
         i.Diferenciador_Fiscal() + "|" + i.Situacao_Tributaria_B() + "|" + i.CST_PIS() + "|" +
         i.CST_COFINS() + "|" + i.CST_IPI() + "|" + i.IBSCBS_CST() + "|" + i.IBSCBS_cClassTrib() +
         "|" + vb::Format(i.ICMS_Valor(), "Standard") + "|" +
         vb::Format(i.IVA_Aliquota(), "Standard") + "|" + vb::Format(i.PIS_Valor(), "Standard") +
         "|" + vb::Format(i.COFINS_Valor(), "Standard");
}

class SharedProductFacts : public NotaFiscalTest {
 protected:
  void SetUp() override {
    NotaFiscalTest::SetUp();
    product_with("PA", " 8471.30.12 ",
                 {{"prod_fabricado", "1"},
                  {"prod_diferenciador_fiscal", " LUX "},
                  {"prod_perc_iva", "12.5"},
                  {"prod_IBSCBS_cstic_id", "000"},
                  {"prod_IBSCBS_cClassTrib", "000001"},
                  {"prod_trib_situ_a", "1"}});
    // Every column the look-ups read left NULL but the service flag.
    product("PB");
    update("Product", "prod_pkey", "PB",
           {{"prod_fisc_clas", "NULL"},
            {"prod_defa_tax1", "NULL"},
            {"prod_aliquota_pis", "NULL"},
            {"prod_aliquota_cofins", "NULL"},
            {"prod_fabricado", "NULL"},
            {"prod_diferenciador_fiscal", "NULL"},
            {"prod_perc_iva", "NULL"}});
    product("PS", true, "0000");
    // A product that does not say whether it is a service is refused when used.
    product("PN");
    update("Product", "prod_pkey", "PN", {{"prod_service", "NULL"}});
  }

  // The keys of the lines: found, a case variant, NULL columns, a service, a refused product,
  // a missing one and an empty key.
  const std::vector<std::string> keys{"PA", "pa", "PB", "PS", "PN", "MISSING", ""};
};

TEST_F(SharedProductFacts, TheItemsLookUpsGiveWhatTheirOwnReadGives) {
  ItemTaxDocument own;
  own.load_products(keys);
  Cls_NotaFiscal doc;
  doc.Moty_Pkey(kMoty);
  doc.Product_Facts(std::make_shared<nf::ProductFiscalCache>(conn(), kMoty), keys);
  // Facts not read yet are left to the items' own read.
  for (const std::string& key : {"PA", "MISSING"})
    EXPECT_EQ(facts_of(*doc.Item_Document(), key), facts_of(own, key)) << key;

  Cls_NotaFiscal shared;
  shared.Moty_Pkey(kMoty);
  auto facts = std::make_shared<nf::ProductFiscalCache>(conn(), kMoty);
  facts->load(keys);
  shared.Product_Facts(facts, keys);
  ItemTaxDocument& given = *shared.Item_Document();
  for (const std::string& key : keys) {
    if (key == "PN") continue;  // refused: read again by both when used, below
    EXPECT_EQ(facts_of(given, key), facts_of(own, key)) << "'" << key << "'";
  }
  EXPECT_EQ(given.queries(), 0) << "the given facts are read again";
  EXPECT_EQ(facts_of(given, "PN"), facts_of(own, "PN"));
  EXPECT_NE(facts_of(own, "PN").find("refused"), std::string::npos);
  EXPECT_EQ(facts_of(own, "PA"),
            "8471.30.12|0|0.000000|1.650000|0.000000 / 8471.30.12|1|LUX|12,5|0|000|000001")
      << "the fixture's product lost a column";
}

TEST_F(SharedProductFacts, TheCalculationGivesTheSameTaxesWithFewerReads) {
  movement_type(kMoty, {{"moty_calc_icms", "1"},
                        {"moty_calc_subst_trib", "1"},
                        {"moty_calc_pis", "1"},
                        {"moty_calc_cofins", "1"},
                        {"moty_cfop_code", "5102"}});
  // A history for this movement type only: facts read for another one must not give it.
  conn().execute(
      "INSERT INTO Product_Historicos_Fiscais (prhi_prod_fkey, prhi_hifs_id, prhi_uso,"
      " prhi_moty_fkey) VALUES ('PA', $1::integer, 'D', $2)",
      {db::Value(history("Com ST", {{"hifs_cfop_alternativo", "5405"}})), db::Value(kMoty)});
  const std::vector<Line> lines{{"PA"}, {"pa"}, {"PB"}, {"PS"}, {"MISSING"}};
  const std::vector<std::string> line_keys{"PA", "pa", "PB", "PS", "MISSING"};
  const auto run = [&](std::shared_ptr<nf::ProductFiscalCache> facts, long& statements) {
    auto doc = document(lines, "SP");
    for (const auto& item : items) {
      item->ICMS_Aliquota(money("12"));
      item->ICMS_BaseCalculo_Aliquota(money("100"));
    }
    doc->Product_Facts(std::move(facts), line_keys);
    calculate(*doc);
    statements = doc->Calculation_Queries() + doc->Item_Document()->queries();
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(taxes_of(*item));
    return out;
  };
  long alone = 0, shared = 0, other = 0;
  const std::vector<std::string> expected = run(nullptr, alone);
  EXPECT_EQ(expected[0].substr(0, 4), "5405") << "the movement type's history was not read";
  auto facts = std::make_shared<nf::ProductFiscalCache>(conn(), kMoty);
  facts->load(line_keys);
  EXPECT_EQ(run(facts, shared), expected);
  EXPECT_EQ(shared, alone - 2) << "the items' and the stages' product reads were not saved";
  // Facts of another movement type: the stages read their own, the items still take theirs.
  auto other_facts = std::make_shared<nf::ProductFiscalCache>(conn(), "01OUTR");
  other_facts->load(line_keys);
  EXPECT_EQ(run(other_facts, other), expected);
  EXPECT_EQ(other, alone - 1);
}

// A caller that joins the products to its own rows hands their columns over; the facts then
// read only the histories, and give what reading everything gives.
TEST_F(SharedProductFacts, ColumnsFromTheCallersOwnRowsGiveTheFactsOfTheFullRead) {
  const int any = history("Qualquer", {{"hifs_cfop_alternativo", "5405"}});
  const int mine = history("Deste tipo", {{"hifs_cfop_alternativo", "5403"}});
  const int other = history("De outro tipo", {{"hifs_cfop_alternativo", "5401"}});
  for (const auto& [hifs, uso, moty] :
       {std::tuple{any, "D", ""}, {mine, "F", kMoty}, {other, "D", "01OUTR"}, {any, "S", ""}})
    conn().execute(
        "INSERT INTO Product_Historicos_Fiscais (prhi_prod_fkey, prhi_hifs_id, prhi_uso,"
        " prhi_moty_fkey) VALUES ('PA', $1::integer, $2, NULLIF($3, ''))",
        {db::Value(hifs), db::Value(uso), db::Value(moty)});
  const auto text_of = [](const nf::ProductFiscal* p) {
    if (!p) return std::string("not read");
    std::string out = std::to_string(p->found);
    for (const auto& [name, value] : p->columns)
      out += "|" + name + "=" + (value.is_null() ? "NULL" : value.text_or_empty());
    for (const auto& h : p->histories) {
      out += "\n" + std::to_string(h.hifs_id) + " " + h.uso + " " + h.moty_fkey;
      for (const auto& [name, value] : h.columns) out += "|" + name + "=" + value.text_or_empty();
    }
    return out;
  };
  nf::ProductFiscalCache full(conn(), kMoty);
  full.load(keys);
  nf::ProductFiscalCache given(conn(), kMoty);
  db::Recordset rs = conn().open("SELECT p.prod_pkey, " + nf::ProductFiscalCache::select_list("p") +
                                 " FROM Product p ORDER BY p.prod_pkey");
  const std::vector<int> positions = nf::ProductFiscalCache::column_positions(rs);
  ASSERT_FALSE(positions.empty());
  for (; !rs.EOF_(); rs.MoveNext())
    given.put_columns(rs.Fields(0).Value().to_text(), rs, positions);
  given.load(keys);
  for (const std::string& key : keys)
    EXPECT_EQ(text_of(given.find(key)), text_of(full.find(key))) << "'" << key << "'";
  EXPECT_EQ(given.find("PA")->histories.size(), 3u);
  // The given keys' histories in one statement, the others' facts in another.
  EXPECT_EQ(given.queries(), 2);
  // A result without every product column gives no positions, and nothing is taken from it.
  db::Recordset partial = conn().open("SELECT prod_pkey, prod_service FROM Product");
  EXPECT_TRUE(nf::ProductFiscalCache::column_positions(partial).empty());
}

}  // namespace
}  // namespace fiscal::test
