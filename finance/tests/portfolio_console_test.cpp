// The portfolio console: which titles its filters list, the ticking of one customer's rows,
// the commands' refusals, the interest posted from the interest dialog, and the commands
// disabled without an open cash desk.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/session/session_context.h"
#include "finance/dialogs/portfolio_store.h"
#include "finance/screens/dialogs/frmAccount_Down.h"
#include "finance/screens/dialogs/frmAccount_ToReceive_Maintenance.h"
#include "finance/screens/dialogs/frmJuros.h"
#include "finance/tests/portfolio_test_fixture.h"
#include "platform/db/connection.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace finance::test {
namespace {

using dialogs::PortfolioFilter;
using dialogs::PortfolioStatus;

class PortfolioConsoleTest : public PortfolioTest {
 public:
  void SetUp() override {
    PortfolioTest::SetUp();
    a_ = receivable({"100"});
    b_ = receivable({"50", "01000002", kPromissory, "000200/1", "30/03/2026 18:00:00", "002"});
    receivable({"70", "01000001", kCash, "000300/1"});  // not in portfolio
    d_ = receivable({"30", "01000001", kCollection, "ABC/1", "10/03/2026"});
    post(2, d_, kSettle, "30");
  }

  std::vector<std::string> listed(const PortfolioFilter& f) {
    std::vector<std::string> docs;
    for (const dialogs::PortfolioRow& r : dialogs::portfolio_titles(f)) docs.push_back(r.document);
    std::sort(docs.begin(), docs.end());
    return docs;
  }

  ui_test::TestHost host;
  std::string a_, b_, d_;
};

TEST_F(PortfolioConsoleTest, TheFiltersPickThePortfolioTitles) {
  const vb::DateTime from = vb::DateTime::from_parts(2026, 3, 15);
  const vb::DateTime to = vb::DateTime::from_parts(2026, 3, 30);
  struct Case {
    const char* what;
    PortfolioFilter filter;
    std::vector<std::string> documents;
  };
  const std::vector<Case> cases = {
      {"all", {}, {"000100/1", "000200/1", "ABC/1"}},
      {"period, its end day whole", {from, to}, {"000100/1", "000200/1"}},
      {"customer", {{}, {}, {"01000001"}}, {"000100/1", "ABC/1"}},
      {"document replaces period and customer", {from, to, {"01000002"}, "abc"}, {"ABC/1"}},
      {"document is a value, not a pattern", {{}, {}, {}, "%"}, {}},
      {"branch", {{}, {}, {}, "", "002"}, {"000200/1"}},
      {"pending", {{}, {}, {}, "", "", PortfolioStatus::Pending}, {"000100/1", "000200/1"}},
      {"settled", {{}, {}, {}, "", "", PortfolioStatus::Settled}, {"ABC/1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(listed(c.filter), c.documents) << c.what;
}

TEST_F(PortfolioConsoleTest, TickedRowsAreOfOneCustomer) {
  frmAccount_ToReceive_Maintenance& f = Forms().renew<frmAccount_ToReceive_Maintenance>();
  f.Show();
  f.dtrPeriodo.user_pick(std::nullopt, std::nullopt);
  f.cmdRefreshGrid.user_click();
  ASSERT_EQ(f.lvwToReceive.ItemCount(), 3);
  EXPECT_EQ(f.panTotalLiquido.Caption(), "150,00");
  const auto row = [&](const std::string& key) -> ui::ListItem& {
    for (int i = 1; i <= f.lvwToReceive.ItemCount(); ++i)
      if (f.lvwToReceive.Item(i).SubItems(frmAccount_ToReceive_Maintenance::kKey) == key)
        return f.lvwToReceive.Item(i);
    throw std::runtime_error("no row");
  };
  f.lvwToReceive.user_check(row(a_), true);
  f.lvwToReceive.user_check(row(d_), true);
  EXPECT_EQ(f.panTotalMarcado.Caption(), "100,00");
  host.answer("Não é possível marcar títulos de diferentes sacados.", ui::vbOK);
  f.lvwToReceive.user_check(row(b_), true);
  EXPECT_FALSE(row(b_).Checked());
  EXPECT_EQ(f.panTotalMarcado.Caption(), "100,00");

  // Commands on the selected row: a settled title is neither received nor given interest, and
  // a pending one gives no receipt.
  f.lvwToReceive.user_click(row(d_));
  host.answer("Somente títulos pendentes podem ser recebidos.", ui::vbOK);
  f.CommandBars_NF.user_execute(*f.command("Baixar"));
  host.answer("Somente títulos pendentes podem ser ajustados.", ui::vbOK);
  f.CommandBars_NF.user_execute(*f.command("Juros"));
  f.lvwToReceive.user_click(row(a_));
  host.answer("Somente títulos liquidados podem emitir recibo.", ui::vbOK);
  f.CommandBars_NF.user_execute(*f.command("Imprimir_Recibo"));

  f.cmdRefreshGrid.user_click();
  EXPECT_EQ(f.panTotalMarcado.Caption(), "0,00");
  f.cmdClear.user_click();
  EXPECT_EQ(f.lvwToReceive.ItemCount(), 0);
  EXPECT_EQ(f.panTotalLiquido.Caption(), "0,00");
  f.Unload();
}

TEST_F(PortfolioConsoleTest, InterestFromTheDialogIsPostedOnTheTitle) {
  frmAccount_ToReceive_Maintenance& f = Forms().renew<frmAccount_ToReceive_Maintenance>();
  f.Show();
  f.cmdRefreshGrid.user_click();  // due today .. 15 days ahead: A, then B
  ASSERT_EQ(f.lvwToReceive.ItemCount(), 2);
  f.lvwToReceive.user_click(f.lvwToReceive.Item(1));
  host.on_modal<frmJuros>([&](frmJuros& j) {
    EXPECT_EQ(j.panValor_Original.Caption(), "R$ 100,00");
    j.tabJuros.SetTab(1);
    j.txtValor_Juros.user_enter(12.34);
    host.answer(ui::vbYes);
    j.cmdRenegociar.user_click();
  });
  f.CommandBars_NF.user_execute(*f.command("juros"));
  EXPECT_EQ(amount("SELECT tore_valu_liqu FROM Account_ToReceive WHERE tore_pkey = $1", a_),
            money("112.34"));
  EXPECT_EQ(text("SELECT remo_memo FROM Account_ToReceive_Moviment WHERE remo_mofi_fkey ="
                 " '010004' AND remo_tore_fkey = $1",
                 a_),
            "SISTEMA: JUROS TELA DE RECEBIMENTO EM CARTEIRA");
  EXPECT_EQ(f.lvwToReceive.Item(1).SubItems(frmAccount_ToReceive_Maintenance::kNet), "112,34");

  // "Receber" opens the portfolio receipt on the selected title.
  f.lvwToReceive.user_click(f.lvwToReceive.Item(1));
  host.on_modal<frmAccount_Down>([&](frmAccount_Down& d) {
    EXPECT_EQ(d.panLiquido.Caption(), "R$ 112,34");
    d.cmdCancelar.user_click();
  });
  f.CommandBars_NF.user_execute(*f.command("Baixar"));

  conn().execute("UPDATE Moviment_Finance_Type SET mofi_juros = 0");
  f.lvwToReceive.user_click(f.lvwToReceive.Item(1));
  host.answer(
      "Não há nenhum movimento configurado para juros. Informe ao administrador do sistema.",
      ui::vbOK);
  f.CommandBars_NF.user_execute(*f.command("Juros"));
  f.Unload();
}

TEST_F(PortfolioConsoleTest, WithoutAnOpenCashDeskOnlyFecharWorks) {
  struct Case {
    const char* sql;
    const char* notice;
  };
  for (const Case& c :
       {Case{"UPDATE Cash_Desk SET cade_end__time = GETDATE()",
             "ATENÇÃO: Recurso de recebimento habilitado somente quando o caixa está aberto."},
        Case{"DELETE FROM CashDesk_Account_Specific",
             "ATENÇÃO: Recurso de recebimento disponível somente com controle de caixa."}}) {
    conn().execute(c.sql);
    host.answer(c.notice, ui::vbOK);
    frmAccount_ToReceive_Maintenance& f = Forms().renew<frmAccount_ToReceive_Maintenance>();
    f.Show();
    EXPECT_FALSE(f.receipts_enabled());
    EXPECT_FALSE(f.command("Baixar")->Enabled());
    EXPECT_FALSE(f.command("Imprimir_Recibo")->Enabled());
    EXPECT_TRUE(f.command("Fechar")->Enabled());
    f.cmdRefreshGrid.user_click();
    EXPECT_EQ(f.lvwToReceive.ItemCount(), 2);
    f.CommandBars_NF.user_execute(*f.command("Fechar"));
    EXPECT_FALSE(f.Visible());
  }
}

TEST_F(PortfolioConsoleTest, PrintsTheNoteInWordsAndTheTermOfTheTitlesInvoice) {
  conn().execute_script(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_seri, fiou_cust_fkey,"
      " fiou_valu) VALUES ('NF1', '000055', '1', '01000002', 50);");
  conn().execute("UPDATE Account_ToReceive SET tore_fiou_fkey = 'NF1' WHERE tore_pkey = $1", {b_});
  frmAccount_ToReceive_Maintenance& f = Forms().renew<frmAccount_ToReceive_Maintenance>();
  f.Show();
  const auto folder = [&](const char* area) {
    conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'Report_Directory'",
                   {db::Value(voq::test::source_path(area))});
  };
  folder("fiscal/reports");
  f.Imprimir_Promissoria(b_);
  EXPECT_EQ(text("SELECT tore_extenso FROM Account_ToReceive WHERE tore_pkey = $1", b_),
            "cinquenta Reais");
  folder("finance/reports");
  f.Imprimir_Termo(b_);
  std::vector<std::string> shown;
  for (ui::Form* form : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form)) shown.push_back(p->Caption());
  EXPECT_EQ(shown, (std::vector<std::string>{"Notas Promissórias - PREVIEW",
                                             "Termo de Confissão de Dívida - PREVIEW"}));
  host.answer(
      "Atenção! O título selecionado não possui nota fiscal atrelado a ele, não sendo possível a "
      "emissão do termo.",
      ui::vbOK);
  f.Imprimir_Termo(a_);
  frmPreview_Crystal::close_all();
  f.Unload();
}

}  // namespace
}  // namespace finance::test
