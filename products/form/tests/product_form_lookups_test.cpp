// Every look-up of the product card runs against the installed schema: by the code typed and
// through its search dialog, each finds the stored row and shows its code and description.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "forms/screens/search/frmSearch.h"
#include "products/form/tests/product_form_fixture.h"

namespace product_form_test {
namespace {

class ProductFormLookupsTest : public ProductFormTest {
 protected:
  // The generic search dialog: the text searched, the first row found chosen.
  void pick_in_search(const std::string& text) {
    host.on_modal("frmSearch", [text](ui::Form& form) {
      auto& search = dynamic_cast<frmSearch&>(form);
      search.txtSearch.user_type(text);
      search.cmdLP_RefreshGrid.user_click();
      ASSERT_GT(search.rptSearch.Rows().Count(), 0);
      search.rptSearch.user_select(search.rptSearch.Rows().Row(0));
      search.cmdClose.user_click();
    });
  }
};

TEST_F(ProductFormLookupsTest, GenericLookupsFindTheirRowByCodeAndBySearch) {
  insert("Factory", {{"fact_pkey", db::Value("010007")},
                     {"fact_code", db::Value("0007")},
                     {"fact_desc", db::Value("Acme Ferramentas")}});
  insert("Lista_Servicos", {{"lisv_pkey", db::Value("14.01")},
                            {"lisv_descricao", db::Value("Lubrificação e limpeza")}});
  struct Case {
    const char* what;
    std::function<ui::CodeDescription&(products::frmProduct_New&)> field;  // its page shown
    const char* code;
    const char* searched;
    const char* description;
  } cases[] = {
      {"manufacturer",
       [](auto& f) -> ui::CodeDescription& {
         f.tabProduto.user_select_tab(0);
         return f.perFabricante;
       },
       "0007", "Acme", "Acme Ferramentas"},
      {"service list",
       [](auto& f) -> ui::CodeDescription& {
         f.optNatureza_Servico.user_click();
         f.tabProduto.user_select_tab(products::frmProduct_New::kTabFiscal);
         f.tabFiscal.user_select_tab(0);
         return f.perLista_Servico;
       },
       "14.01", "Lubr", "Lubrificação e limpeza"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto f = open();
    f->VoqNew();
    ui::CodeDescription& field = c.field(*f);
    field.user_type(std::string(c.code) + "\r");
    EXPECT_EQ(field.Description(), c.description);

    field.SetCode("");
    field.SetDescription("");
    pick_in_search(c.searched);
    field.user_search();
    EXPECT_EQ(field.Code(), c.code);
    EXPECT_EQ(field.Description(), c.description);
    EXPECT_TRUE(host.dialogs().empty()) << host.dialog_texts()[0];
  }
}

}  // namespace
}  // namespace product_form_test
