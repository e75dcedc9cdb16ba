// The product card's notes and quotations: the list of notes, a removal that waits for the
// save and is undone with it, an attachment copied to the temporary folder under its own file
// name only; the preferred quotation moved on the card and written by the save alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "core/interop/mod_api.h"
#include "platform/vb/convert.h"
#include "products/form/tests/product_form_fixture.h"

namespace product_form_test {
namespace {

namespace fs = std::filesystem;

class ProductTabsTest : public ProductFormTest {
 protected:
  void add_note(const std::string& key, const std::string& title, const std::string& user,
                const std::string& attachment_name, std::optional<std::string> bytes) {
    insert(
        "Product_Techinical",
        {{"prte_pkey", db::Value(key)},
         {"prte_prod_fkey", db::Value("P1")},
         {"prte_title", db::Value(title)},
         {"prte_description", db::Value("  desc " + title + "  ")},
         {"prte_anexo_name", db::Value(attachment_name)},
         {"prte_anexo", bytes ? db::Value(std::vector<std::uint8_t>(bytes->begin(), bytes->end()))
                              : db::Value::null()},
         {"prte_cuse_fkey", db::Value(user)}});
  }

  void add_quotation(const std::string& key, const std::string& supplier, bool preferred) {
    insert("Product_Quotation", {{"proq_pkey", db::Value(key)},
                                 {"proq_prod_fkey", db::Value("P1")},
                                 {"proq_dist_fkey", db::Value(supplier)},
                                 {"proq_entrega", db::Value(7)},
                                 {"proq_preferencial", db::Value(preferred)}});
  }

  std::string preferred() {
    return scalar(
        "SELECT string_agg(proq_pkey::text, ',' ORDER BY proq_pkey) FROM Product_Quotation"
        " WHERE proq_preferencial");
  }

  static int row_of(ui::ListView& list, const std::string& note_key) {
    for (int i = 1; i <= list.ItemCount(); ++i) {
      if (list.Item(i).SubItems(5) == note_key) return i;
    }
    return 0;
  }
};

TEST_F(ProductTabsTest, NotesAreListedByTitleAndARemovalWaitsForTheSave) {
  add_product("P1", "1001", "PARAFUSO");
  add_note("N2", "Manual", "0000000001", "manual.pdf", "pdf");
  add_note("N1", "Desenho", "0000000001", "", std::nullopt);
  add_note("N3", "Orfa", "9999999999", "", std::nullopt);  // its user is gone: not listed
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("P1"));
  ASSERT_EQ(f->lvwAnexos.ItemCount(), 2);
  EXPECT_EQ(f->lvwAnexos.Item(1).Text(), "Desenho");
  EXPECT_EQ(f->lvwAnexos.Item(1).SubItems(1), "desc Desenho");
  EXPECT_EQ(f->lvwAnexos.Item(2).SubItems(3), "manual.pdf");
  EXPECT_EQ(f->lvwAnexos.Item(2).SubItems(4), "Ana Souza");

  f->VoqEdit();
  // No row selected: nothing happens, nothing is asked.
  f->cmdAnexo_Remover_Click();
  f->cmdAnexo_Abrir_Click();
  EXPECT_TRUE(host.dialogs().empty());

  const char* question =
      "Confirma remoção do anexo? Esta alteração não é possível de ser desfeita.";
  f->lvwAnexos.SetSelectedItem(&f->lvwAnexos.Item(row_of(f->lvwAnexos, "N2")));
  host.answer(question, ui::vbNo);
  f->cmdAnexo_Remover_Click();
  EXPECT_EQ(f->lvwAnexos.ItemCount(), 2);

  host.answer(question, ui::vbYes);
  f->cmdAnexo_Remover_Click();
  EXPECT_EQ(f->lvwAnexos.ItemCount(), 1);
  EXPECT_EQ(scalar("SELECT count(*) FROM Product_Techinical"), "3") << "nothing before the save";

  {
    // A save that is undone keeps the note.
    Marn_Generic::TransactionScope outer("test");
    f->Save_Anexos("P1");
    outer.rollback();
  }
  EXPECT_EQ(scalar("SELECT count(*) FROM Product_Techinical WHERE prte_pkey = 'N2'"), "1");
  {
    Marn_Generic::TransactionScope tx("test");
    f->Save_Anexos("P1");
    tx.commit();
  }
  EXPECT_EQ(scalar("SELECT count(*) FROM Product_Techinical WHERE prte_pkey = 'N2'"), "0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Product_Techinical"), "2");

  // Loading the product again forgets a removal that was never saved.
  host.answer(question, ui::vbYes);
  f->lvwAnexos.SetSelectedItem(&f->lvwAnexos.Item(1));
  f->cmdAnexo_Remover_Click();
  ASSERT_TRUE(f->VoqLoad("P1"));
  f->Save_Anexos("P1");
  EXPECT_EQ(scalar("SELECT count(*) FROM Product_Techinical WHERE prte_pkey = 'N1'"), "1");
}

TEST_F(ProductTabsTest, AnAttachmentIsCopiedToTheTemporaryFolderUnderItsOwnFileNameOnly) {
  add_product("P1", "1001", "PARAFUSO");
  add_note("N1", "A", "0000000001", "../../fora/planilha $(x).csv", "a;b\n1;2\n");
  add_note("N2", "B", "0000000001", "vazio.txt", std::nullopt);
  add_note("N3", "C", "0000000001", "..", "x");
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("P1"));

  const std::string path = f->Extract_Anexo("N1");
  EXPECT_EQ(path, mod_API::GetTempFolder() + "planilha $(x).csv");
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "a;b\n1;2\n");
  std::error_code ec;
  fs::remove(path, ec);

  for (const char* key : {"N2", "N3", "NONE"}) {
    EXPECT_EQ(f->Extract_Anexo(key), "") << key;
  }
  f->lvwAnexos.SetSelectedItem(&f->lvwAnexos.Item(row_of(f->lvwAnexos, "N2")));
  host.answer("Falha ao tentar recuperar anexo.", ui::vbOK);
  f->cmdAnexo_Abrir_Click();
}

TEST_F(ProductTabsTest, ThePreferredQuotationMovesOnTheCardAndIsWrittenByTheSave) {
  add_product("P1", "1001", "PARAFUSO");
  insert("Distributor", {{"dist_pkey", db::Value("D1")},
                         {"dist_alia", db::Value("ACME")},
                         {"dist_desc", db::Value("Acme")},
                         {"dist_gain_perc_1", db::Value(0)},
                         {"dist_gain_perc_2", db::Value(0)},
                         {"dist_gain_perc_3", db::Value(0)}});
  add_quotation("Q1", "D1", true);
  add_quotation("Q2", "D1", false);
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("P1"));
  ASSERT_EQ(f->rptCotacoes.Records().Count(), 2);
  EXPECT_EQ(f->rptCotacoes.Records().Record(0).Item(7).display_text(), "7 Dia(s)");

  const auto double_click = [&](const std::string& key) {
    for (ui::ReportRow* row : f->rptCotacoes.Rows()) {
      if (row->Record() != nullptr && row->Record()->Item(10).Value().text_or_empty() == key) {
        f->rptCotacoes.SetFocusedRow(row);
        f->rptCotacoes_RowDblClick(*row, &row->Record()->Item(0));
        return;
      }
    }
    ADD_FAILURE() << key;
  };
  const auto mark = [&](int i) {
    return f->rptCotacoes.Records().Record(i).Item(8).display_text();
  };

  // While only viewing, the mark does not move.
  double_click("Q2");
  EXPECT_EQ(preferred(), "Q1");

  f->VoqEdit();
  double_click("Q2");
  EXPECT_EQ(preferred(), "Q1") << "nothing before the save";
  {
    Marn_Generic::TransactionScope outer("test");
    f->Save_Quotations("P1");
    outer.rollback();
  }
  EXPECT_EQ(preferred(), "Q1");
  {
    Marn_Generic::TransactionScope tx("test");
    f->Save_Quotations("P1");
    tx.commit();
  }
  EXPECT_EQ(preferred(), "Q2");

  // A double click on the preferred one takes its mark away.
  ASSERT_TRUE(f->VoqLoad("P1"));
  f->VoqEdit();
  double_click("Q2");
  EXPECT_EQ(mark(0) + mark(1), "NN");
  f->Save_Quotations("P1");
  EXPECT_EQ(preferred(), "<null>");
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(ProductTabsTest, ASupplierMarkupIsOfferedForEachListWithOne) {
  add_product("P1", "1001", "PARAFUSO");
  insert("Distributor", {{"dist_pkey", db::Value("D1")},
                         {"dist_alia", db::Value("ACME")},
                         {"dist_desc", db::Value("Acme")},
                         {"dist_gain_perc_1", db::Value(30)},
                         {"dist_gain_perc_2", db::Value(0)},
                         {"dist_gain_perc_3", db::Value(25)}});
  add_quotation("Q1", "D1", false);
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("P1"));
  f->VoqEdit();
  const std::string markup_1 = f->txtMark_Up_1.Text();
  host.answer(ui::vbNo);
  host.answer(ui::vbYes);  // for list 3
  ui::ReportRow* row =
      f->rptCotacoes.Rows().Row(0).Record() ? &f->rptCotacoes.Rows().Row(0) : nullptr;
  ASSERT_NE(row, nullptr);
  f->rptCotacoes.SetFocusedRow(row);
  f->rptCotacoes_RowDblClick(*row, &row->Record()->Item(0));
  ASSERT_EQ(host.dialogs().size(), 2u);
  EXPECT_EQ(host.dialogs()[0].instruction, "Alteração de %Mark-Up");
  EXPECT_NE(host.dialogs()[0].text.find("Lista de Preço 1."), std::string::npos);
  EXPECT_NE(host.dialogs()[1].text.find("por este (25%)?"), std::string::npos)
      << host.dialogs()[1].text;
  EXPECT_EQ(f->txtMark_Up_1.Text(), markup_1);
  EXPECT_EQ(f->txtMark_Up_3.Text(), "25");
  EXPECT_EQ(f->chkSinc_Lista_3.Value(), ui::vbChecked);
}

}  // namespace
}  // namespace product_form_test

namespace product_form_test {
namespace {

TEST_F(ProductTabsTest, ServicePricesAreEditedAsMoneyAndSavedWithoutTouchingContractPrices) {
  add_product("P1", "1001", "PARAFUSO");
  add_product("S1", "9001", "INSTALACAO");
  add_product("S2", "9002", "REVISAO");
  insert("Operations_And_Activities",
         {{"oper_pkey", db::Value("O1")}, {"oper_servico_prod_fkey", db::Value("S1")}});
  insert("Operations_And_Activities",
         {{"oper_pkey", db::Value("O2")}, {"oper_servico_prod_fkey", db::Value("S2")}});
  insert("Product_Grade_Servico", {{"pgsv_prod_fkey", db::Value("P1")},
                                   {"pgsv_servico_prod_fkey", db::Value("S2")},
                                   {"pgsv_preco_venda", db::Value(40)}});
  insert("Product_Grade_Servico", {{"pgsv_prod_fkey", db::Value("P1")},
                                   {"pgsv_servico_prod_fkey", db::Value("S2")},
                                   {"pgsv_contrato_cust_fkey", db::Value("C1")},
                                   {"pgsv_preco_venda", db::Value(33)}});
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("P1"));
  ASSERT_EQ(f->rptServicos.Records().Count(), 2);
  ui::ReportRecord& first = f->rptServicos.Records().Record(0);
  ui::ReportRecord& second = f->rptServicos.Records().Record(1);
  EXPECT_EQ(first.Item(0).display_text(), "9001");
  EXPECT_EQ(vb::CCur(second.Item(2).Value()), vb::CCur(db::Value(40)));
  EXPECT_FALSE(f->bServicePricesChanged);

  ui::ReportRow& row = f->rptServicos.Rows().Row(0);
  ui::ReportColumn& price_column = *f->rptServicos.Columns().Find(2);
  ui::ReportColumn& code_column = *f->rptServicos.Columns().Find(0);
  const struct {
    const char* typed;
    bool refused;
  } cases[] = {{"abc", true}, {"", true}, {"12,55", false}};
  for (const auto& c : cases) {
    if (c.refused) host.answer("O valor preenchido é inválido para este campo.", ui::vbOK);
    vb::Variant typed{std::string(c.typed)};
    bool cancel = false;
    f->rptServicos_ValueChanging(row, price_column, first.Item(2), typed, cancel);
    EXPECT_EQ(cancel, c.refused) << c.typed;
  }
  EXPECT_EQ(vb::CCur(first.Item(2).Value()), *vb::Currency::parse("12.55"));
  EXPECT_TRUE(f->bServicePricesChanged);
  // Another column is not the handler's.
  vb::Variant other{std::string("x")};
  bool cancel = false;
  f->rptServicos_ValueChanging(row, code_column, first.Item(0), other, cancel);
  EXPECT_FALSE(cancel);

  // 0 removes the general price of the second service.
  vb::Variant zero{std::string("0")};
  f->rptServicos_ValueChanging(f->rptServicos.Rows().Row(1), price_column, second.Item(2), zero,
                               cancel);
  {
    Marn_Generic::TransactionScope tx("test");
    f->Salvar_Precos_Servicos("P1");
    tx.commit();
  }
  EXPECT_EQ(scalar("SELECT string_agg(pgsv_servico_prod_fkey || '=' || pgsv_preco_venda ||"
                   " '/' || COALESCE(pgsv_contrato_cust_fkey, '-'), ','"
                   " ORDER BY pgsv_servico_prod_fkey, pgsv_contrato_cust_fkey)"
                   " FROM Product_Grade_Servico WHERE pgsv_prod_fkey = 'P1'"),
            "S1=12.5500/-,S2=33.0000/C1");
}

TEST_F(ProductTabsTest, ContractPricesAreListedByCustomer) {
  add_product("P1", "1001", "PARAFUSO");
  insert("Customer", {{"cust_pkey", db::Value("C1")}, {"cust_desc", db::Value("Zeta Ltda")}});
  insert("Customer", {{"cust_pkey", db::Value("C2")}, {"cust_desc", db::Value("Alfa SA")}});
  insert("Customer_Price", {{"cupr_pkey", db::Value("K1")},
                            {"cupr_cust_fkey", db::Value("C1")},
                            {"cupr_prod_fkey", db::Value("P1")},
                            {"cupr_pric", db::Value(10)}});
  insert("Customer_Price", {{"cupr_pkey", db::Value("K2")},
                            {"cupr_cust_fkey", db::Value("C2")},
                            {"cupr_prod_fkey", db::Value("P1")},
                            {"cupr_pric", db::Value(12.5)}});
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("P1"));
  ASSERT_EQ(f->rptCustomer_Price.Records().Count(), 2);
  EXPECT_EQ(f->rptCustomer_Price.Records().Record(0).Item(0).display_text(), "Alfa SA");
  EXPECT_EQ(f->rptCustomer_Price.Records().Record(0).Item(3).display_text(), "K2");
  EXPECT_FALSE(f->rptCustomer_Price.Columns().Find(2)->Visible());
}

}  // namespace
}  // namespace product_form_test

namespace product_form_test {
namespace {

TEST_F(ProductTabsTest, TheGradeRelationAndTheProductsThatUseThisOne) {
  insert("Produto_Grade", {{"progr_id", db::Value(2)}, {"progr_nome", db::Value("Tamanhos")}});
  insert("Produto_Grade", {{"progr_id", db::Value(1)}, {"progr_nome", db::Value("Cores")}});
  add_product("P1", "1001", "CAMISA", {{"prod_progr_id", db::Value(1)}});
  add_product("P1A", "1001-B  ", "CAMISA AZUL", {{"prod_grade_pai_prod_fkey", db::Value("P1")}});
  add_product("P1V", "1001-A", "CAMISA VERDE", {{"prod_grade_pai_prod_fkey", db::Value("P1")}});
  add_product("P9", "9", "ORFA", {{"prod_grade_pai_prod_fkey", db::Value("GONE")}});
  add_product("K1", "2001", "KIT", {{"prod_prmo_fkey", db::Value("M1")}});
  insert("Product_Mount_Iten", {{"prmi_pkey", db::Value("I1")},
                                {"prmi_prmo_fkey", db::Value("M1")},
                                {"prmi_prod_fkey", db::Value("P1")},
                                {"prmi_qty", db::Value(1234.5)}});
  insert("Product_Mount_Iten", {{"prmi_pkey", db::Value("I2")},
                                {"prmi_prmo_fkey", db::Value("M1")},
                                {"prmi_prod_fkey", db::Value("P1")},
                                {"prmi_qty", db::Value(0.1234)}});
  auto f = open();
  ASSERT_EQ(f->cboGrade.ListCount(), 2);
  EXPECT_EQ(f->cboGrade.List(0), "Cores" + std::string(200, ' ') + "1");

  ASSERT_TRUE(f->VoqLoad("P1"));
  EXPECT_EQ(f->panGrade_Pai.Caption(), "");
  ASSERT_EQ(f->rptGrade.Records().Count(), 2);
  EXPECT_EQ(f->rptGrade.Records().Record(0).Item(0).display_text(), "1001-A");
  EXPECT_EQ(f->rptGrade.Records().Record(1).Item(0).display_text(), "1001-B");

  f->Load_Onde_Utilizado("P1");
  ASSERT_EQ(f->rptFicha.Records().Count(), 2) << "one row per line that holds the product";
  std::vector<std::string> quantities{f->rptFicha.Records().Record(0).Item(2).display_text(),
                                      f->rptFicha.Records().Record(1).Item(2).display_text()};
  std::sort(quantities.begin(), quantities.end());
  EXPECT_EQ(quantities, (std::vector<std::string>{"0,1234", "1.234,50"}));

  ASSERT_TRUE(f->VoqLoad("P1A"));
  EXPECT_EQ(f->panGrade_Pai.Caption(), "[1001] - [CAMISA]");
  EXPECT_EQ(f->rptGrade.Records().Count(), 0);
  ASSERT_TRUE(f->VoqLoad("P9"));
  EXPECT_EQ(f->panGrade_Pai.Caption(), "[] - []");
}

}  // namespace
}  // namespace product_form_test

namespace product_form_test {
namespace {

TEST_F(ProductTabsTest, TheTechnicalSheetTreeIsReadWhileItsTabShowsAndEndsOnASheetThatHoldsItself) {
  add_product("K1", "2001", "KIT", {{"prod_prmo_fkey", db::Value("M1")}});
  add_product("S1", "3001", "SUBCONJUNTO", {{"prod_prmo_fkey", db::Value("M2")}});
  add_product("C1", "4001", "PARAFUSO");
  const struct {
    const char* key;
    const char* sheet;
    const char* component;
  } lines[] = {{"I1", "M1", "S1"}, {"I2", "M1", "C1"}, {"I3", "M2", "C1"}, {"I4", "M2", "K1"}};
  for (const auto& l : lines) {
    insert("Product_Mount_Iten", {{"prmi_pkey", db::Value(l.key)},
                                  {"prmi_prmo_fkey", db::Value(l.sheet)},
                                  {"prmi_prod_fkey", db::Value(l.component)},
                                  {"prmi_qty", db::Value(1)}});
  }
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("K1"));
  f->trvFicha.Clear();
  f->Load_Ficha_Tecnica("K1");
  EXPECT_EQ(f->trvFicha.Count(), 0) << "not read while its tab is hidden";

  f->tabProduto.SetTab(products::frmProduct_New::kTabFichaTecnica);
  f->Load_Ficha_Tecnica("K1");
  std::vector<std::string> texts;
  for (int i = 1; i <= f->trvFicha.Count(); ++i) texts.push_back(f->trvFicha.Item(i).Text());
  EXPECT_EQ(texts, (std::vector<std::string>{"2001 - KIT", "3001 - SUBCONJUNTO", "4001 - PARAFUSO",
                                             "2001 - KIT", "4001 - PARAFUSO"}));
}

}  // namespace
}  // namespace product_form_test
