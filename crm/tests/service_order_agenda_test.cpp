// The service order agenda: only events bound to an order with a
// responsible and a period that ends after it starts are shown, each employee in a label of
// his own; the grid leaves out orders without a status, the calendar events of a missing owner;
// the filters narrow both; a move is stored at once, a copy becomes a new event of the same
// order, a deletion needs the owner and a "Sim"; two workstations moving one event.
#include <algorithm>

#include "core/screens/forms/form_instances.h"
#include "crm/screens/crm_install.h"
#include "crm/screens/crm_screens_install.h"
#include "crm/tests/crm_fixture.h"
#include "platform/testing/support.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "services/screens/console/frmOS_Agenda.h"
#include "services/screens/order_screens_install.h"
#include "services/services_install.h"

namespace crm::test {
namespace {

using services::frmOS_Agenda;

vb::DateTime day(int d, int h, int m = 0) { return vb::DateTime::from_parts(2024, 3, d, h, m); }

class AgendaTest : public CrmTest {
 protected:
  void SetUp() override {
    CrmTest::SetUp();
    services::install_service_order_services();
    services::install_service_order_screens();
    install_crm_services();
    install_crm_screens();
    conn().execute_script(R"(
INSERT INTO OS_Tipo (osti_pkey, osti_desc) VALUES ('T1', 'Instalação');
INSERT INTO OS_Status (osst_pkey, osst_desc) VALUES ('AB', 'Aberta');
UPDATE OS SET oser_osti_fkey = 'T1', oser_osst_fkey = 'AB', oser_abertura = '2024-03-01 10:00';
INSERT INTO OS (oser_pkey, oser_docu_numb, oser_cust_fkey) VALUES ('OS2', '0000000124', '01000042');
INSERT INTO CRM_Follow_Up (crmf_pkey, crmf_oser_fkey, crmf_para_empl_fkey, crmf_data_inicio,
  crmf_data_termino, crmf_owner_cuse_fkey, crmf_concluido, crmf_assunto) VALUES
  ('E1', 'OS1', '01001000001', '2024-03-11 09:00', '2024-03-11 10:00', '0000000001', 0, 'a'),
  ('E2', 'OS1', '01001000002', '2024-03-11 11:00', '2024-03-11 12:00', '0000000002', 1, 'b'),
  ('E3', 'OS1', NULL, '2024-03-11 13:00', '2024-03-11 14:00', '0000000001', 0, 'sem colaborador'),
  ('E4', 'OS1', '01001000001', '2024-03-11 15:00', '2024-03-11 15:00', '0000000001', 0, 'sem período'),
  ('E5', NULL, '01001000001', '2024-03-11 16:00', '2024-03-11 17:00', '0000000001', 0, 'sem OS'),
  ('E6', 'OS2', '01001000003', '2024-03-12 09:00', '2024-03-12 10:00', '0000000001', 0, 'sem status'),
  ('E7', 'OS1', '01001000003', '2024-03-12 11:00', '2024-03-12 12:00', '9999999999', 0, 'sem dono');
)");
  }
  void TearDown() override {
    Forms().unload<frmOS_Agenda>();
    CrmTest::TearDown();
  }
  // The agenda as the menu opens it, with the filters that read no clock: every done state,
  // no period, not only the future.
  frmOS_Agenda& open() {
    Forms().unload<frmOS_Agenda>();
    frmOS_Agenda& f = Forms().get<frmOS_Agenda>();
    f.Show();
    f.chkFuturos.SetValue(ui::vbUnchecked);
    f.drgAbertura.SetStartDate(std::nullopt);
    f.optEvento_Todos.SetValue(true);
    f.cldCalendar.ShowDay(day(11, 0));
    return f;
  }
  static std::string calendar(frmOS_Agenda& f) {
    f.tabAgenda.user_select_tab(0);
    f.cmdRefreshGrid.user_click();
    std::vector<std::string> out;
    for (const ui::CalendarEvent& e : f.cldCalendar.Events())
      out.push_back(e.CustomProperty("crmf_pkey") + ":" + e.Subject + ":" + e.Body + ":" +
                    std::to_string(e.Label));
    std::sort(out.begin(), out.end());
    std::string s;
    for (const std::string& x : out) s += x + " ";
    return s;
  }
  static std::string grid(frmOS_Agenda& f) {
    f.tabAgenda.user_select_tab(1);
    std::string s;
    for (int i = 0; i < f.rptCRM.Records().Count(); ++i) {
      const ui::ReportRecord& r = f.rptCRM.Records().Record(i);
      s += r.Item(frmOS_Agenda::kColPkey).Value().text_or_empty() + ":" +
           r.Item(frmOS_Agenda::kColInicio).Caption() + ":" +
           r.Item(frmOS_Agenda::kColEvento).Value().text_or_empty() + " ";
    }
    return s;
  }
  static ui::CalendarEvent& item(frmOS_Agenda& f, const std::string& key) {
    for (const ui::CalendarEvent& e : f.cldCalendar.Events())
      if (e.CustomProperty("crmf_pkey") == key)
        return const_cast<ui::CalendarEvent&>(*f.cldCalendar.FindEvent(e.Id));
    throw std::runtime_error("no event " + key);
  }
};

TEST_F(AgendaTest, OnlyBoundEventsWithAResponsibleAndAPeriodAreShownAndFiltered) {
  frmOS_Agenda& f = open();
  const std::string all = calendar(f);
  EXPECT_EQ(all.find("E3"), std::string::npos);
  EXPECT_EQ(all.find("E4"), std::string::npos);
  EXPECT_EQ(all.find("E5"), std::string::npos);
  EXPECT_EQ(all.find("E7"), std::string::npos);  // its owner user is gone
  // Each employee has a label of his own, the subject his name, the body the order number.
  const int ana = item(f, "E1").Label, bruno = item(f, "E2").Label, carla = item(f, "E6").Label;
  EXPECT_NE(ana, bruno);
  EXPECT_NE(bruno, carla);
  EXPECT_NE(ana, carla);
  EXPECT_EQ(item(f, "E1").Subject, "ANA LIMA");
  EXPECT_EQ(item(f, "E1").Body, "OS: 0000000123");
  EXPECT_EQ(item(f, "E1").Location, "Loja 42");

  // The grid leaves out the order without a status and keeps the event of a missing owner.
  EXPECT_EQ(grid(f),
            "E1:11/03/2024 09:00:NÃO CONCLUÍDO E2:11/03/2024 11:00:CONCLUÍDO "
            "E7:12/03/2024 11:00:NÃO CONCLUÍDO ");

  f.optEvento_Concluidos.SetValue(true);
  f.cmdRefreshGrid.user_click();
  EXPECT_EQ(grid(f), "E2:11/03/2024 11:00:CONCLUÍDO ");
  f.optEvento_Todos.SetValue(true);
  f.txtDocumento.SetText("124");
  int enter = 13;
  f.txtDocumento.KeyPress(enter);
  ASSERT_EQ(f.cboDocumento.ListCount(), 1);
  EXPECT_EQ(f.cboDocumento.List(0), "0000000124");
  EXPECT_EQ(calendar(f), "E6:CARLA DIAS:OS: 0000000124:1 ");
  f.cboDocumento.SetListIndex(0);
  f.cmdRemove.user_click();
  f.cboEmployee.SetListIndex(ui::find_key(f.cboEmployee, kBrunoEmployee));
  EXPECT_EQ(calendar(f), "E2:BRUNO REIS:OS: 0000000123:1 ");
  f.cboEmployee.SetListIndex(0);
  f.drgAbertura.SetStartDate(day(1, 0));  // a start with no end matches no order
  f.drgAbertura.SetEndDate(std::nullopt);
  EXPECT_EQ(calendar(f), "");
  f.drgAbertura.SetEndDate(day(1, 0));  // the whole end day counts
  EXPECT_NE(calendar(f), "");

  // Future events count from the first hour of the day: one that began earlier today is in.
  services::agenda::Filter future;
  future.future_from = day(11, 10, 30);
  EXPECT_EQ(services::agenda::grid_events(future).size(), 3u);
  future.future_from = day(12, 10, 30);
  EXPECT_EQ(services::agenda::grid_events(future).size(), 1u);
}

TEST_F(AgendaTest, MovesAreStoredCopiesBecomeEventsOfTheOrderDeletionsNeedTheOwner) {
  frmOS_Agenda& f = open();
  calendar(f);
  EXPECT_TRUE(f.cldCalendar.user_drag(item(f, "E1").Id, day(13, 14), false));
  EXPECT_EQ(scalar("SELECT crmf_data_inicio || '|' || crmf_data_termino FROM CRM_Follow_Up"
                   " WHERE crmf_pkey = 'E1'"),
            "2024-03-13 14:00:00|2024-03-13 15:00:00");

  f.cldCalendar.ShowDay(day(13, 0));
  EXPECT_TRUE(f.cldCalendar.user_drag(item(f, "E1").Id, day(14, 8), true));
  EXPECT_EQ(count("CRM_Follow_Up WHERE crmf_oser_fkey = 'OS1'"), 6);
  EXPECT_EQ(scalar("SELECT crmf_assunto || '|' || crmf_memo || '|' || crmf_para_empl_fkey || '|'"
                   " || crmf_data_inicio || '|' || crmf_owner_cuse_fkey FROM CRM_Follow_Up WHERE"
                   " crmf_pkey NOT LIKE 'E%'"),
            "ANA LIMA|OS: 0000000123|01001000001|2024-03-14 08:00:00|0000000001");
  const std::string copy =
      scalar("SELECT crmf_pkey FROM CRM_Follow_Up WHERE crmf_pkey NOT LIKE 'E%'");
  EXPECT_NO_THROW(item(f, copy));
  EXPECT_EQ(scalar("SELECT crmf_data_inicio::text FROM CRM_Follow_Up WHERE crmf_pkey = 'E1'"),
            "2024-03-13 14:00:00");

  // Bruno's event stays; "Não" keeps Ana's; "Sim" deletes it.
  f.cldCalendar.ShowDay(day(11, 0));
  host.answer("Somente o dono do evento pode excluí-lo.", ui::vbOK);
  EXPECT_TRUE(f.cldCalendar.user_delete(item(f, "E2").Id));
  EXPECT_NO_THROW(item(f, "E2"));
  f.cldCalendar.ShowDay(day(14, 0));
  host.answer("Confirma a exclusão permanente deste evento?", ui::vbNo);
  EXPECT_TRUE(f.cldCalendar.user_delete(item(f, copy).Id));
  EXPECT_NO_THROW(item(f, copy));
  host.answer("Confirma a exclusão permanente deste evento?", ui::vbYes);
  EXPECT_TRUE(f.cldCalendar.user_delete(item(f, copy).Id));
  EXPECT_EQ(count("CRM_Follow_Up WHERE crmf_pkey = $1", {db::Value(copy)}), 0);
  EXPECT_EQ(count("CRM_Follow_Up WHERE crmf_pkey = 'E2'"), 1);
}

TEST_F(AgendaTest, TwoWorkstationsMovingOneEventLeaveOneWholePeriod) {
  const std::vector<int> moved = voq::test::run_as_processes(2, [&](int i, const auto& together) {
    become_workstation();
    ui_test::TestHost& station = *new ui_test::TestHost;
    (void)station;
    frmOS_Agenda& f = open();
    calendar(f);
    together();
    return f.cldCalendar.user_drag(item(f, "E1").Id, day(20 + i, 8), false) ? 1 : 0;
  });
  EXPECT_EQ(moved, (std::vector<int>{1, 1}));
  const std::string period = scalar(
      "SELECT crmf_data_inicio || '|' || crmf_data_termino FROM CRM_Follow_Up WHERE crmf_pkey = "
      "'E1'");
  EXPECT_TRUE(period == "2024-03-20 08:00:00|2024-03-20 09:00:00" ||
              period == "2024-03-21 08:00:00|2024-03-21 09:00:00")
      << period;
}

}  // namespace
}  // namespace crm::test
