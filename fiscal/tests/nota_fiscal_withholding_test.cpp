// The closing steps of the calculation that need the whole document: the other taxes the
// movement type withholds, the memo entries of the withholdings and fiscal histories, the
// withheld ISS observation, the ICMS relief and the free-zone switches.
#include "fiscal/invoice_model/nota_fiscal_withholding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fiscal/invoice_model/nota_fiscal_relief.h"
#include "fiscal/tests/nota_fiscal_fixture.h"
#include "platform/testing/support.h"
#include "platform/vb/error.h"

namespace fiscal::nf {
namespace {

vb::Currency m(const char* text) { return *vb::Currency::parse(text); }

struct OtherTaxCase {
  const char* name;
  bool servico, produto;
  double fonte, mes, trimestre;
  std::optional<const char*> acumulado, minimo;
  const char* base;
  const char* fonte_valor;
  const char* mensal_valor;
  const char* trimestral_valor;
};

// The document's totals in every case: services 600.00, products 400.00.
TEST(NotaFiscalOtherTax, WithheldValueAndRemaindersOfTheDocumentTotals) {
  const OtherTaxCase cases[] = {
      {"on neither total", false, false, 1.5, 0, 0, "0", std::nullopt, "0", "0", "0", "0"},
      {"services only", true, false, 1.5, 0, 0, "0", std::nullopt, "600", "9", "0", "0"},
      {"both totals", true, true, 1.5, 0, 0, "0", std::nullopt, "1000", "15", "0", "0"},
      {"base equal to the threshold", true, true, 1, 0, 0, "1000", std::nullopt, "1000", "10", "0",
       "0"},
      {"base a cent below", true, true, 1, 0, 0, "1000.01", std::nullopt, "1000", "0", "0", "0"},
      {"no threshold is never reached", true, true, 1, 0, 0, std::nullopt, std::nullopt, "1000",
       "0", "0", "0"},
      {"value equal to the minimum", true, true, 1, 0, 0, "0", "10", "1000", "0", "0", "0"},
      {"value above the minimum", true, true, 1, 0, 0, "0", "9.99", "1000", "10", "0", "0"},
      {"monthly wins over quarterly", true, true, 1, 4, 6, "0", std::nullopt, "1000", "10", "30",
       "0"},
      {"monthly without withholding", true, true, 0, 10, 0, "0", std::nullopt, "1000", "0", "100",
       "0"},
      {"quarterly, threshold not reached", true, true, 1.5, 0, 4.8, "5000", std::nullopt, "1000",
       "0", "0", "48"},
      {"withheld above the remainder", true, true, 5, 0, 3, "0", std::nullopt, "1000", "50", "0",
       "-20"},
      // 600 x 0.0005 % = 0.003: below half a cent, nothing; 1000 x 0.0005 % = 0.005: a cent.
      {"below half a cent", true, false, 0.0005, 0, 0, "0", std::nullopt, "600", "0", "0", "0"},
      {"half a cent goes up", true, true, 0.0005, 0, 0, "0", std::nullopt, "1000", "0.01", "0",
       "0"},
  };
  for (const auto& c : cases) {
    TaxRegisterRow row;
    row.pkey = "T1";
    row.name = "Imposto";
    row.incide_servico = c.servico;
    row.incide_produto = c.produto;
    row.fonte_perc = c.fonte;
    row.mes_perc = c.mes;
    row.trimestre_perc = c.trimestre;
    if (c.acumulado) row.valor_acumulado = m(*c.acumulado);
    if (c.minimo) row.valor_minimo = m(*c.minimo);
    const Cls_NotaFiscal_Taxes tax = other_tax(row, m("600"), m("400"));
    EXPECT_EQ(tax.Tax_Base_Calculo.to_string(), m(c.base).to_string()) << c.name;
    EXPECT_EQ(tax.Tax_Fonte_Valor.to_string(), m(c.fonte_valor).to_string()) << c.name;
    EXPECT_EQ(tax.Tax_Mensal_Valor.to_string(), m(c.mensal_valor).to_string()) << c.name;
    EXPECT_EQ(tax.Tax_Trimestral_Valor.to_string(), m(c.trimestral_valor).to_string()) << c.name;
  }
}

}  // namespace
}  // namespace fiscal::nf

namespace fiscal::test {
namespace {

using voq::test::error_of;

// A memo entry as the tests compare it: history key, rate, value and direct observation 1.
struct Entry {
  std::string key;
  std::string rate;
  std::string value;
  std::string obs1;
  bool operator==(const Entry&) const = default;
};

void PrintTo(const Entry& e, std::ostream* os) {
  *os << "{" << e.key << ", " << e.rate << ", " << e.value << ", \"" << e.obs1 << "\"}";
}

class NotaFiscalClosing : public NotaFiscalTest {
 protected:
  void SetUp() override {
    NotaFiscalTest::SetUp();
    product("P");
    product("S", true);
  }

  void tax(const std::string& key, const Columns& columns) {
    conn().execute(
        "INSERT INTO Tax (taxd_pkey, taxd_name) VALUES ($1::text, ' Imposto ' || $1::text)",
        {db::Value(key)});
    update("Tax", "taxd_pkey", key, columns);
  }

  // A service of 600.00 and a product of 400.00.
  std::unique_ptr<Cls_NotaFiscal> mixed() { return document({{"S", "1", 600}, {"P", "1", 400}}); }

  static std::vector<Entry> memo(const Cls_NotaFiscal& doc) {
    std::vector<Entry> out;
    for (long i = 1; i <= doc.Memo_Count(); ++i) {
      const auto& e = doc.Memo(i);
      out.push_back({e->Hifs_Pkey, vb::Currency::from_double(e->Aliquota).to_string(),
                     e->Valor.to_string(), e->Observacao_Direta_To_1()});
    }
    return out;
  }
};

TEST_F(NotaFiscalClosing, OtherTaxesOfTheMovementTypeBecomeRecordsAndMemoEntries) {
  const int irrf = history("IRRF retido @FONTE_$");
  tax("IR", {{"taxd_incide_servico", "1"},
             {"taxd_fonte_perc", "1.5"},
             {"taxd_fonte_valor_acumulado", "0"},
             {"taxd_hifs_id", std::to_string(irrf)}});
  tax("INSS", {{"taxd_incide_produto", "1"}, {"taxd_fonte_perc", "11"}});  // no threshold
  movement_type(kMoty, {{"moty_fonte_1_taxd_fkey", "INSS"},
                        {"moty_fonte_2_taxd_fkey", "IR"},
                        {"moty_fonte_3_taxd_fkey", "IR"},  // named twice: one record
                        {"moty_fonte_4_taxd_fkey", "NONE"}});
  auto doc = mixed();
  calculate(*doc);
  ASSERT_EQ(doc->Other_Taxes_Count(), 2);
  const Cls_NotaFiscal_Taxes& inss = doc->Other_Taxes(1);
  EXPECT_EQ(inss.Tax_Pkey, "INSS");
  EXPECT_EQ(inss.Tax_Base_Calculo, money("400"));
  EXPECT_EQ(inss.Tax_Fonte_Valor, money("0"));
  const Cls_NotaFiscal_Taxes& ir = doc->Other_Taxes(2);
  EXPECT_EQ(ir.Tax_Name, "Imposto IR");
  EXPECT_EQ(ir.Tax_Fonte_Valor, money("9"));
  EXPECT_EQ(memo(*doc), (std::vector<Entry>{{std::to_string(irrf), "1.5", "9", ""}}));

  movement_type(kMoty, {{"moty_fonte_1_taxd_fkey", "NULL"},
                        {"moty_fonte_2_taxd_fkey", ""},
                        {"moty_fonte_3_taxd_fkey", "NULL"},
                        {"moty_fonte_4_taxd_fkey", "NULL"}});
  auto none = mixed();
  calculate(*none);
  EXPECT_EQ(none->Other_Taxes_Count(), 0);
}

TEST_F(NotaFiscalClosing, AnUnreadableTaxRowEndsTheCalculation) {
  int n = 0;
  for (const char* column :
       {"taxd_name", "taxd_fonte_perc", "taxd_mes_perc", "taxd_trimestre_perc"}) {
    const std::string key = "T" + std::to_string(++n);
    tax(key, {{"taxd_incide_servico", "1"}, {column, "NULL"}});
    movement_type(kMoty, {{"moty_fonte_1_taxd_fkey", key}});
    auto doc = mixed();
    EXPECT_EQ(error_of([&] { calculate(*doc); }), vb::kInvalidUseOfNull) << column;
    EXPECT_EQ(doc->Other_Taxes_Count(), 0) << column;
  }
}

// The position of the withheld ISS observation is read only when the observation is added: a
// NULL one ends the calculation then, and is no error otherwise.
TEST_F(NotaFiscalClosing, ANullIssPositionEndsTheCalculationOnlyWhenTheObservationIsAdded) {
  customer("01CLI003", {{"cust_retem_issqn", "1"}});
  struct Case {
    const char* text;
    long error;
  } cases[] = {{"ISS retido", vb::kInvalidUseOfNull}, {"", 0}};
  for (const auto& c : cases) {
    movement_type(kMoty, {{"moty_calc_iss", "1"},
                          {"moty_issqn_retido_fonte_memo", c.text},
                          {"moty_issqn_retido_fonte_memo_pos", "NULL"}});
    auto doc = mixed();
    items[0]->ISS_Aliquota(money("5"));
    EXPECT_EQ(error_of([&] { calculate(*doc, "001", "01CLI003"); }), c.error) << c.text;
    EXPECT_EQ(doc->Memo_Count(), 0) << c.text;
  }
}

// PIS limit 1000, COFINS limit 2000, CSLL without history: the month total decides each.
TEST_F(NotaFiscalClosing, ServiceWithholdingsReachingTheirLimitsGetTheirMemoEntries) {
  const int pis = history("PIS retido @FONTE_% @FONTE_$");
  const int cofins = history("COFINS retido");
  movement_type(kMoty, {{"moty_fonte_pis_servico", "1"},
                        {"moty_fonte_pis_aliq", "0.65"},
                        {"moty_fonte_pis_limite", "1000"},
                        {"moty_fonte_pis_hifs_id", std::to_string(pis)},
                        {"moty_fonte_cofins_servico", "1"},
                        {"moty_fonte_cofins_aliq", "3"},
                        {"moty_fonte_cofins_limite", "2000"},
                        {"moty_fonte_cofins_hifs_id", std::to_string(cofins)},
                        {"moty_fonte_csll_servico", "1"},
                        {"moty_fonte_csll_aliq", "1"},
                        {"moty_fonte_csll_limite", "0"}});
  customer("01CLI001");
  struct Case {
    const char* month;
    std::vector<Entry> memo;
  } cases[] = {
      {"999.99", {}},
      {"1000", {{std::to_string(pis), "0.65", "3.9", ""}}},
      {"2000", {{std::to_string(pis), "0.65", "3.9", ""}, {std::to_string(cofins), "3", "18", ""}}},
  };
  for (const auto& c : cases) {
    auto doc = mixed();
    calculate(*doc, "001", "01CLI001", false, money(c.month));
    EXPECT_EQ(doc->CSLL_Valor_Retido_Fonte(), money("6")) << c.month;  // withheld, no history
    EXPECT_EQ(memo(*doc), c.memo) << c.month;
  }
}

TEST_F(NotaFiscalClosing, WithheldIssObservationGoesToTheWholePositionWithItsValue) {
  customer("01CLI002", {{"cust_retem_issqn", "1"}});
  struct Case {
    const char* position;
    const char* customer;
    std::vector<Entry> memo;
  } cases[] = {
      {"1", "01CLI002", {{"", "0", "0", "ISS retido: R$ 30,00"}}},
      {"3", "01CLI002", {}},
      {"1", "", {}},  // nothing withheld
  };
  for (const auto& c : cases) {
    movement_type(kMoty, {{"moty_calc_iss", "1"},
                          {"moty_issqn_retido_fonte_memo", "  ISS retido: @ISSQN_VALOR "},
                          {"moty_issqn_retido_fonte_memo_pos", c.position}});
    auto doc = mixed();
    items[0]->ISS_Aliquota(money("5"));
    calculate(*doc, "001", c.customer);
    EXPECT_EQ(memo(*doc), c.memo) << c.position << " " << c.customer;
  }
}

TEST_F(NotaFiscalClosing, HistoriesGiveOneEntryEachInTheOrderOfTheirFirstAddition) {
  const int irrf = history("IRRF");
  const int moty = history("Do tipo");
  const int ex = history("Da exceção");
  const int same_text = history(" do TIPO ");  // the same text as the type's: no entry
  const int site_history = history("Da filial");
  tax("IR", {{"taxd_incide_servico", "1"},
             {"taxd_fonte_perc", "1"},
             {"taxd_fonte_valor_acumulado", "0"},
             {"taxd_hifs_id", std::to_string(irrf)}});
  movement_type(kMoty, {{"moty_fonte_1_taxd_fkey", "IR"}, {"moty_hifs_id", std::to_string(moty)}});
  exception(ex, "SP");
  conn().execute(
      "INSERT INTO Product_Historicos_Fiscais (prhi_prod_fkey, prhi_hifs_id, prhi_uso) VALUES"
      " ('P', $1::integer, 'S'), ('P', $2::integer, 'S'), ('P', $3::integer, 'S')",
      {db::Value(moty), db::Value(same_text), db::Value(ex)});
  site("001", "SP", "", {{"site_hifs_id", std::to_string(site_history)}});
  auto doc = mixed();
  calculate(*doc);
  std::vector<std::string> keys;
  for (const auto& e : memo(*doc)) keys.push_back(e.key);
  EXPECT_EQ(keys, (std::vector<std::string>{std::to_string(irrf), std::to_string(moty),
                                            std::to_string(ex), std::to_string(site_history)}));
}

TEST_F(NotaFiscalClosing, IcmsReliefKeepsTheDocumentsIcmsAndTakesItOffTheItems) {
  movement_type(kMoty, {{"moty_calc_icms", "1"}, {"moty_desconto_icms", "1"}});
  auto doc = document({{"P", "1", 100}, {"P", "1", 40}, {"P", "1", 50}});
  const char* cst_b[] = {"00", "00", "51"};
  for (int i = 0; i < 3; ++i) {
    items[i]->Situacao_Tributaria_B(cst_b[i]);
    items[i]->ICMS_Aliquota(money("18"));
    items[i]->ICMS_BaseCalculo_Aliquota(money("100"));
  }
  doc->CalculateBuffer(false, false, "", {}, false, "001");
  EXPECT_EQ(doc->Desconto_ICMS(), money("25.2"));
  for (const auto& item : items) EXPECT_EQ(item->ICMS_Valor(), money("0"));
  EXPECT_EQ(doc->ICMS_Valor(), money("0"));
}

TEST_F(NotaFiscalClosing, FreeZoneSwitchesAreEachTheMovementTypesOwn) {
  movement_type(kMoty, {{"moty_desconto_zfm_pis", "1"}});
  rate("SP", "AM", "7");
  auto doc = document({{"P", "1", 100}}, "AM");
  calculate(*doc);
  EXPECT_TRUE(doc->Desconto_ZFM_PIS_Ativo());
  // (100.00 - 7 % of it) x the product's PIS rate of 1.65 %, from the item's own switch.
  EXPECT_EQ(doc->Total_Desconto_ZFM_PIS().to_fixed(2), "1.53");
  EXPECT_FALSE(doc->Desconto_ZFM_ICMS_Ativo());
  EXPECT_FALSE(doc->Desconto_ZFM_COFINS_Ativo());
  EXPECT_EQ(doc->Total_Desconto_ZFM_ICMS(), money("0"));
  EXPECT_EQ(doc->Total_Desconto_ZFM_COFINS(), money("0"));
  EXPECT_EQ(doc->Desconto_ICMS(), money("0"));
}

// A unit price of 100.00 for the product on a scratch copy of the document: 100 / (100 - ICMS),
// cut to two decimals.
TEST_F(NotaFiscalClosing, NetPriceFactorComesFromTheIcmsOfAPriceOfOneHundred) {
  movement_type(kMoty, {{"moty_calc_icms", "1"}, {"moty_frete_icms", "1"}});
  struct Case {
    const char* name;
    const char* rate;
    const char* frete;
    double icms;
    double factor;
    long error;
  } cases[] = {
      {"18 percent", "18", "0", 18, 1.21, 0},                       // 1.2195...
      {"with the freight in the base", "18", "10", 19.8, 1.24, 0},  // 100 / 80.2
      {"no ICMS", "0", "0", 0, 1, 0},
      {"ICMS equal to the price", "100", "0", 100, 0, vb::kDivisionByZero},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string prod = "F" + std::to_string(++n);
    product(prod, false, "", "0", c.rate);
    update("Product", "prod_pkey", prod, {{"prod_trib_situ", "00"}});
    Cls_NotaFiscal doc;
    doc.Moty_Pkey(kMoty);
    doc.Estado_Destino("SP");
    doc.Pais_Destino("Brasil");
    doc.Frete_Valor(money(c.frete));
    doc.Despesas_Acessorias_Valor(money("50"));  // not carried to the scratch document
    auto item = std::make_shared<Cls_NotaFiscal_Item>(doc.Item_Document());
    double icms = -1, factor = -1;
    EXPECT_EQ(error_of([&] { factor = doc.Get_Fator_Liquido(item, icms, "001", prod, 0); }),
              c.error)
        << c.name;
    EXPECT_DOUBLE_EQ(icms, c.icms) << c.name;
    if (c.error == 0) {
      EXPECT_DOUBLE_EQ(factor, c.factor) << c.name;
    }
    EXPECT_EQ(item->Quantidade(), money("1")) << c.name;
    EXPECT_EQ(item->Prod_Pkey(), prod) << c.name;
    EXPECT_EQ(doc.Count(), 0) << c.name;  // this document is left as it was
  }
}

}  // namespace
}  // namespace fiscal::test
