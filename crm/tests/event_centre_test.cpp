// The CRM event centre: what each filter lists (values bound, personal events only for their
// owner), the archive toggle with its release, and the window's commands.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <stdexcept>

#include "core/screens/forms/form_instances.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "crm/events/Cls_CRM.h"
#include "crm/events/event_centre_store.h"
#include "crm/screens/centre/frmCRM_Maintenance.h"
#include "crm/tests/crm_fixture.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/form_registry.h"
#include "security/pending/PendingDialog.h"

namespace crm::test {
namespace {

// Gives a moment in May 2024, at 09:00 unless an hour is passed: day(10) is the 10th at 09:00 and
// day(20, 0) is midnight as the 20th begins. The events, pinned clocks and drop targets below
// share this one month, so expected strings can show just the day and hour.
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
  // Returns at once instead of waiting for a user. The answer given to the constructor takes
  // effect only here, so a dialog that was created but not shown still reads as not authorised.
  void show_modal() override { authorised_ = release_; }
  bool Autorizado() const override { return authorised_; }
  void set_Autorizado(bool a) override { authorised_ = a; }
  // Names Bruno, not the session's Ana, as the user who released, and gives an empty key as long
  // as nothing has been released.
  std::string ValidateUserPkey() const override { return authorised_ ? kBruno : ""; }
  void set_ValidateUserPkey(const std::string&) override {}
  void unload() override {}

 private:
  bool release_;
  bool authorised_ = false;
};

class EventCentreTest : public CrmTest {
 protected:
  // Stores an event through Cls_CRM without opening a window and returns the key AddEvent gives.
  // Unless told otherwise, it belongs to Ana and runs from 09:00 to 10:00 on 10 May.
  std::string event(const std::string& subject, std::function<void(Cls_CRM&)> set = {},
                    const std::string& owner = kAna) {
    Cls_CRM b;
    b.Crmf_Assunto = subject;
    b.crmf_data_inicio = day(10);
    b.crmf_data_termino = day(10, 10);
    // Runs after the defaults, so a callback can replace or blank them, as "Sem data" does with
    // the start. The test for an empty function is needed because calling an empty std::function
    // throws.
    if (set) set(b);
    return b.AddEvent("", owner);
  }
  // Joins the subjects in the order the store returns them, so an expected string checks the order
  // as well as the contents. The view is Ana's in each case, and no rows give an empty string.
  std::string listed(const CentreFilters& f) {
    std::string out;
    for (const CentreRow& r : EventCentreStore().events(f, kAna))
      out += (out.empty() ? "" : ",") + r.subject;
    return out;
  }
};

TEST_F(EventCentreTest, EachFilterListsWhatItSaysAndPersonalEventsStayTheirOwners) {
  // The connection is pinned together with the program's clock, because the overdue case goes by
  // the server's date. Noon is three hours after most events start, which proves that an event of
  // the same day is not yet overdue.
  voq::test::ClockPin clock(day(10, 12), {&Session().Connection()});
  // The order of these calls matters: the cases below look events up by number, and "Livre",
  // stored first, gets 1, while "Pessoal do Bruno", stored sixth, gets 6. Inserting an event
  // between them would shift those numbers.
  event("Livre");
  event("Producao", [](Cls_CRM& b) { b.Crmf_Pror_Fkey = "OP1"; });
  event("Cliente", [](Cls_CRM& b) { b.Crmf_Cust_Fkey = "01000042"; });
  // Only the sales order is set here, no customer. The customer case still expects this event
  // under 01000042, so the filter has to reach the customer through the order.
  event("Pedido", [](Cls_CRM& b) { b.Crmf_Vivi_Fkey = "PV1"; });
  // Only the start moves to the 20th; the end stays on the 10th. The period case that lists this
  // event for the 20th therefore has to go by the start.
  event("Futuro", [](Cls_CRM& b) {
    b.crmf_data_inicio = day(20);
    b.Crmf_Memo = "100% garantido";
  });
  event(
      "Pessoal do Bruno", [](Cls_CRM& b) { b.Crmf_Pessoal = true; }, kBruno);
  event("Meu pessoal", [](Cls_CRM& b) { b.Crmf_Pessoal = true; });
  // Without a start the event drops out of the normal list, even under default filters, and
  // appears in the recurring list checked at the end of the test.
  event("Sem data", [](Cls_CRM& b) { b.crmf_data_inicio = vb::DateTime(); });
  event("Concluido", [](Cls_CRM& b) { b.Crmf_Concluido = true; });
  // With default filters, six of the nine events remain: Bruno's personal one, the one without a
  // start and the concluded one drop out. "Futuro" was stored fifth but comes last because it
  // starts on the 20th, while those that start together keep the order in which they were stored.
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
         // The hours run backwards on purpose: 15:00 to 00:00 of the same day would be an empty
         // range if compared as moments. Widened to whole days it covers all of the 20th, and
         // "Futuro" at 09:00 falls inside.
         f.from = day(20, 15);
         f.to = day(20, 0);
       },
       "Futuro"},
      {"concluded", [](CentreFilters& f) { f.progress = CentreFilters::Progress::Concluded; },
       "Concluido"},
      {"an id alone, other filters ignored",
       [](CentreFilters& f) {
         // "Livre" is no purchase order, so the kind set on the next line would exclude it if the
         // number did not override the other filters.
         f.id = 1;
         f.kind = CentreKind::BuyOrder;
       },
       "Livre"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from fresh default filters, so a value set by one case cannot narrow the
    // next.
    CentreFilters f;
    c.set(f);
    EXPECT_EQ(listed(f), c.subjects);
  }
  std::string recurring;
  for (const CentreRow& r : EventCentreStore().recurring(kAna)) recurring += r.subject;
  EXPECT_EQ(recurring, "Sem data");
  // Bruno's personal event is not listed even by its number.
  CentreFilters by_id;
  // A number overrides the other filters but not ownership: event 6 exists, yet for Ana the result
  // is empty.
  by_id.id = 6;
  EXPECT_EQ(listed(by_id), "");
}

TEST_F(EventCentreTest, ArchivingNeedsAReleaseAndInvertsWhatEachMarkedEventShowed) {
  event("Um");
  event("Dois", [](Cls_CRM&) {});
  // The archive flag is written directly to the table, so the test starts with one event of each
  // state before the window reads them. The centre lists both.
  conn().execute("UPDATE CRM_Follow_Up SET crmf_arquivo_morto = 1 WHERE crmf_assunto = 'Dois'");
  frmCRM_Maintenance f;
  f.Show();
  f.tabCRM.user_select_tab(frmCRM_Maintenance::kAnalitico);
  ASSERT_EQ(f.rptCRM.Records().Count(), 2);
  // Answers are queued before the action that asks for them. With no event marked, the toggle
  // stops at this message and does not get as far as the release dialog.
  host.answer("Nenhum evento foi marcado para ser arquivado.", ui::vbOK);
  f.Alternar_Arquivo_Morto();
  f.cmdMarcar_Click();
  // The factory is shared by the whole program, not owned by this window. The previous one is kept
  // so that it can be put back at the end; otherwise later tests would get this dialog.
  auto saved =
      security::set_pending_dialog_factory([] { return std::make_unique<ReleasingDialog>(false); });
  host.answer(ui::vbOK);  // the refusal
  f.Alternar_Arquivo_Morto();
  // Flags are joined in subject order, so "Dois" comes first and "Um" second: "1,0" is the
  // starting state, which shows that a refused release changed neither event.
  EXPECT_EQ(scalar("SELECT string_agg(crmf_arquivo_morto::text, ',' ORDER BY crmf_assunto) FROM"
                   " CRM_Follow_Up"),
            "1,0");
  security::set_pending_dialog_factory([] { return std::make_unique<ReleasingDialog>(true); });
  // Meanwhile another user already unarchived "Dois": it stays as he left it.
  conn().execute("UPDATE CRM_Follow_Up SET crmf_arquivo_morto = 0 WHERE crmf_assunto = 'Dois'");
  // The new value is the opposite of what the grid showed, not of what the table holds now. "Um"
  // was shown as active and becomes 1; "Dois" was shown as archived and is written as 0, which it
  // already is. Inverting the stored flag would have archived "Dois" again.
  f.Alternar_Arquivo_Morto();
  EXPECT_EQ(scalar("SELECT string_agg(crmf_arquivo_morto::text, ',' ORDER BY crmf_assunto) FROM"
                   " CRM_Follow_Up"),
            "0,1");
  security::set_pending_dialog_factory(std::move(saved));
  f.Unload();
}

TEST_F(EventCentreTest, TheCentreDeletesAnEventButNotAnotherOwnersPrivateOne) {
  event("Meu");
  // A private event (Crmf_Particular) differs from a personal one (Crmf_Pessoal): Ana sees it in
  // the list but may not change it, whereas Bruno's personal event in the filter test is not
  // listed for her at all.
  event(
      "Privado do Bruno", [](Cls_CRM& b) { b.Crmf_Particular = true; }, kBruno);
  frmCRM_Maintenance f;
  f.Show();
  EXPECT_FALSE(f.cmdDetalhes.Enabled());
  f.tabCRM.user_select_tab(frmCRM_Maintenance::kAnalitico);
  ASSERT_EQ(f.rptCRM.Rows().Count(), 2);
  f.rptCRM.user_select(f.rptCRM.Rows().Row(1));
  // The button is enabled even for Bruno's private row, because the owner is checked on the click
  // and not on selection.
  EXPECT_TRUE(f.cmdExcluir.Enabled());
  // Only the refusal is queued here, no confirmation, so the owner check has to come before the
  // question.
  host.answer("ATENÇÃO! Somente o proprietário [Bruno] pode alterar este evento.", ui::vbOK);
  f.cmdExcluir_Click();
  f.rptCRM.user_select(f.rptCRM.Rows().Row(0));
  host.answer("Confirma exclusão deste evento?", ui::vbYes);
  f.cmdExcluir_Click();
  // The grid and the table are checked separately: the row must leave the screen and the right
  // event must be gone from the database.
  EXPECT_EQ(f.rptCRM.Records().Count(), 1);
  EXPECT_EQ(scalar("SELECT string_agg(crmf_assunto, ',') FROM CRM_Follow_Up"), "Privado do Bruno");
  f.Unload();
}

}  // namespace
}  // namespace crm::test

namespace crm::test {
namespace {

TEST_F(EventCentreTest, ConcludedEventsAreGreyAndStruckThroughWhileRiscarIsTicked) {
  event("Feito", [](Cls_CRM& b) { b.Crmf_Concluido = true; });
  event("Aberto");
  frmCRM_Maintenance f;
  f.Show();
  // Set before the tab is selected, so that the grid includes the concluded event when it is
  // filled; the default filter lists only open ones.
  f.optEvento_Todos.SetValue(true);
  f.tabCRM.user_select_tab(frmCRM_Maintenance::kAnalitico);
  ASSERT_EQ(f.rptCRM.Rows().Count(), 2);
  // Asks the grid how it would draw the subject cell (column 9) at this moment. Since the look is
  // worked out again on each call, the same row can be compared before and after the tick box is
  // clicked.
  auto look = [&](int row) {
    ui::ReportRow& r = f.rptCRM.Rows().Row(row);
    return f.rptCRM.draw_metrics(r, r.Record()->Item(9));
  };
  // Finds the concluded event by its subject rather than assuming its position. With exactly two
  // rows, 1 - done is the other one: 0 gives 1 and 1 gives 0.
  const int done =
      f.rptCRM.Rows().Row(0).Record()->Item(9).Value().text_or_empty() == "Feito" ? 0 : 1;
  EXPECT_TRUE(look(done).FontStrikeOut);
  EXPECT_EQ(look(done).ForeColor, ui::RGB(128, 128, 128));
  EXPECT_FALSE(look(1 - done).FontStrikeOut);
  // Takes the tick away, after which the same row must lose its strike-through without the list
  // being filtered again.
  f.chkRiscar_Concluidos.user_click();
  EXPECT_FALSE(look(done).FontStrikeOut);
  // The field chooser offers the hidden columns a user may show, never the keys and flags.
  f.cmdField.user_click();
  std::string offered;
  for (const ui::ReportColumn* c : Forms().get<frmFieldChooser>().fdcCampos.available())
    offered += (offered.empty() ? "" : ",") + c->Caption();
  EXPECT_EQ(offered, "Fornecedor Fantasia,Observações,Data Completa,Tipo de Pedido");
  // The field chooser comes from the form registry and does not belong to the local form, so it is
  // unloaded separately, before the grid whose columns it lists goes away.
  Forms().unload<frmFieldChooser>();
  f.Unload();
}

// The agenda's calendar, shown on the pinned day with the items of the filtered events.
class CalendarTest : public EventCentreTest {
 protected:
  // The base set-up has to run first because the pin needs the session's connection. TearDown goes
  // the other way and releases the pin while that connection still exists.
  void SetUp() override {
    EventCentreTest::SetUp();
    clock_.reset(new voq::test::ClockPin(day(10, 12), {&Session().Connection()}));
  }
  void TearDown() override {
    clock_.reset();
    EventCentreTest::TearDown();
  }
  // Tests store and adjust their events before calling this, because selecting the agenda tab is
  // what fills the calendar. Until it has run, form_ is empty and calendar() must not be used.
  void open() {
    form_.emplace();
    form_->Show();
    form_->tabCRM.user_select_tab(frmCRM_Maintenance::kAgenda);
  }
  ui::CalendarControl& calendar() { return form_->cldCalendar; }
  // The calendar item of the event with the subject (in capitals, as shown).
  const ui::CalendarEvent& item(const std::string& subject) {
    for (const ui::CalendarEvent& e : calendar().Events())
      if (e.Subject == subject) return e;
    // Throws instead of returning a null, so a missing item stops the test at the lookup, and the
    // deletion test can use EXPECT_NO_THROW to show that an item is back.
    throw std::runtime_error("no item " + subject);
  }
  std::unique_ptr<voq::test::ClockPin> clock_;
  std::optional<frmCRM_Maintenance> form_;
};

TEST_F(CalendarTest, ItemsShowTheirBindingAndEachResponsibleHasALabelOfItsOwn) {
  event("Bruno de manhã", [](Cls_CRM& b) {
    b.Crmf_Para_Empl_Fkey = kBrunoEmployee;
    b.Crmf_Memo = "ligar cedo";
  });
  event("Carla na OS", [](Cls_CRM& b) {
    b.Crmf_Para_Empl_Fkey = kCarlaEmployee;
    b.Crmf_Oser_Fkey = "OS1";
  });
  event("Bruno no dia 11", [](Cls_CRM& b) {
    b.Crmf_Para_Empl_Fkey = kBrunoEmployee;
    b.crmf_data_inicio = day(11);
    b.crmf_data_termino = day(11, 11);
    b.Crmf_Pror_Fkey = "OP1";
  });
  // The row now carries both a customer and a production order, which forces the item's text to
  // choose between them.
  conn().execute(
      "UPDATE CRM_Follow_Up SET crmf_cust_fkey = '01000042' WHERE crmf_assunto ="
      " 'Bruno no dia 11'");
  event("Sem responsável", [](Cls_CRM& b) { b.Crmf_Pror_Fkey = "OP1"; });
  open();
  // The event of the 11th is counted too, although the calendar opens on the 10th: the items
  // loaded reach beyond the shown day.
  ASSERT_EQ(calendar().Events().size(), 4u);
  // Notes take the place of the binding text and appear in capitals; the binding texts checked
  // below keep the customer's name as it was written.
  EXPECT_EQ(item("BRUNO DE MANHÃ").Body, "LIGAR CEDO");
  EXPECT_EQ(item("CARLA NA OS").Body, "OS: 0000000123\r\nCLIENTE: Loja 42");
  // A customer comes before the production order.
  EXPECT_EQ(item("BRUNO NO DIA 11").Body, "CLIENTE: Loja 42");
  EXPECT_EQ(item("SEM RESPONSÁVEL").Body, "OP: 0000000900\r\nPRODUTO: []-[]");
  // Labels are compared with one another, not with fixed numbers. Bruno's two items must agree,
  // while Carla's item and the one without a responsible must each differ from his and from each
  // other.
  const int bruno = item("BRUNO DE MANHÃ").Label;
  EXPECT_EQ(item("BRUNO NO DIA 11").Label, bruno);
  EXPECT_NE(item("CARLA NA OS").Label, bruno);
  EXPECT_NE(item("SEM RESPONSÁVEL").Label, bruno);
  EXPECT_NE(item("SEM RESPONSÁVEL").Label, item("CARLA NA OS").Label);
  EXPECT_EQ(form_->EmployeeIndex(kBrunoEmployee), bruno);
  EXPECT_EQ(form_->EmployeeIndex("nobody"), 0);
  EXPECT_EQ(calendar().ShownDay().micros(), day(10, 0).micros());
  form_->Unload();
}

TEST_F(CalendarTest, MovingWritesOnlyTheDatesAndAnotherOwnersPrivateEventCannotBeDragged) {
  const std::string mine = event("Meu", [](Cls_CRM& b) { b.Crmf_Particular = true; });
  event(
      "Do Bruno", [](Cls_CRM& b) { b.Crmf_Particular = true; }, kBruno);
  const std::string open_one = event("Aberto do Bruno", {}, kBruno);
  // Clears the column of the last user to change the event, so that a move which wrote it would
  // show up in the "-" expected below.
  conn().execute("UPDATE CRM_Follow_Up SET crmf_upda_cuse_fkey = NULL");
  open();
  // Both gestures on Bruno's private event are turned down by the calendar itself, so no message
  // box has to be answered.
  EXPECT_FALSE(calendar().user_drag(item("DO BRUNO").Id, day(12, 14), false));
  EXPECT_FALSE(calendar().user_resize(item("DO BRUNO").Id, day(10, 15), false));
  EXPECT_TRUE(calendar().user_drag(item("MEU").Id, day(12, 14), false));
  // Bruno's event that is not private may be changed by Ana: being someone else's does not lock an
  // event, being private does.
  EXPECT_TRUE(calendar().user_resize(item("ABERTO DO BRUNO").Id, day(10, 16), false));
  // Even on her own event Ana cannot retype the subject in the calendar, nor start a new event by
  // typing on a free slot.
  EXPECT_FALSE(calendar().user_edit_subject(item("MEU").Id, "Outro"));
  EXPECT_FALSE(calendar().user_type_new(day(13, 9), "Novo"));
  // The drag keeps the length of one hour: 09:00-10:00 on the 10th becomes 14:00-15:00 on the
  // 12th.
  EXPECT_EQ(scalar("SELECT to_char(crmf_data_inicio, 'DD HH24:MI') || '-' ||"
                   " to_char(crmf_data_termino, 'DD HH24:MI') || '/' ||"
                   " COALESCE(crmf_upda_cuse_fkey, '-') FROM CRM_Follow_Up WHERE crmf_pkey = $1",
                   {db::Value(mine)}),
            "12 14:00-12 15:00/-");
  EXPECT_EQ(scalar("SELECT to_char(crmf_data_termino, 'DD HH24:MI') FROM CRM_Follow_Up WHERE"
                   " crmf_pkey = $1",
                   {db::Value(open_one)}),
            "10 16:00");
  EXPECT_EQ(count("CRM_Follow_Up WHERE crmf_assunto = 'Do Bruno' AND crmf_data_inicio = $1",
                  {db::Value(day(10))}),
            1);
  // Archived meanwhile on another workstation: the move is refused and the item goes back.
  conn().execute("UPDATE CRM_Follow_Up SET crmf_arquivo_morto = 1 WHERE crmf_pkey = $1",
                 {db::Value(mine)});
  const long id = item("MEU").Id;
  calendar().IsEditOperationDisabled = nullptr;  // the drag started before the archiving
  // The gesture itself succeeds because the early check has been removed; the refusal comes when
  // the dates are written. The item then has to return to 14:00 on the 12th, the last stored
  // start, and not to its first position on the 10th.
  EXPECT_TRUE(calendar().user_drag(id, day(13, 8), false));
  EXPECT_EQ(item("MEU").StartTime.micros(), day(12, 14).micros());
  form_->Unload();
}

TEST_F(CalendarTest, APastedCopyIsANewEventOfTheUserOnTheSameServiceOrder) {
  event(
      "Visita", [](Cls_CRM& b) { b.Crmf_Oser_Fkey = "OS1"; }, kBruno);
  open();
  ASSERT_TRUE(calendar().user_copy(item("VISITA").Id));
  ASSERT_TRUE(calendar().user_paste(day(14, 15)));
  EXPECT_EQ(calendar().Events().size(), 2u);
  // Selects the row that is not the original. The copy belongs to Ana although Bruno owns the
  // source, and it takes the text as the calendar displayed it: the subject in capitals and the
  // binding text as its notes. A null in any column would make the whole joined value null and
  // fail the comparison.
  EXPECT_EQ(scalar("SELECT crmf_owner_cuse_fkey || '/' || crmf_oser_fkey || '/' ||"
                   " crmf_cust_fkey || '/' || to_char(crmf_data_inicio, 'DD HH24:MI') || '/' ||"
                   " crmf_assunto || '/' || crmf_memo FROM CRM_Follow_Up WHERE crmf_pkey <> $1",
                   {db::Value(item("VISITA").CustomProperty("crmf_pkey"))}),
            std::string(kAna) + "/OS1/01000042/14 15:00/VISITA/OS: 0000000123\r\nCLIENTE: Loja 42");
  // The pasted item stands for the new event.
  std::set<std::string> keys;
  for (const ui::CalendarEvent& e : calendar().Events()) keys.insert(e.CustomProperty("crmf_pkey"));
  // If the pasted item still carried the source's key, the set would hold one entry instead of
  // two, and later moves of the copy would change the original.
  EXPECT_EQ(keys.size(), 2u);
  EXPECT_EQ(count("CRM_Follow_Up"), 2);
  form_->Unload();
}

TEST_F(CalendarTest, DeletingAsksAndPutsTheItemBackWhenRefused) {
  event("Fica");
  event("Sai");
  event(
      "Privado do Bruno", [](Cls_CRM& b) { b.Crmf_Particular = true; }, kBruno);
  open();
  host.answer("Confirma a exclusão permanente deste evento?", ui::vbNo);
  // True means that the control carried out the deletion gesture, not that the event is gone:
  // after a "no" the form has to put the item back, which the next check proves.
  EXPECT_TRUE(calendar().user_delete(item("FICA").Id));
  EXPECT_NO_THROW(item("FICA"));
  // Another owner's private event comes back without a question.
  EXPECT_TRUE(calendar().user_delete(item("PRIVADO DO BRUNO").Id));
  EXPECT_NO_THROW(item("PRIVADO DO BRUNO"));
  host.answer("Confirma a exclusão permanente deste evento?", ui::vbYes);
  EXPECT_TRUE(calendar().user_delete(item("SAI").Id));
  EXPECT_EQ(calendar().Events().size(), 2u);
  EXPECT_EQ(scalar("SELECT string_agg(crmf_assunto, ',' ORDER BY crmf_assunto) FROM CRM_Follow_Up"),
            "Fica,Privado do Bruno");
  form_->Unload();
}

TEST_F(CalendarTest, TheCalendarPrintsTheWeekWithItsItems) {
  event("Reunião", [](Cls_CRM& b) { b.Crmf_Local = "Sala 2"; });
  open();
  ui::CalendarPrintOptions options;
  options.header = "Calendário de Eventos de CRM e Follow-Up";
  options.landscape = false;
  const reports::RenderedReport pages = calendar().print_pages(options);
  ASSERT_EQ(pages.pages.size(), 1u);
  EXPECT_FALSE(pages.setup.landscape);
  EXPECT_NE(reports::find_run(pages.pages[0], "Calendário de Eventos de CRM e Follow-Up"), nullptr);
  // The printed line joins the start time and the subject in capitals. 10 May 2024 is a Friday,
  // hence "Sexta 10/05" as the day's heading.
  EXPECT_NE(reports::find_run(pages.pages[0], "09:00 REUNIÃO"), nullptr);
  EXPECT_NE(reports::find_run(pages.pages[0], "Sexta 10/05"), nullptr);
  form_->Unload();
}

}  // namespace
}  // namespace crm::test
