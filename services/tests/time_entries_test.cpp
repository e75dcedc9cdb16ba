// The time entries of a service order from the console's command: a technician's work started
// and concluded with the hours counted in whole minutes, the order taking the technician's
// status, a checking entry held open while products are still to withdraw and concluding only
// itself, and two workstations concluding one entry.
#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/forms/form_instances.h"
#include "forms/screens/search/frmSearch.h"
#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "platform/ui/form_registry.h"
#include "services/screens/billing/frmOS_Apontamentos.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"
#include "services/tests/service_order_fixture.h"

namespace services::test {
namespace {

using billing::frmOS_Apontamentos;

class TimeEntriesTest : public ServiceOrderTest {
 protected:
  void SetUp() override {
    ServiceOrderTest::SetUp();
    conn().execute_script(R"(
INSERT INTO Employee (empl_pkey, empl_desc) VALUES ('010010000001', 'Bruno'), ('010010000002', 'Carla');
INSERT INTO Techinical_Production (tcpr_pkey, tcpr_alia, tcpr_os_apontamento, tcpr_os_conferencia,
  tcpr_osst_fkey) VALUES ('010010000001', 'BRUNO', 1, 0, 'EX'), ('010010000002', 'CARLA', 1, 1, NULL);
)");
    order("O1", "0000000001");
  }
  void TearDown() override {
    Forms().unload<frmOS_Apontamentos>();
    clock.reset();
    ServiceOrderTest::TearDown();
  }
  void at(int h, int m, int s) {
    clock.reset();
    clock.emplace(vb::DateTime::from_parts(2024, 3, 11, h, m, s),
                  std::initializer_list<db::Connection*>{&Session().Connection()});
  }
  static void choose(ui_test::TestHost& h, const std::string& alias) {
    h.on_modal<frmSearch>([alias](frmSearch& s) {
      s.txtSearch.SetText(alias);
      s.cmdLP_RefreshGrid.user_click();
      ASSERT_EQ(s.rptSearch.Rows().Count(), 1);
      s.rptSearch.user_select(s.rptSearch.Rows().Row(0));
      s.cmdClose.user_click();
    });
  }
  // The description dialog: the text typed and confirmed, or cancelled.
  static void describe(ui_test::TestHost& h, std::optional<std::string> text) {
    h.on_modal<frmMemo>([text](frmMemo& m) {
      if (!text) return m.cmdCancel.user_click();
      m.txtMemo.SetText(*text);
      m.cmdSave.user_click();
    });
  }
  static void run(frmOS_Apontamentos& f, const char* key) {
    for (int i = 1; i <= f.CommandBars.Count(); ++i)
      for (int c = 1; c <= f.CommandBars.Item(i).Controls().Count(); ++c) {
        ui::CommandBarControl& control = f.CommandBars.Item(i).Controls().Item(c);
        if (control.Parameter() == key) return f.CommandBars.user_execute(control);
      }
    FAIL() << "no command " << key;
  }
  static void select(frmOS_Apontamentos& f, const std::string& employee) {
    for (ui::ReportRow* r : f.rptApontamentos.Rows())
      if (r->Record()->Item(0).Value().text_or_empty() == employee)
        return (void)f.rptApontamentos.user_select(*r);
    FAIL() << "no row of " << employee;
  }
  static void open(const std::function<void(frmOS_Apontamentos&)>& fn, ui_test::TestHost& h) {
    h.on_modal<frmOS_Apontamentos>([fn](frmOS_Apontamentos& f) {
      fn(f);
      if (f.loaded()) f.Unload();
    });
    mod_frmOS_Maintenance::console_openers().detail_view("APONTAMENTOS", "O1");
  }
  std::string entries() {
    return scalar(
        "SELECT string_agg(osap_empl_fkey || ':' || COALESCE(osap_memo, '') || ':' ||"
        " trim_scale(osap_horas) || ':' || (osap_data_termino IS NOT NULL)::text, ' '"
        " ORDER BY osap_empl_fkey) FROM OS_Apontamentos");
  }
  std::optional<voq::test::ClockPin> clock;
};

TEST_F(TimeEntriesTest, AWorkEntryIsStartedAndConcludedWithTheHoursInWholeMinutes) {
  at(8, 0, 50);
  open(
      [&](frmOS_Apontamentos& f) {
        choose(host, "BRUNO");
        describe(host, std::nullopt);  // no description yet: the entry is still made
        run(f, "Iniciar");
        ASSERT_EQ(f.rptApontamentos.Records().Count(), 1);
        EXPECT_EQ(f.rptApontamentos.Records().Record(0).Item(2).Caption(), "PENDENTE");
        EXPECT_EQ(scalar("SELECT oser_osst_fkey FROM OS"), "EX");  // the technician's status
        at(9, 0, 10);
        select(f, "Bruno");
        host.answer("Confirma conclusão do apontamento?", ui::vbYes);
        describe(host, std::string("  "));
        host.answer("A descrição da atividade é obrigatória.", ui::vbOK);
        run(f, "Concluir");
        EXPECT_EQ(entries(), "010010000001::0:false");
        select(f, "Bruno");
        host.answer("Confirma conclusão do apontamento?", ui::vbYes);
        describe(host, std::string("Troca de válvula"));
        run(f, "Concluir");
        EXPECT_EQ(f.rptApontamentos.Records().Record(0).Item(2).Caption(), "11/03/2024 09:00");
        select(f, "Bruno");
        host.answer("Apontamento já concluído.", ui::vbOK);
        run(f, "Concluir");
      },
      host);
  EXPECT_EQ(entries(), "010010000001:Troca de válvula:1:true");
  // A cancelled search writes nothing.
  open(
      [&](frmOS_Apontamentos& f) {
        host.on_modal<frmSearch>([](frmSearch& s) { s.user_close(); });
        host.answer("Apontamento cancelado.", ui::vbOK);
        run(f, "Iniciar");
      },
      host);
  EXPECT_EQ(count("OS_Apontamentos"), 1);
}

TEST_F(TimeEntriesTest, ACheckingEntryWaitsForTheWithdrawalsAndConcludesOnlyItself) {
  product("P1");
  item("I1", "O1", "P1", 2);
  at(8, 0, 0);
  open(
      [&](frmOS_Apontamentos& f) {
        choose(host, "BRUNO");
        describe(host, std::string("Montagem"));
        run(f, "Iniciar");
        choose(host, "CARLA");
        describe(host, std::string("CONFERÊNCIA"));
        host.answer("ATENÇÃO! Existem produtos pendentes de retirada.", ui::vbOK);
        run(f, "Conferencia");
        at(10, 0, 0);
        select(f, "Carla");
        host.answer("Confirma conclusão do apontamento?", ui::vbYes);
        describe(host, std::string("Conferido"));
        host.answer(
            "Não é possível encerrar a conferência pois existem produtos pendentes de retirada.",
            ui::vbOK);
        run(f, "Concluir");
        EXPECT_EQ(entries(), "010010000001:Montagem:0:false 010010000002:CONFERÊNCIA:0:false");
        conn().execute(
            "INSERT INTO OS_Itens_Retirada (osrt_oser_fkey, osrt_prod_fkey, osrt_qtde,"
            " osrt_osit_fkey) VALUES ('O1', 'P1', 2, 'I1')");
        select(f, "Carla");
        host.answer("Confirma conclusão do apontamento?", ui::vbYes);
        describe(host, std::string("Conferido"));
        run(f, "Concluir");
      },
      host);
  // Bruno's work stays open: concluding the checking closes nothing else.
  EXPECT_EQ(entries(), "010010000001:Montagem:0:false 010010000002:Conferido:2:true");
}

TEST_F(TimeEntriesTest, TwoWorkstationsConcludingOneEntryConcludeItOnce) {
  conn().execute(
      "INSERT INTO OS_Apontamentos (osap_pkey, osap_oser_fkey, osap_empl_fkey, osap_data_inicio,"
      " osap_horas) VALUES ('A1', 'O1', '010010000001', '2024-03-11 08:00', 0)");
  const std::vector<int> outcomes =
      voq::test::run_as_processes(2, [&](int i, const auto& together) {
        become_workstation();
        ui_test::TestHost& station = *new ui_test::TestHost;
        int result = 0;
        station.on_modal<frmOS_Apontamentos>([&](frmOS_Apontamentos& f) {
          select(f, "Bruno");
          station.answer("Confirma conclusão do apontamento?", ui::vbYes);
          station.on_modal<frmMemo>([&](frmMemo& m) {
            together();
            m.txtMemo.SetText(i == 0 ? "Primeira" : "Segunda");
            m.cmdSave.user_click();
          });
          station.answer(ui::vbOK);  // the second is told the entry was concluded
          run(f, "Concluir");
          f.Unload();
        });
        mod_frmOS_Maintenance::console_openers().detail_view("APONTAMENTOS", "O1");
        return result;
      });
  EXPECT_EQ(outcomes, (std::vector<int>{0, 0}));
  EXPECT_EQ(count("OS_Apontamentos WHERE osap_data_termino IS NOT NULL"), 1);
  const std::string memo = scalar("SELECT osap_memo FROM OS_Apontamentos");
  EXPECT_TRUE(memo == "Primeira" || memo == "Segunda") << memo;
}

}  // namespace
}  // namespace services::test
