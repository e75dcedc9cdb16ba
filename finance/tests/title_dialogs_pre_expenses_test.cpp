// Pre-expenses: the record form's checks and saving, the maintenance list's filters, marks and
// deletion, and the closing into one payable, which stamps only open pre-expenses so that two
// closings of the same ones never both succeed.
#include <gtest/gtest.h>

#include <future>

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/unsaved_input.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/screens/titles/frmAccount_ToPay.h"
#include "finance/screens/titles/pre_expenses/frmPre_Account_ToPay.h"
#include "finance/screens/titles/pre_expenses/frmPre_Account_ToPay_Maintenance.h"
#include "finance/tests/title_dialogs_fixture.h"
#include "finance/titles/pre_expenses/payable_entry.h"
#include "finance/titles/pre_expenses/pre_expense_store.h"
#include "finance/titles/title_store.h"
#include "platform/db/connection.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"

namespace finance::test {
namespace {

namespace pe = finance::pre_expenses;

class PreExpensesTest : public TitleDialogsTest {
 public:
  void SetUp() override {
    TitleDialogsTest::SetUp();
    Session().UserKey = "USER-A";
    conn().execute(
        "INSERT INTO Employee (empl_pkey, empl_code, empl_desc) VALUES ('010010000042',"
        " '0000042', ' JOÃO ')");
  }
  std::string pre_expense(const char* supplier, const char* value, vb::DateTime issued,
                          const char* category = "VIAGEM", const char* document = "RECIBO 1") {
    pe::PreExpense p;
    p.supplier = supplier;
    p.issued = issued;
    p.document = document;
    p.subject = "TÁXI";
    p.category = category;
    p.memo = "AEROPORTO";
    p.value = money(value);
    return pe::save(p);
  }
  frmPre_Account_ToPay_Maintenance& maintenance() {
    auto& m = Forms().renew<frmPre_Account_ToPay_Maintenance>();
    m.Show();
    return m;
  }
  static std::string listed(frmPre_Account_ToPay_Maintenance& m) {
    std::string out;
    for (int i = 1; i <= m.lvwPreAcc.ItemCount(); ++i) {
      ui::ListItem& item = m.lvwPreAcc.Item(i);
      out += item.Text() + " " + item.SubItems(1) + " " + item.SubItems(2) + " " +
             item.SubItems(4) + " " + item.SubItems(5) + ";";
    }
    return out;
  }
  // Marks the rows (1-based) of the list.
  static void mark(frmPre_Account_ToPay_Maintenance& m, std::initializer_list<int> rows) {
    for (int r : rows) m.lvwPreAcc.user_check(m.lvwPreAcc.Item(r), true);
  }
  // The payable form stand-in: saves a payable of the request's supplier and value, or none.
  void payable_entry(bool save, std::vector<pe::PayableEntryRequest>* seen = nullptr) {
    Session().State<pe::PayableEntry>().open = [this, save,
                                                seen](const pe::PayableEntryRequest& r) {
      if (seen) seen->push_back(r);
      if (!save) return std::string();
      Cls_FinanceMoviment fm = engine();
      fm.Account_ToPay.Mofi_Fkey = kIssue;
      fm.Account_ToPay.Dist_Fkey = "01" + r.supplier_code;
      fm.Account_ToPay.ValorEmissao = money(r.value_text.c_str());
      fm.Account_ToPay.Add_Account("0100A", 100);
      std::string key;
      finance::titles::save_payable(fm, key, std::nullopt, r.inside_save);
      return key;
    };
  }
  const vb::DateTime day10 = vb::DateTime::from_parts(2026, 3, 10);
  const vb::DateTime day11 = vb::DateTime::from_parts(2026, 3, 11);
  const vb::DateTime day12 = vb::DateTime::from_parts(2026, 3, 12);
};

TEST_F(PreExpensesTest, TheMenuCommandShowsTheMaintenanceAndNewOpensTheRecordForm) {
  const shell::CommandRegistry::Handler* command = registry.find("CALL_Financ_Pre_Despesas");
  ASSERT_NE(command, nullptr);
  (*command)();
  auto* m = Forms().find<frmPre_Account_ToPay_Maintenance>();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->Visible());
  EXPECT_EQ(m->dtpInicio.Value(), vb::DateTime::from_parts(2026, 2, 28));
  host.on_modal<frmPre_Account_ToPay>([](frmPre_Account_ToPay& f) { f.cmdCancelar.user_click(); });
  m->tbrPre.user_click("Novo");
  EXPECT_EQ(Forms().find<frmPre_Account_ToPay>(), nullptr);
}

TEST_F(PreExpensesTest, TheRecordFormChecksInOrderAndSavesTheCodesTyped) {
  frmPre_Account_ToPay& f = Forms().renew<frmPre_Account_ToPay>();
  f.Show();
  const std::pair<std::function<void()>, const char*> steps[] = {
      {[] {}, "O campo Cedente é obrigatório."},
      {[&] {
         f.perCedente.SetCode("9");
         f.perCedente.RaiseLookup(ui::kLookupCode);
         f.txtDescricao.SetText("TÁXI");  // the document is still empty: its message comes first
       },
       "O campo Documento é obrigatório."},
      {[&] {
         f.txtDocumento.SetText(" R-7 ");
         f.txtDescricao.SetText("   ");
       },
       "O campo Assunto é obrigatório."},
      {[&] { f.txtDescricao.SetText("TÁXI"); }, "O campo Descrição é obrigatório."},
      {[&] { f.txtMemo.SetText("AEROPORTO"); }, "O campo Categoria é obrigatório."},
      {[&] { f.cboCategoria.SetText("VIAGEM"); }, "O campo Valor é obrigatório."},
  };
  for (const auto& [fix, message] : steps) {
    fix();
    host.answer(message, ui::vbOK);
    f.cmdSave.user_click();
  }
  EXPECT_EQ(count("SELECT count(*) FROM Pre_Account_ToPay"), 0);
  EXPECT_EQ(f.perCedente.Code(), "000009");
  f.perEmployee.SetCode("42");
  f.perEmployee.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.perEmployee.Description(), "JOÃO");
  f.txtValor.SetValue(12.5);
  f.cmdSave.user_click();
  EXPECT_EQ(text("SELECT prap_dist_fkey || '|' || prap_empl_fkey || '|' || prap_documento || '|'"
                 " || prap_valor::numeric(9,2) || '|' || prap_cuse_fkey || '|' ||"
                 " to_char(prap_regi_date, 'DD/MM/YYYY') FROM Pre_Account_ToPay"),
            "01000009|010010000042|R-7|12.50|USER-A|15/03/2026");
}

TEST_F(PreExpensesTest, SavingAnExistingPreExpenseLeavesItsClosingAndTakesTheUser) {
  const std::string key = pre_expense("01000009", "40", day10);
  conn().execute(
      "UPDATE Pre_Account_ToPay SET prap_topa_fkey = 'T1', prap_close_date = '2026-03-11'"
      " WHERE prap_pkey = $1",
      {db::Value(key)});
  Session().UserKey = "USER-B";
  frmPre_Account_ToPay& f = Forms().renew<frmPre_Account_ToPay>();
  f.VoqLoad(key);
  f.Show();
  EXPECT_EQ(f.perCedente.Description(), "FORNECEDOR LTDA");
  EXPECT_TRUE(f.perEmployee.Code().empty());
  EXPECT_EQ(f.cboCategoria.Text(), "VIAGEM");
  f.cmdSave.user_click();
  EXPECT_EQ(text("SELECT prap_cuse_fkey || '|' || prap_topa_fkey || '|' ||"
                 " COALESCE(prap_empl_fkey, 'NULL') || '|' || to_char(prap_close_date,"
                 " 'DD/MM') FROM Pre_Account_ToPay"),
            "USER-B|T1|NULL|11/03");
  EXPECT_EQ(count("SELECT count(*) FROM Pre_Account_ToPay"), 1);
}

TEST_F(PreExpensesTest, TheListFollowsItsFilters) {
  pre_expense("01000009", "10", vb::DateTime::from_parts(2026, 3, 15, 23, 59, 0), "VIAGEM",
              "RECIBO 10");
  pre_expense("01000010", "20", day10, "ALIMENTAÇÃO", "NF 55");
  pre_expense("01000009", "30", vb::DateTime::from_parts(2026, 2, 1), "VIAGEM", "X");
  const std::string closed = pre_expense("01000009", "5", day11, "VIAGEM", "RECIBO 2");
  conn().execute("UPDATE Pre_Account_ToPay SET prap_topa_fkey = 'T1' WHERE prap_pkey = $1",
                 {db::Value(closed)});
  frmPre_Account_ToPay_Maintenance& m = maintenance();
  EXPECT_EQ(m.panTotal.Caption(), "R$ 0,00");
  m.cmdRefreshGrid.user_click();  // from 28/02 to today: the 15/03 late evening one is in
  EXPECT_EQ(listed(m),
            "10/03/2026 NF 55 OUTRO FORNECEDOR 20,00 SIM;11/03/2026 RECIBO 2 FORNECEDOR LTDA 5,00"
            " NÃO;15/03/2026 RECIBO 10 FORNECEDOR LTDA 10,00 SIM;");
  EXPECT_EQ(m.panTotal.Caption(), "R$ 35,00");
  struct Case {
    std::function<void()> set;
    const char* rows;  // documents listed
  };
  const Case cases[] = {
      {[&] { m.optAbertos.user_click(); }, "NF 55,RECIBO 10,"},
      {[&] { m.optFechado.user_click(); }, "RECIBO 2,"},
      {[&] {
         m.optTodos.user_click();
         m.txtDocumento.SetText("CIBO");
       },
       "RECIBO 2,RECIBO 10,"},
      {[&] {
         m.txtDocumento.SetText("");
         m.dtpInicio.SetValue(std::nullopt);
         m.cboCategoria.user_select("VIAGEM");
       },
       "X,RECIBO 2,RECIBO 10,"},
      {[&] {
         m.cboCategoria.SetListIndex(0);
         m.perCedente.SetCode("10");
         m.perCedente.RaiseLookup(ui::kLookupCode);
       },
       "NF 55,"},
  };
  for (const Case& c : cases) {
    c.set();
    m.cmdRefreshGrid.user_click();
    std::string docs;
    for (int i = 1; i <= m.lvwPreAcc.ItemCount(); ++i)
      docs += m.lvwPreAcc.Item(i).SubItems(1) + ",";
    EXPECT_EQ(docs, c.rows);
  }
  const pe::FilterText t = pe::build_filter(m.BuildFilter());
  EXPECT_EQ(t.formula, "{pre_account_topay.prap_dist_fkey} = '01000010'");
}

TEST_F(PreExpensesTest, BothListingsPrintWhatTheFiltersSelect) {
  pre_expense("01000009", "10", day10, "VIAGEM", "RECIBO 10");
  Marn_Generic::SaveSetting("Report_Directory", "S",
                            voq::test::source_path("finance/reports") + "/", "", "");
  frmPre_Account_ToPay_Maintenance& m = maintenance();
  m.txtDocumento.SetText("CIBO");
  m.optAbertos.SetValue(true);
  EXPECT_EQ(pe::build_filter(m.BuildFilter()).formula,
            "{pre_account_topay.prap_regi_date} >= DATE(2026,02,28) AND"
            " {pre_account_topay.prap_regi_date} <= DATE(2026,03,15) AND"
            " ISNULL({pre_account_topay.prap_topa_fkey}) AND"
            " {pre_account_topay.prap_documento} LIKE '*CIBO*'");
  for (int report : {0, 1}) {
    m.cboType.SetListIndex(report);
    m.cmdPrinter.user_click();  // the preview opens on its own; a failure would be a message
  }
  EXPECT_TRUE(host.dialogs().empty()) << host.dialog_texts().front();
}

TEST_F(PreExpensesTest, MarksAndDeletionKeepToTheirRules) {
  pre_expense("01000009", "10", day10);
  const std::string closed = pre_expense("01000009", "5", day11, "VIAGEM", "RECIBO 2");
  pre_expense("01000010", "7", day12, "VIAGEM", "RECIBO 3");
  conn().execute("UPDATE Pre_Account_ToPay SET prap_topa_fkey = 'T1' WHERE prap_pkey = $1",
                 {db::Value(closed)});
  frmPre_Account_ToPay_Maintenance& m = maintenance();
  m.cmdRefreshGrid.user_click();
  host.answer("Nenhuma pré-despesa foi selecionada para fechamento!", ui::vbOK);
  m.tbrPre.user_click("Fechar");
  host.answer("Este item já encontra-se fechado e não pode mais ser marcado.", ui::vbOK);
  mark(m, {2});
  EXPECT_FALSE(m.lvwPreAcc.Item(2).Checked());
  mark(m, {1, 3});
  host.answer("As pré-despesas marcadas não pertencem ao mesmo fornecedor.", ui::vbOK);
  m.tbrPre.user_click("Fechar");
  m.tbrPre.user_click("Excluir");  // no row selected: nothing
  m.lvwPreAcc.user_click(m.lvwPreAcc.Item(2));
  host.answer("Confirma exclusão da Pré-Despesa?", ui::vbNo);
  m.tbrPre.user_click("Excluir");
  host.answer("Confirma exclusão da Pré-Despesa?", ui::vbYes);
  m.tbrPre.user_click("Excluir");
  EXPECT_EQ(count("SELECT count(*) FROM Pre_Account_ToPay"), 2);
  EXPECT_EQ(m.lvwPreAcc.ItemCount(), 2);
  EXPECT_EQ(m.panTotal.Caption(), "R$ 22,00");  // until the next refresh
}

TEST_F(PreExpensesTest, ClosingStampsTheMarkedPreExpensesWithTheTitleSaved) {
  pre_expense("01000009", "10.25", day10);
  pre_expense("01000009", "20", day11, "VIAGEM", "RECIBO 2");
  frmPre_Account_ToPay_Maintenance& m = maintenance();
  m.optAbertos.user_click();
  m.cmdRefreshGrid.user_click();
  std::vector<pe::PayableEntryRequest> seen;
  payable_entry(false, &seen);
  mark(m, {1, 2});
  m.tbrPre.user_click("Fechar");  // left without saving: nothing changes, the marks stay
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].supplier_code, "000009");
  EXPECT_EQ(seen[0].value_text, "30,25");
  EXPECT_EQ(count("SELECT count(*) FROM Pre_Account_ToPay WHERE prap_topa_fkey IS NULL"), 2);
  EXPECT_TRUE(m.lvwPreAcc.Item(1).Checked());
  payable_entry(true);
  m.tbrPre.user_click("Fechar");
  const std::string title = text("SELECT topa_pkey FROM Account_ToPay");
  EXPECT_EQ(count("SELECT count(*) FROM Pre_Account_ToPay WHERE prap_topa_fkey = $1 AND"
                  " prap_close_date IS NOT NULL",
                  title),
            2);
  EXPECT_EQ(m.lvwPreAcc.ItemCount(), 0);  // refreshed: "Abertos" lists none
}

TEST_F(PreExpensesTest, ThePayableFormOpensWithTheSupplierAndTotalAndHandsBackItsKey) {
  conn().execute(
      "INSERT INTO cash_flow (cafl_pkey, cafl_code, cafl_desc, cafl_natu, cafl_inativo) VALUES"
      " ('010010010', '0010', 'VIAGENS', 'D', false)");
  pre_expense("01000009", "10.25", day10);
  pre_expense("01000009", "20", day11, "VIAGEM", "RECIBO 2");
  frmPre_Account_ToPay_Maintenance& m = maintenance();
  m.cmdRefreshGrid.user_click();
  mark(m, {1, 2});
  host.on_modal<frmAccount_ToPay>([](frmAccount_ToPay& f) {
    EXPECT_EQ(f.perCedente.Description(), "FORNECEDOR LTDA");
    EXPECT_EQ(f.txtValu.Text(), "30,25");
    f.txtDesc.user_replace("DESPESAS DE VIAGEM");
    f.txtDocu_Numb.user_replace("PD-1");
    f.perFluxoCaixa.SetCode("10");
    f.perFluxoCaixa.RaiseLookup(ui::kLookupCode);
    f.cmdSalvar.user_click();
  });
  m.tbrPre.user_click("Fechar");
  const std::string title = text("SELECT topa_pkey FROM Account_ToPay");
  ASSERT_FALSE(title.empty());
  EXPECT_EQ(text("SELECT topa_dist_fkey || '|' || topa_valu::numeric(9,2) FROM Account_ToPay"),
            "01000009|30.25");
  EXPECT_EQ(count("SELECT count(*) FROM Pre_Account_ToPay WHERE prap_topa_fkey = $1", title), 2);
  EXPECT_EQ(Forms().find<frmAccount_ToPay>(), nullptr);
}

// The stamping is part of the payable's save: when another workstation closed one of the
// pre-expenses while the payable form was open, the save is refused whole, with its message,
// and the user leaves the form with nothing saved.
TEST_F(PreExpensesTest, AClosingThatLostTheRaceSavesNoTitle) {
  constexpr const char* kLost =
      "Uma ou mais pré-despesas marcadas já foram fechadas ou excluídas em outra estação. O "
      "título não foi gerado; atualize a lista.";
  conn().execute(
      "INSERT INTO cash_flow (cafl_pkey, cafl_code, cafl_desc, cafl_natu, cafl_inativo) VALUES"
      " ('010010010', '0010', 'VIAGENS', 'D', false)");
  const std::string a = pre_expense("01000009", "10", day10);
  pre_expense("01000009", "20", day11, "VIAGEM", "RECIBO 2");
  frmPre_Account_ToPay_Maintenance& m = maintenance();
  m.cmdRefreshGrid.user_click();
  mark(m, {1, 2});
  host.on_modal<frmAccount_ToPay>([&](frmAccount_ToPay& f) {
    f.txtDesc.user_replace("DESPESAS DE VIAGEM");
    f.txtDocu_Numb.user_replace("PD-1");
    f.perFluxoCaixa.SetCode("10");
    f.perFluxoCaixa.RaiseLookup(ui::kLookupCode);
    conn().execute("UPDATE Pre_Account_ToPay SET prap_topa_fkey = 'OTHER' WHERE prap_pkey = $1",
                   {db::Value(a)});
    host.answer(kLost, ui::vbOK);
    f.cmdSalvar.user_click();
    EXPECT_TRUE(f.CurrentKey().empty());
    host.answer(core::kDiscardQuestion, ui::vbYes);  // what was typed is not kept
    f.cmdSair.user_click();
  });
  m.tbrPre.user_click("Fechar");
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay"), 0);
  EXPECT_EQ(text("SELECT string_agg(COALESCE(prap_topa_fkey, '-'), ',' ORDER BY prap_valor)"
                 " FROM Pre_Account_ToPay"),
            "OTHER,-");
  // The refusal is the one message of the save, shown by the payable form after its rollback.
  EXPECT_EQ(host.dialog_texts(), (std::vector<std::string>{kLost, core::kDiscardQuestion}));
}

TEST_F(PreExpensesTest, TwoClosingsOfTheSamePreExpensesCannotBothSucceed) {
  const std::vector<std::string> keys = {pre_expense("01000009", "10", day10),
                                         pre_expense("01000009", "20", day10)};
  db::Connection& mine = Session().Connection();
  mine.begin_transaction();
  ASSERT_TRUE(pe::close_into(mine, keys, "T-FIRST"));
  // The second workstation waits on the rows, then finds them closed.
  auto second = std::async(std::launch::async, [&] {
    db::Connection other(params());
    other.begin_transaction();
    const bool closed = pe::close_into(other, keys, "T-SECOND");
    other.commit();
    return closed;
  });
  EXPECT_EQ(second.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  mine.commit();
  EXPECT_FALSE(second.get());
  EXPECT_EQ(count("SELECT count(*) FROM Pre_Account_ToPay WHERE prap_topa_fkey = 'T-FIRST'"), 2);
  // A closing never stamps some of its pre-expenses and not the others.
  const std::string third = pre_expense("01000009", "5", day10);
  mine.begin_transaction();
  EXPECT_FALSE(pe::close_into(mine, {third, keys[0]}, "T-THIRD"));
  mine.commit();
  EXPECT_EQ(count("SELECT count(*) FROM Pre_Account_ToPay WHERE prap_topa_fkey IS NULL"), 1);
}

}  // namespace
}  // namespace finance::test
