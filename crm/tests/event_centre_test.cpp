// The CRM event centre: what each filter lists (values bound, personal events only for their
// owner), the archive toggle with its release, and the window's commands.
#include <gtest/gtest.h>

#include "crm/centre/frmCRM_Maintenance.h"
#include "crm/events/Cls_CRM.h"
#include "crm/events/event_centre_store.h"
#include "crm/tests/crm_fixture.h"
#include "platform/testing/clock_pin.h"
#include "security/pending/PendingDialog.h"

namespace crm::test {
namespace {

vb::DateTime day(int d, int h = 9) { return vb::DateTime::from_parts(2024, 5, d, h, 0); }

// The pending-authorisation dialog as a user who releases (or not) what it lists.
class ReleasingDialog : public PendingDialog {
 public:
  explicit ReleasingDialog(bool release) : release_(release) {}
  void block_authorisation() override {}
  void set_Seev_Pkey(const std::string&) override {}
  void add_item(const Pendencia&) override {}
  void set_memo(const std::string&) override {}
  void set_NotCheckSkill(bool) override {}
  void show_modal() override { authorised_ = release_; }
  bool Autorizado() const override { return authorised_; }
  void set_Autorizado(bool a) override { authorised_ = a; }
  std::string ValidateUserPkey() const override { return authorised_ ? kBruno : ""; }
  void set_ValidateUserPkey(const std::string&) override {}
  void unload() override {}

 private:
  bool release_;
  bool authorised_ = false;
};

class EventCentreTest : public CrmTest {
 protected:
  std::string event(const std::string& subject, std::function<void(Cls_CRM&)> set = {},
                    const std::string& owner = kAna) {
    Cls_CRM b;
    b.Crmf_Assunto = subject;
    b.crmf_data_inicio = day(10);
    b.crmf_data_termino = day(10, 10);
    if (set) set(b);
    return b.AddEvent("", owner);
  }
  std::string listed(const CentreFilters& f) {
    std::string out;
    for (const CentreRow& r : EventCentreStore().events(f, kAna))
      out += (out.empty() ? "" : ",") + r.subject;
    return out;
  }
};

TEST_F(EventCentreTest, EachFilterListsWhatItSaysAndPersonalEventsStayTheirOwners) {
  voq::test::ClockPin clock(day(10, 12), {&Session().Connection()});
  event("Livre");
  event("Producao", [](Cls_CRM& b) { b.Crmf_Pror_Fkey = "OP1"; });
  event("Cliente", [](Cls_CRM& b) { b.Crmf_Cust_Fkey = "01000042"; });
  event("Pedido", [](Cls_CRM& b) { b.Crmf_Vivi_Fkey = "PV1"; });
  event("Futuro", [](Cls_CRM& b) {
    b.crmf_data_inicio = day(20);
    b.Crmf_Memo = "100% garantido";
  });
  event(
      "Pessoal do Bruno", [](Cls_CRM& b) { b.Crmf_Pessoal = true; }, kBruno);
  event("Meu pessoal", [](Cls_CRM& b) { b.Crmf_Pessoal = true; });
  event("Sem data", [](Cls_CRM& b) { b.crmf_data_inicio = vb::DateTime(); });
  event("Concluido", [](Cls_CRM& b) { b.Crmf_Concluido = true; });
  struct Case {
    const char* name;
    std::function<void(CentreFilters&)> set;
    const char* subjects;
  } cases[] = {
      {"defaults: open events with dates, personal only mine", [](CentreFilters&) {},
       "Livre,Producao,Cliente,Pedido,Meu pessoal,Futuro"},
      {"free events leave the production order out",
       [](CentreFilters& f) { f.kind = CentreKind::Free; }, "Livre,Meu pessoal,Futuro"},
      {"production orders", [](CentreFilters& f) { f.kind = CentreKind::ProductionOrder; },
       "Producao"},
      {"customers and their orders", [](CentreFilters& f) { f.customers = {"01000042"}; },
       "Cliente,Pedido"},
      {"pending sales orders: none pending",
       [](CentreFilters& f) { f.kind = CentreKind::SellOrderPending; }, ""},
      {"overdue: started before today by the server, an event of today is not",
       [](CentreFilters& f) { f.when = CentreFilters::When::Overdue; }, ""},
      {"a % in the notes is a percent sign", [](CentreFilters& f) { f.memo = "100%"; }, "Futuro"},
      {"a _ in the subject is an underscore", [](CentreFilters& f) { f.subject = "Liv_e"; }, ""},
      {"whole days of the period",
       [](CentreFilters& f) {
         f.from = day(20, 15);
         f.to = day(20, 0);
       },
       "Futuro"},
      {"concluded", [](CentreFilters& f) { f.progress = CentreFilters::Progress::Concluded; },
       "Concluido"},
      {"an id alone, other filters ignored",
       [](CentreFilters& f) {
         f.id = 1;
         f.kind = CentreKind::BuyOrder;
       },
       "Livre"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CentreFilters f;
    c.set(f);
    EXPECT_EQ(listed(f), c.subjects);
  }
  std::string recurring;
  for (const CentreRow& r : EventCentreStore().recurring(kAna)) recurring += r.subject;
  EXPECT_EQ(recurring, "Sem data");
  // Bruno's personal event is not listed even by its number.
  CentreFilters by_id;
  by_id.id = 6;
  EXPECT_EQ(listed(by_id), "");
}

TEST_F(EventCentreTest, ArchivingNeedsAReleaseAndInvertsWhatEachMarkedEventShowed) {
  event("Um");
  event("Dois", [](Cls_CRM&) {});
  conn().execute("UPDATE CRM_Follow_Up SET crmf_arquivo_morto = 1 WHERE crmf_assunto = 'Dois'");
  frmCRM_Maintenance f;
  f.Show();
  f.tabCRM.user_select_tab(frmCRM_Maintenance::kAnalitico);
  ASSERT_EQ(f.rptCRM.Records().Count(), 2);
  host.answer("Nenhum evento foi marcado para ser arquivado.", ui::vbOK);
  f.Alternar_Arquivo_Morto();
  f.cmdMarcar_Click();
  auto saved =
      security::set_pending_dialog_factory([] { return std::make_unique<ReleasingDialog>(false); });
  host.answer(ui::vbOK);  // the refusal
  f.Alternar_Arquivo_Morto();
  EXPECT_EQ(scalar("SELECT string_agg(crmf_arquivo_morto::text, ',' ORDER BY crmf_assunto) FROM"
                   " CRM_Follow_Up"),
            "1,0");
  security::set_pending_dialog_factory([] { return std::make_unique<ReleasingDialog>(true); });
  // Meanwhile another user already unarchived "Dois": it stays as he left it.
  conn().execute("UPDATE CRM_Follow_Up SET crmf_arquivo_morto = 0 WHERE crmf_assunto = 'Dois'");
  f.Alternar_Arquivo_Morto();
  EXPECT_EQ(scalar("SELECT string_agg(crmf_arquivo_morto::text, ',' ORDER BY crmf_assunto) FROM"
                   " CRM_Follow_Up"),
            "0,1");
  security::set_pending_dialog_factory(std::move(saved));
  f.Unload();
}

TEST_F(EventCentreTest, TheCentreDeletesAnEventButNotAnotherOwnersPrivateOne) {
  event("Meu");
  event(
      "Privado do Bruno", [](Cls_CRM& b) { b.Crmf_Particular = true; }, kBruno);
  frmCRM_Maintenance f;
  f.Show();
  EXPECT_FALSE(f.cmdDetalhes.Enabled());
  f.tabCRM.user_select_tab(frmCRM_Maintenance::kAnalitico);
  ASSERT_EQ(f.rptCRM.Rows().Count(), 2);
  f.rptCRM.user_select(f.rptCRM.Rows().Row(1));
  EXPECT_TRUE(f.cmdExcluir.Enabled());
  host.answer("ATENÇÃO! Somente o proprietário [Bruno] pode alterar este evento.", ui::vbOK);
  f.cmdExcluir_Click();
  f.rptCRM.user_select(f.rptCRM.Rows().Row(0));
  host.answer("Confirma exclusão deste evento?", ui::vbYes);
  f.cmdExcluir_Click();
  EXPECT_EQ(f.rptCRM.Records().Count(), 1);
  EXPECT_EQ(scalar("SELECT string_agg(crmf_assunto, ',') FROM CRM_Follow_Up"), "Privado do Bruno");
  f.Unload();
}

}  // namespace
}  // namespace crm::test

namespace crm::test {
namespace {

TEST_F(EventCentreTest, TheAgendaGroupsTheFilteredEventsByDayInTheirResponsiblesColours) {
  event("Bruno de manhã", [](Cls_CRM& b) { b.Crmf_Para_Empl_Fkey = kBrunoEmployee; });
  event("Carla à tarde", [](Cls_CRM& b) { b.Crmf_Para_Empl_Fkey = kCarlaEmployee; });
  event("Bruno no dia 11", [](Cls_CRM& b) {
    b.Crmf_Para_Empl_Fkey = kBrunoEmployee;
    b.crmf_data_inicio = day(11);
  });
  frmCRM_Maintenance f;
  f.Show();
  f.tabCRM.user_select_tab(frmCRM_Maintenance::kAgenda);
  ASSERT_EQ(f.rptAgenda.Records().Count(), 3);
  auto colour = [&](int i) { return f.rptAgenda.Records().Record(i).Item(9).BackColor(); };
  EXPECT_EQ(colour(0), colour(2));
  EXPECT_NE(colour(0), colour(1));
  // Two days, two groups.
  int groups = 0;
  for (int i = 0; i < f.rptAgenda.Rows().Count(); ++i)
    if (f.rptAgenda.Rows().Row(i).GroupRow()) ++groups;
  EXPECT_EQ(groups, 2);
  f.Unload();
}

}  // namespace
}  // namespace crm::test
