// The import declaration dialogs on a list in memory: the declaration's checks listed together,
// the additions' entry, a declaration built only by a successful save, and the list's add,
// change (in place, keeping the object) and removal of the first declaration with a number.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/tests/session_test.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "purchasing/screens/inbound/audit/frmDI.h"
#include "purchasing/screens/inbound/audit/frmDI_Detail.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"

namespace purchasing::import {
namespace {

using Strings = std::vector<std::string>;

// Each test drives the forms as a user would and answers their modal windows through host. Forms()
// keeps one instance of a dialog until it is unloaded, so TearDown unloads both dialogs; otherwise
// the text typed in one test would still be there in the next.
class ImportDeclarationDialogsTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
    // Must be done before any save is tried, because a refused save shows its messages in
    // frmSecurity_Pendencias.
    security::register_pending_dialog();
  }
  void TearDown() override {
    // The dialogs go before the base class ends the session they were opened in.
    Forms().unload<frmDI_Detail>();
    Forms().unload<frmDI>();
    SessionTest::TearDown();
  }
  // Finds the first entry that begins with the given text, or -1, the same value ListIndex() has
  // when nothing is chosen. Callers pass "1 " with its space so that an entry starting with "10"
  // could not match.
  static int entry(const ui::ComboBox& list, const std::string& start) {
    for (int i = 0; i < list.ListCount(); ++i)
      if (list.List(i).rfind(start, 0) == 0) return i;
    return -1;
  }
  // Types all three fields before the click, the discount included, so a default of 0 replaces
  // whatever an earlier addition left in the box.
  static void add(frmDI_Detail& f, double number, const std::string& maker, double discount = 0) {
    f.txtNumero_Adicao.user_enter(number);
    f.txtCodigo_Fabricante.user_replace(maker);
    f.txtDesconto.user_enter(discount);
    f.cmdAdicionar.user_click();
  }
  // Every field the checks ask for, by sea, on the importer's own account, with one addition.
  static void fill(frmDI_Detail& f, const std::string& number = "2401234567") {
    f.txtNumero_DI.user_replace(number);
    f.dtpData_Registro.user_pick(vb::DateTime::from_parts(2024, 3, 5));
    f.txtCodigo_Exportador.user_replace("EXP-77");
    // The time of 15:30 is deliberate: the saved declaration is later expected to hold 9 March
    // with no time.
    f.dtpData_Desembaraco.user_pick(vb::DateTime::from_parts(2024, 3, 9, 15, 30));
    f.cboUF.user_select(entry(f.cboUF, "SP"));
    f.txtCidade.user_replace("Santos");
    f.cboVia_Transporte.user_select(entry(f.cboVia_Transporte, "1 "));
    // Any amount from 0.01 up will do here; with the sea route chosen above, zero would be
    // refused.
    f.txtValor_AFRMM.user_enter(12.5);
    // Entry 0 is the importer's own account, the one choice that leaves the acquirer's CNPJ and
    // state disabled and not required.
    f.cboForma_Importacao.user_select(0);
    add(f, 1, "FAB");
  }
  // Clicks save and returns the messages of the pending dialog in the order shown. The handler is
  // registered first because the click does not come back until the modal dialog is closed, which
  // the handler does through cmdSair after copying the first column of each record. If the dialog
  // never opens, the result is empty.
  Strings refused_save(frmDI_Detail& f) {
    Strings rows;
    host.on_modal<frmSecurity_Pendencias>([&rows](frmSecurity_Pendencias& d) {
      for (int i = 0; i < d.rptPendencias.Records().Count(); ++i)
        rows.push_back(d.rptPendencias.Records().Record(i).Item(0).Value().text_or_empty());
      d.cmdSair.user_click();
    });
    f.cmdSalvar.user_click();
    return rows;
  }
  // Shows the instance the registry holds and does not clear it. A test that needs blank fields a
  // second time has to unload the form first.
  frmDI_Detail& detail() {
    frmDI_Detail& f = Forms().get<frmDI_Detail>();
    f.Show();
    return f;
  }

  // As a fixture member it is destroyed only after TearDown has run, so it is still there while
  // the forms are unloaded.
  ui_test::TestHost host;
};

// These texts are compared whole with the rows of the dialog, so a change of wording or accent in
// the form has to be repeated here.
constexpr const char* kAfrmm =
    "O Valor da AFRMM deve ser informado no caso da via de transporte marítima.";
constexpr const char* kCnpj =
    "O campo CNPJ do adquirente ou do encomendante é obrigatório quando a importação for por "
    "conta e ordem ou por encomenda.";
constexpr const char* kBuyerState =
    "O campo UF do adquirente ou do encomendante é obrigatório quando a importação for por conta "
    "e ordem ou por encomenda.";

TEST_F(ImportDeclarationDialogsTest, AnEmptyDeclarationListsEveryMissingFieldAndBuildsNothing) {
  frmDI_Detail& f = detail();
  // Brazil's 26 states and the Federal District, with none chosen at the start.
  EXPECT_EQ(f.cboUF.ListCount(), 27);
  EXPECT_EQ(f.cboUF.ListIndex(), -1);
  // The order matters, as the two lists are compared element by element. The AFRMM, CNPJ and
  // buyer's state messages are absent because they depend on a route or a form of import, and
  // neither is chosen yet.
  EXPECT_EQ(
      refused_save(f),
      (Strings{
          "O campo Número da DI/DSI/DA é obrigatório.", "O campo Data de Registro é obrigatório.",
          "O campo Código do Exportador é obrigatório.",
          "O campo Data do Desembaraço é obrigatório.", "O campo UF do Desembaraço é obrigatório.",
          "O campo Cidade/Local do Desembaraço é obrigatório.",
          "O campo Via de Transporte é obrigatório.", "O campo Forma de Importação é obrigatório.",
          "Você deve adicionar uma ou mais Adições."}));
  EXPECT_TRUE(f.Visible());
  EXPECT_FALSE(f.Success());
  EXPECT_EQ(f.DI_Detail(), nullptr);
}

TEST_F(ImportDeclarationDialogsTest, TheRouteAndTheFormOfImportAskForTheirFields) {
  struct Case {
    const char* route;
    double afrmm;
    int form;  // entry of "Forma de Importação"
    const char* cnpj;
    const char* buyer_state;
    Strings expected;
  };
  // The AFRMM is required only for route 1, and 0.01 is the smallest amount that passes. Entries 1
  // and 2 of the form of import need both the CNPJ and the state, so the fourth case gets two
  // messages and the last, which gives both, is saved.
  const Case cases[] = {
      {"1 ", 0, 0, "", "", {kAfrmm}},
      {"1 ", 0.009, 0, "", "", {kAfrmm}},  // cut to 0,00 first
      {"4 ", 0, 0, "", "", {}},
      {"1 ", 0.01, 1, "", "", {kCnpj, kBuyerState}},
      {"1 ", 5, 2, "12345678000195", "RJ", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.route) + " " + std::to_string(c.afrmm) + " " +
                 std::to_string(c.form));
    // Starts each case from a new form; the one saved or refused in the case before would keep its
    // additions and its route.
    Forms().unload<frmDI_Detail>();
    frmDI_Detail& f = detail();
    fill(f);
    // Replaces the sea route and the 12.5 that fill() entered, so only the values of the case
    // decide the outcome.
    f.cboVia_Transporte.user_select(entry(f.cboVia_Transporte, c.route));
    f.txtValor_AFRMM.user_enter(c.afrmm);
    f.cboForma_Importacao.user_select(c.form);
    EXPECT_EQ(f.txtCNPJ_Adquirente.Enabled(), c.form != 0);
    // An empty string in the case means the field is left alone, which is also how the cases on
    // the importer's own account avoid the disabled fields.
    if (*c.cnpj) f.txtCNPJ_Adquirente.SetText(c.cnpj);
    if (*c.buyer_state) f.cboUF_Adquirente.user_select(entry(f.cboUF_Adquirente, c.buyer_state));
    if (c.expected.empty()) {
      f.cmdSalvar.user_click();
      ASSERT_TRUE(f.Success());
      EXPECT_FALSE(f.Visible());
    } else {
      EXPECT_EQ(refused_save(f), c.expected);
      EXPECT_FALSE(f.Success());
    }
  }
  // Back to the importer's own account: the acquirer's fields are emptied and disabled.
  frmDI_Detail& f = Forms().get<frmDI_Detail>();
  // This is the instance the last case saved with entry 2 and "RJ". It is not unloaded first, so
  // there is a buyer's state to be emptied.
  f.Show();
  f.cboForma_Importacao.user_select(0);
  EXPECT_FALSE(f.txtCNPJ_Adquirente.Enabled());
  EXPECT_EQ(f.cboUF_Adquirente.ListIndex(), -1);
}

TEST_F(ImportDeclarationDialogsTest, AdditionsAreCheckedOneAtATimeAndSavedInTheirOrder) {
  frmDI_Detail& f = detail();
  // The spaces around the number are there to be trimmed: the saved declaration must read "DI-9".
  fill(f, "  DI-9 ");
  const char* range = "O campo Número da Adição deve estar entre 1 e 999.";
  struct Case {
    double number;
    const char* maker;
    const char* refusal;
  };
  // 0 and 1000 lie just outside the range and 999 on its upper edge; a maker of blanks counts as
  // empty; 12.7 is accepted and becomes 12; the last case repeats the number 1 that fill() has
  // already added.
  for (const Case& c :
       {Case{0, "FAB", range}, Case{1000, "FAB", range},
        Case{5, "  ", "O campo Código do Fabricante é obrigatório."}, Case{999, "FAB", nullptr},
        Case{12.7, "FAB", nullptr}, Case{1, "FAB", nullptr}}) {
    SCOPED_TRACE(c.number);
    // The answer has to be waiting before add() clicks, since the refusal is a message box opened
    // during that click.
    if (c.refusal) host.answer(c.refusal, ui::vbOK);
    add(f, c.number, c.maker, 10.129);
  }
  ASSERT_EQ(f.rptAdicao.Records().Count(), 4);  // the one of fill() and three more
  EXPECT_EQ(f.rptAdicao.Records().Record(2).Item(0).Value().to_long(), 12);
  // The discount typed was 10.129, which the row rounds to 10,13 while the saved addition holds
  // 10.12.
  EXPECT_EQ(f.rptAdicao.Records().Record(2).Item(2).Caption(), "R$ 10,13");
  // Removing the selected row removes its addition.
  f.rptAdicao.user_select(f.rptAdicao.Rows().Row(1));
  // The rows are 1, 999, 12 and 1, and the selected one at index 1 is 999. What remains to be
  // saved is 1, 12, 1.
  f.cmdRemover.user_click();
  f.cmdSalvar.user_click();
  ASSERT_TRUE(f.Success());
  const Cls_DI_Detail& d = *f.DI_Detail();
  EXPECT_EQ(d.Numero, "DI-9");
  EXPECT_EQ(d.UF_Desembaraco, "SP");
  EXPECT_EQ(d.Via_Transporte, "1");
  // The stored code is not the list index: entry 0 is saved as "1".
  EXPECT_EQ(d.Forma_Importacao, "1");
  EXPECT_DOUBLE_EQ(d.Valor_AFRMM, 12.5);
  EXPECT_EQ(d.Data_Desembaraco, vb::DateTime::from_parts(2024, 3, 9));
  ASSERT_EQ(d.Count_Adicoes(), 3);
  EXPECT_EQ(d.adicoes[0].Numero_Adicao, 1);
  EXPECT_EQ(d.adicoes[1].Numero_Adicao, 12);
  EXPECT_DOUBLE_EQ(d.adicoes[1].Desconto, 10.12);  // cut, while the row shows it rounded
  EXPECT_EQ(d.adicoes[2].Numero_Adicao, 1);        // a repeated number is kept
}

TEST_F(ImportDeclarationDialogsTest, TheListChangesAndRemovesTheFirstDeclarationOfANumber) {
  auto list = std::make_shared<Cls_DI>();
  Cls_DI_Detail kept;
  kept.Numero = "123";
  kept.Codigo_Exportador = "OLD";
  // Number 7 tells this addition from the number 1 that fill() adds later.
  kept.Add_Adicoes({7, "X", 0, ""});
  list->Adicionar_DI(kept);
  // Adicionar keeps a number already listed.
  host.on_modal<frmDI>([&](frmDI& d) {
    // Registered inside the handler of frmDI because the detail dialog opens while the list dialog
    // is still modal. Each opening of the detail dialog gets its own handler, set just before the
    // click.
    host.on_modal<frmDI_Detail>([](frmDI_Detail& x) {
      fill(x, "123");
      x.cmdSalvar.user_click();
    });
    d.cmdAdicionar.user_click();
    ASSERT_EQ(d.rptDI.Records().Count(), 2);
    // Fechar builds nothing.
    host.on_modal<frmDI_Detail>([](frmDI_Detail& x) { x.cmdFechar.user_click(); });
    // The count stays at 2, so closing the detail dialog without saving must leave the list as it
    // was.
    d.cmdAdicionar.user_click();
    EXPECT_EQ(d.rptDI.Records().Count(), 2);
    // Alterar on the second row acts on the first declaration numbered 123, in place.
    Cls_DI_Detail* first = &list->Item(1);
    // "OLD" and the single addition prove that the first declaration was loaded, although the
    // second row is the one selected. fill() then adds to what was loaded instead of replacing it,
    // hence the two additions expected below.
    host.on_modal<frmDI_Detail>([](frmDI_Detail& x) {
      EXPECT_EQ(x.txtCodigo_Exportador.Text(), "OLD");
      EXPECT_EQ(x.rptAdicao.Records().Count(), 1);
      fill(x, "123");
      x.cmdSalvar.user_click();
    });
    d.rptDI.user_select(d.rptDI.Rows().Row(1));
    d.cmdAlterar.user_click();
    // The address is compared as well as the contents: a change that removed the declaration and
    // added a new one could pass the other checks, but other holders of the object would lose it.
    EXPECT_EQ(&list->Item(1), first);
    EXPECT_EQ(list->Item(1).Codigo_Exportador, "EXP-77");
    EXPECT_EQ(list->Item(1).Count_Adicoes(), 2);
    // The registration date picked by fill(), 5 March 2024, shown day first. The row is refreshed
    // together with the object.
    EXPECT_EQ(d.rptDI.Records().Record(0).Item(1).Value().text_or_empty(), "05/03/2024");
    // Remover asks, and No keeps both.
    d.rptDI.user_select(d.rptDI.Rows().Row(1));
    host.answer("Confirma a remoção?", ui::vbNo);
    d.cmdRemover.user_click();
    EXPECT_EQ(list->Count(), 2);
    // After the change both declarations carry "EXP-77", so the second is marked to show which one
    // survives. With the second row selected, the removal still takes the first declaration
    // numbered 123, and "SECOND" moves up to position 1.
    list->Item(2).Codigo_Exportador = "SECOND";
    host.answer("Confirma a remoção?", ui::vbYes);
    d.cmdRemover.user_click();
    d.cmdSalvar.user_click();
  });
  // The handler above runs inside this call, which returns the very list it was given, edited in
  // place.
  const std::shared_ptr<Cls_DI> edited = edit_import_declarations(list);
  EXPECT_EQ(edited, list);
  ASSERT_EQ(list->Count(), 1);
  EXPECT_EQ(list->Item(1).Codigo_Exportador, "SECOND");
  // Accepts either form of absence: no instance in the registry, or one that is no longer loaded.
  EXPECT_TRUE(Forms().find<frmDI>() == nullptr || !Forms().find<frmDI>()->loaded());
}

}  // namespace
}  // namespace purchasing::import
