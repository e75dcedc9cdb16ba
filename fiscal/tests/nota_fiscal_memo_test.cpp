// Memo entries: the add operations that keep them free of duplicates and the placeholders their
// texts are filled with.
#include <gtest/gtest.h>

#include "fiscal/tests/nota_fiscal_fixture.h"

namespace fiscal::test {
namespace {

// A substitution formula whose base and value per item are set by the test.
class StValues : public ItemFormulaRunner {
 public:
  StValues(std::string base, std::string value) : base_(money(base)), value_(money(value)) {}
  std::string version(const std::string&) override { return "2"; }
  StPadraoResult st_padrao(const std::string&, vb::Currency, double, double) override { return {}; }
  IcmsFormulaResult icms(const IcmsFormulaInput&, bool) override {
    IcmsFormulaResult r;
    r.vBCST = base_;
    r.vICMSST = value_;
    return r;
  }
  IpiFormulaResult ipi(const TaxFormulaInput&) override { return {}; }
  PisCofinsFormulaResult pis(const TaxFormulaInput&, bool) override { return {}; }
  PisCofinsFormulaResult cofins(const TaxFormulaInput&, bool) override { return {}; }

 private:
  vb::Currency base_, value_;
};

class NotaFiscalMemo : public NotaFiscalTest {
 protected:
  // The text of the document's entry at `i` and the observation it goes to.
  static std::pair<std::string, int> text_of(const Cls_NotaFiscal& doc, long i,
                                             const Cls_NotaFiscal* nf = nullptr) {
    int position = 0;
    std::string text = doc.Memo(i)->GetMemo(position, nf ? nf : &doc, "001");
    return {text, position};
  }
  std::string key(int id) { return std::to_string(id); }
};

TEST_F(NotaFiscalMemo, WithholdingsUnderOneHistoryShowTheirSums) {
  const int id = history("@FONTE_% @FONTE_$", {{"hifs_add_memo_to", "2"}});
  Cls_NotaFiscal doc;
  doc.Adicionar_Memo_Valor(key(id), 1.5, money("15"));
  EXPECT_EQ(text_of(doc, 1), std::make_pair(std::string("1,50% R$ 15,00"), 2));
  doc.Adicionar_Memo_Valor(key(id), 3, money("30"));
  ASSERT_EQ(doc.Memo_Count(), 1);
  EXPECT_EQ(text_of(doc, 1), std::make_pair(std::string("4,50% R$ 45,00"), 2));
}

TEST_F(NotaFiscalMemo, HistoryOfTheSameTextIsHeldOnce) {
  const int a = history("Imposto retido conforme lei");
  const int b = history("  IMPOSTO RETIDO CONFORME LEI ");
  const int c = history("Outro texto");
  Cls_NotaFiscal doc;
  doc.Adicionar_Memo_Historico(key(a));
  doc.Adicionar_Memo_Historico(key(a));
  doc.Adicionar_Memo_Historico(key(b));
  doc.Adicionar_Memo_Historico(key(c));
  ASSERT_EQ(doc.Memo_Count(), 2);
  EXPECT_EQ(doc.Memo(1)->Hifs_Pkey, key(a));
  EXPECT_EQ(doc.Memo(2)->Hifs_Pkey, key(c));
  EXPECT_EQ(text_of(doc, 2), std::make_pair(std::string("Outro texto"), 1));  // NULL: memo 1
}

TEST_F(NotaFiscalMemo, DirectObservationIsTrimmedFilledAndHeldOnce) {
  product("S1", /*service=*/true);
  auto doc = document({{"S1", "1", 250}});
  items[0]->ISS_Aliquota(money("5"));
  items[0]->Retem_ISSQN_Fonte(true);

  std::string text = "  ISS retido na fonte: @ISSQN_VALOR ";
  doc->Adicionar_Memo_Observacao(text, 2);
  EXPECT_EQ(text, "ISS retido na fonte: R$ 12,50");  // the caller's text is filled too
  std::string again = "OBSERVAÇÃO";
  doc->Adicionar_Memo_Observacao(again, 1);
  std::string same = " observação ";
  doc->Adicionar_Memo_Observacao(same, 1);
  std::string elsewhere = "Outra posição";
  doc->Adicionar_Memo_Observacao(elsewhere, 3);
  ASSERT_EQ(doc->Memo_Count(), 2);
  EXPECT_EQ(text_of(*doc, 1), std::make_pair(std::string("ISS retido na fonte: R$ 12,50"), 2));
  EXPECT_EQ(text_of(*doc, 2), std::make_pair(std::string("OBSERVAÇÃO"), 1));
}

TEST_F(NotaFiscalMemo, SubstitutionDetailPerUnitOfEachItemWithSubstitution) {
  Session().State<ItemFormulaProvider>().make = [](db::Connection&) {
    return std::make_unique<StValues>("200", "36");
  };
  product("P1");
  auto doc = document({{"P1", "2", 100}, {"P1", "1", 50}});
  items[0]->IVA_Aliquota(money("40"));
  items[0]->Calcular_ICMS_ST_Normal_Formula("F1");
  doc->Adicionar_Memo_Historico(key(history("@ST_DETALHE_ITEM_HORIZONTAL")));
  EXPECT_EQ(text_of(*doc, 1).first,
            "[ITEM 1: B. CALC. ICMS RETIDO: R$ 100,00/VALOR ICMS RETIDO: R$ 18,00]");
}

TEST_F(NotaFiscalMemo, SimplesCreditNeedsTheBranchRate) {
  product("P1");
  auto doc = document({{"P1", "1", 1000}});
  items[0]->CSOSN("101");
  doc->Adicionar_Memo_Historico(
      key(history("Crédito de @@SIMPLES_TRANSF_CRED_ICMS_ALIQ: @SIMPLES_TRANSF_CRED_ICMS_VALOR")));
  EXPECT_EQ(text_of(*doc, 1).first, "");  // no rate for the branch: no text
  conn().execute(
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu, sett_type, sett_site)"
      " VALUES ('@@SIMPLES_TRANSF_CRED_ICMS_ALIQ', '1,25', 'S', '001')");
  EXPECT_EQ(text_of(*doc, 1).first, "Crédito de 1,25% : R$ 12,50");
  // The vertical detail has no replacement of its own and keeps the credit from being filled.
  doc->Adicionar_Memo_Historico(
      key(history("@ST_DETALHE_ITEM_VERTICAL @SIMPLES_TRANSF_CRED_ICMS_VALOR")));
  EXPECT_EQ(text_of(*doc, 2).first, "@ST_DETALHE_ITEM_VERTICAL @SIMPLES_TRANSF_CRED_ICMS_VALOR");
}

TEST_F(NotaFiscalMemo, PartyAndFreeZonePlaceholders) {
  customer("01000001", {{"cust_suframa", " 200123456 "}});
  rate("SP", "AM", "7");
  product("P1");
  auto doc = document({{"P1", "1", 100}});
  items[0]->UF_Origem("SP");
  items[0]->MOTY_Desconto_ZFM_ICMS(true);
  doc->Desconto_ZFM_ICMS_Ativo(true);
  doc->Adicionar_Memo_Historico(key(history("@SUFRAMA/@ZFM_ICMS/@ZFM_PIS")));
  EXPECT_EQ(text_of(*doc, 1).first, "/R$ 7,00/R$ 0,00");  // no party: an empty registration
  doc->Cust_Pkey("01000001");
  EXPECT_EQ(text_of(*doc, 1).first, "200123456/R$ 7,00/R$ 0,00");
  // Without a document only the withholding placeholders are filled.
  int position = 0;
  EXPECT_EQ(doc->Memo(1)->GetMemo(position, nullptr, "001"), "@SUFRAMA/@ZFM_ICMS/@ZFM_PIS");
}

TEST_F(NotaFiscalMemo, HistoryDeletedAfterTheCalculationGivesNoText) {
  const int id = history("Texto", {{"hifs_add_memo_to", "2"}});
  Cls_NotaFiscal doc;
  doc.Adicionar_Memo_Historico(key(id));
  conn().execute("DELETE FROM Historicos_Fiscais WHERE hifs_id = $1::integer", {db::Value(id)});
  EXPECT_EQ(text_of(doc, 1), std::make_pair(std::string(), 1));
}

}  // namespace
}  // namespace fiscal::test
