// Saving an inbound document through the save layer and loading it back, on the real database:
// keys from the core's numbering, the one transaction, re-saves that update in place, the
// receipt into stock, the purchase-order receipts, the payables and the cost update.
#include "purchasing/screens/inbound/save/inbound_save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/testing/support.h"
#include "purchasing/inbound/store/inbound_store.h"
#include "purchasing/tests/inbound_save_fixture.h"

namespace purchasing::test {
namespace {

using inbound::InboundDocument;
using inbound::save::SaveOptions;
using inbound::save::SaveStatus;
using inbound::save::VoqSave;
namespace store = inbound::store;

class InboundSaveLayerTest : public InboundSaveTest {
 protected:
  long count(const std::string& sql) { return std::stol(scalar(sql)); }
};

TEST_F(InboundSaveLayerTest, FirstSaveNumbersTheKeysAndTheLoadGivesTheDocumentBack) {
  InboundDocument doc = document();
  doc.values.items[0].xml = inbound::Cls_Fiin_Fiit_XML{};
  doc.values.items[0].xml->XML_nItem = 1;
  doc.values.items[0].xml->XML_cProd = "SUP-10";
  doc.values.items[0].xml->XML_vBCSTRet = 7.25;
  doc.values.items[0].numero_fci = "{ABC-123}";
  doc.values.items[1].atualiza_custo = false;
  doc.memo = " recebido na portaria ";
  const auto r = VoqSave(doc);
  ASSERT_EQ(r.status, SaveStatus::Saved) << r.message;

  EXPECT_EQ(doc.key, "##" + std::string(19, '0') + "1");
  EXPECT_EQ(doc.values.items[0].item_key, "##" + std::string(35, '0') + "1");
  EXPECT_EQ(doc.values.items[1].item_key, "##" + std::string(35, '0') + "2");
  EXPECT_EQ(scalar("SELECT concat_ws('|', fiin_code, fiin_dist_fkey, fiin_dist_code,"
                   " COALESCE(fiin_cust_fkey, 'NULL'), fiin_moty_fkey, fiin_clas_fkey, fiin_ente,"
                   " fiin_creation_cuse_fkey) FROM Fiscal_Document_In"),
            "0000000123|01000001|000001|NULL|COMPRA|1.102|01|" + Session().UserKey);

  const std::optional<InboundDocument> loaded = store::load(conn(), doc.key);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->numero, "0000000123");
  EXPECT_EQ(loaded->serie, "1");
  EXPECT_EQ(loaded->values.emitente_codigo, "000001");
  EXPECT_TRUE(loaded->values.emitente_fornecedor);
  EXPECT_EQ(loaded->memo, "recebido na portaria");
  EXPECT_EQ(loaded->values.total_documento, money("145"));
  EXPECT_EQ(loaded->almoxarifado, "W1");
  ASSERT_EQ(loaded->values.items.size(), 2u);
  const auto& first = loaded->values.items[0];
  EXPECT_EQ(first.item_key, doc.values.items[0].item_key);
  EXPECT_EQ(first.codigo, "7890001");  // the product's bar code, copied on the first save
  EXPECT_EQ(first.descricao, "PARAFUSO SEXTAVADO 10MM");
  EXPECT_DOUBLE_EQ(first.qtde, 10);
  EXPECT_DOUBLE_EQ(first.recebido, 10);  // received into stock by the save
  EXPECT_EQ(first.total, money("125"));
  EXPECT_EQ(first.numero_fci, "ABC-123");
  EXPECT_EQ(first.custo_atual, money("2"));
  EXPECT_EQ(first.ncm, "7318.15.00");
  ASSERT_TRUE(first.xml);
  EXPECT_EQ(first.xml->XML_cProd, "SUP-10");
  EXPECT_DOUBLE_EQ(first.xml->XML_vBCSTRet, 7.25);
  // Every item of a first save gets its source row; one without XML values gives zeros.
  ASSERT_TRUE(loaded->values.items[1].xml);
  EXPECT_EQ(loaded->values.items[1].xml->XML_cProd, "");
  EXPECT_TRUE(first.atualiza_custo);
  EXPECT_FALSE(loaded->values.items[1].atualiza_custo);
}

TEST_F(InboundSaveLayerTest, AnUnknownKeyLoadsNothing) {
  EXPECT_FALSE(store::load(conn(), "##00000000000000000099"));
}

TEST_F(InboundSaveLayerTest, SavingAgainUpdatesTheSavedItemsInPlaceAndInsertsOnlyNewRows) {
  InboundDocument doc = document();
  SaveOptions no_receipt;
  no_receipt.receive = false;  // the user declined the receipt: the document stays on the form
  ASSERT_EQ(VoqSave(doc, no_receipt).status, SaveStatus::Saved);
  const std::string first_key = doc.values.items[0].item_key;

  doc.values.items[0].qtde = 12;
  doc.values.items[0].ncm = "7318.19.00";
  doc.values.items.push_back(item("P2", 1, 5));
  const auto again = VoqSave(doc, no_receipt);
  ASSERT_EQ(again.status, SaveStatus::Saved) << again.message;

  EXPECT_EQ(count("SELECT count(*) FROM Fiscal_Document_In"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM Fiscal_Document_In_Item"), 3);
  EXPECT_EQ(doc.values.items[0].item_key, first_key);
  EXPECT_EQ(scalar("SELECT fiit_qty::float8 || '/' || fiit_qtde_pend::float8 FROM"
                   " Fiscal_Document_In_Item WHERE fiit_pkey = $1",
                   {first_key}),
            "12/10");  // the pending quantity was set by the first save and stays
  // Source rows come with the first save only.
  EXPECT_EQ(count("SELECT count(*) FROM Fiscal_Document_In_Item_Source"), 2);
  EXPECT_EQ(scalar("SELECT prod_fisc_clas FROM Product WHERE prod_pkey = 'P1'"), "7318.19.00");
}

TEST_F(InboundSaveLayerTest, AFailingStepUndoesTheWholeSaveAndLeavesTheDocumentAsTyped) {
  struct Case {
    const char* name;
    void (*spoil)(InboundDocument&);
  };
  const Case cases[] = {
      {"title refused: unknown financial code",
       [](InboundDocument& d) {
         d.duplicatas = {{"1", vb::DateTime::from_parts(2024, 4, 14), money("145"), ""}};
         d.pagamento.cod_fin = "999999";
       }},
      {"receipt refused: a movement type that is neither entry nor exit",
       [](InboundDocument& d) { d.values.items[1].moviment_type = "NADA"; }},
  };
  conn().execute(
      "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto)"
      " VALUES ('NADA', 'Sem tipo', 'X', 1)");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InboundDocument doc = document();
    c.spoil(doc);
    const auto r = VoqSave(doc);
    EXPECT_EQ(r.status, SaveStatus::Failed);
    EXPECT_FALSE(r.message.empty());
    EXPECT_TRUE(doc.key.empty());
    EXPECT_TRUE(doc.values.items[0].item_key.empty());
    EXPECT_EQ(count("SELECT (SELECT count(*) FROM Fiscal_Document_In) +"
                    " (SELECT count(*) FROM Fiscal_Document_In_Item) +"
                    " (SELECT count(*) FROM Kardex) + (SELECT count(*) FROM Account_ToPay)"),
              0);
  }
}

TEST_F(InboundSaveLayerTest, ACustomerIssuerIsStoredUnderTheCompanySupplier) {
  InboundDocument doc = document();
  doc.values.emitente_fornecedor = false;
  doc.values.emitente_codigo = "42";
  doc.duplicatas = {{"1", vb::DateTime::from_parts(2024, 4, 14), money("145"), ""}};
  const auto r = VoqSave(doc);
  ASSERT_EQ(r.status, SaveStatus::Saved) << r.message;
  EXPECT_EQ(scalar("SELECT fiin_dist_fkey || '|' || fiin_cust_fkey FROM Fiscal_Document_In"),
            "01000000|01000042");
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay"), 0);  // a return has no installments
  const auto loaded = store::load(conn(), doc.key);
  ASSERT_TRUE(loaded);
  EXPECT_FALSE(loaded->values.emitente_fornecedor);
  EXPECT_EQ(loaded->values.emitente_codigo, "000042");
}

// The same supplier invoice entered again, however its number and series are typed, or under
// the same access key, is refused with nothing written; another number goes through.
TEST_F(InboundSaveLayerTest, TheSameSupplierInvoiceIsNeverStoredTwice) {
  const SaveOptions no_receipt{.receive = false};
  InboundDocument first = document();
  first.nfe_chave_acesso = "35240301000001000100550010000001231000001234";
  ASSERT_EQ(VoqSave(first, no_receipt).status, SaveStatus::Saved);
  struct Case {
    const char *what, *numero, *serie, *access_key, *message;
  };
  const Case cases[] = {
      {"same number and series", "123", "1", "",
       "A nota fiscal 123 série 1 deste emitente já foi lançada (nota 0000000123). Nada foi "
       "gravado."},
      {"zero-filled number", "0000000123", "1", "", nullptr},
      {"padded series", "123", " 1 ", "", nullptr},
      {"same access key", "124", "2", "35240301000001000100550010000001231000001234",
       "A nota fiscal de chave de acesso 35240301000001000100550010000001231000001234 já foi "
       "lançada (nota 0000000123). Nada foi gravado."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InboundDocument again = document();
    again.numero = c.numero;
    again.serie = c.serie;
    again.nfe_chave_acesso = c.access_key;
    const auto r = VoqSave(again, no_receipt);
    EXPECT_EQ(r.status, SaveStatus::Failed);
    if (c.message) EXPECT_EQ(r.message, c.message);
    EXPECT_TRUE(again.key.empty());
    EXPECT_EQ(count("SELECT count(*) FROM Fiscal_Document_In"), 1);
  }
  InboundDocument other = document();
  other.numero = "1230";
  EXPECT_EQ(VoqSave(other, no_receipt).status, SaveStatus::Saved);
  // A re-save of the stored document is no duplicate of itself.
  EXPECT_EQ(VoqSave(first, no_receipt).status, SaveStatus::Saved);
  EXPECT_EQ(count("SELECT count(*) FROM Fiscal_Document_In"), 2);
}

// Eight workstations save the same supplier invoice at the same moment, receiving its goods:
// one document and one receipt of its stock; the others are refused.
TEST_F(InboundSaveLayerTest, EightWorkstationsSavingOneSupplierInvoiceStoreOne) {
  std::vector<int> outcomes = voq::test::run_as_processes(8, [&](int i, const auto& together) {
    become_workstation();
    InboundDocument doc = document();
    doc.numero = i % 2 == 0 ? "123" : "000123";
    together();
    const auto r = VoqSave(doc);
    if (r.status == SaveStatus::Saved) return 0;
    return r.message.find("já foi lançada") != std::string::npos ? 1 : 2;
  });
  std::sort(outcomes.begin(), outcomes.end());
  EXPECT_EQ(outcomes, (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(count("SELECT count(*) FROM Fiscal_Document_In"), 1);
  EXPECT_DOUBLE_EQ(stock::Cls_Stock().GetActual_Qty("P1", "", "W1"), 10);
  EXPECT_DOUBLE_EQ(stock::Cls_Stock().GetActual_Qty("P2", "", "W1"), 4);
}

// A database that holds the same invoice twice already still installs: the unique index is
// left out and the rows reported; once they are merged, the next run makes the index.
TEST_F(InboundSaveLayerTest, StoredDuplicatesDoNotStopTheUniqueIndexesMigration) {
  const std::string migration = [] {
    std::ifstream in(voq::test::source_path("purchasing/schema/422_inbound_unique_documents.sql"));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  ASSERT_FALSE(migration.empty());
  conn().execute(
      "DROP INDEX fiscal_document_in_unique_number; DROP INDEX "
      "fiscal_document_in_unique_access_key");
  conn().execute(
      "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_dist_fkey, fiin_type, fiin_code,"
      " fiin_nfe_chave_acesso) VALUES ('A', '01000001', '1', '0000000123', 'K1'),"
      " ('B', '01000001', ' 1', '123', 'K1')");
  const auto indexes = [&] {
    return scalar(
        "SELECT count(*) FROM pg_indexes WHERE indexname IN"
        " ('fiscal_document_in_unique_number', 'fiscal_document_in_unique_access_key')");
  };
  EXPECT_NO_THROW(conn().execute_script(migration));
  EXPECT_EQ(indexes(), "0");
  conn().execute("DELETE FROM Fiscal_Document_In WHERE fiin_pkey = 'B'");
  EXPECT_NO_THROW(conn().execute_script(migration));
  EXPECT_EQ(indexes(), "2");
  EXPECT_THAT(voq::test::error_of([&] {
                conn().execute(
                    "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_dist_fkey, fiin_type,"
                    " fiin_code) VALUES ('C', '01000001', '001', '123')");
              }),
              voq::test::HasSqlState("23505"));
}

}  // namespace
}  // namespace purchasing::test
