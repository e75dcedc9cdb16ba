// The recurring events: the dates of each periodicity, the events written per model, date and
// customer, and the refusals before anything is written.
#include <gtest/gtest.h>

#include "crm/events/Cls_CRM.h"
#include "crm/recurring/recurring_events.h"
#include "crm/screens/recurring/frmCRM_Recorrente.h"
#include "crm/tests/crm_fixture.h"
#include "platform/vb/format.h"

namespace crm::test {
namespace {

vb::DateTime d(int y, int m, int day) { return vb::DateTime::from_parts(y, m, day); }

// Joins the dates as dd/mm with single spaces. An empty series gives an empty text, which is what
// the zero-day case compares with.
std::string days_of(const std::vector<vb::DateTime>& dates) {
  std::string out;
  for (const vb::DateTime& x : dates)
    out += (out.empty() ? "" : " ") + vb::Format(db::Value(x), "dd/mm");
  return out;
}

// Steps are counted from the first date, and a date equal to the limit is kept. Fortnightly means
// 15 days: 01/01, 16/01, 31/01, 15/02. Monthly from 31/01 gives 29/02 and then 31/03, where
// stepping on from 29/02 would give 29/03. The Saturday move is applied after the limit check:
// 20/01 is the limit and still yields 22/01, and the next step starts from the Saturday, not from
// the Monday.
TEST(SeriesDates, EachPeriodicityCountsFromTheFirstDate) {
  struct Case {
    const char* name;
    SeriesRequest r;
    const char* days;
  } cases[] = {
      {"weekly",
       {d(2024, 1, 1), d(2024, 1, 29), Periodicity::Weekly},
       "01/01 08/01 15/01 22/01 29/01"},
      {"fortnightly",
       {d(2024, 1, 1), d(2024, 2, 15), Periodicity::Fortnightly},
       "01/01 16/01 31/01 15/02"},
      {"monthly from the 31st",
       {d(2024, 1, 31), d(2024, 4, 30), Periodicity::Monthly},
       "31/01 29/02 31/03 30/04"},
      {"every day", {d(2024, 1, 1), d(2024, 1, 2), Periodicity::EveryNDays, 1}, "01/01 02/01"},
      {"saturdays moved to monday, the series stays on saturdays",
       {d(2024, 1, 6), d(2024, 1, 20), Periodicity::Weekly, 1, true, false},
       "08/01 15/01 22/01"},
      {"a sunday stays with only the saturday move",
       {d(2024, 1, 7), d(2024, 1, 7), Periodicity::Weekly, 1, true, false},
       "07/01"},
      {"no days: no series", {d(2024, 1, 1), d(2024, 1, 9), Periodicity::EveryNDays, 0}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(days_of(series_dates(c.r)), c.days);
  }
}

class RecurringTest : public CrmTest {
 protected:
  // Writes a model: an event without a start date. The null crmf_data_inicio is what lets the
  // queries below tell models from generated events. The value 99 is there so a test can see that
  // it isn't carried over to the generated ones.
  std::string model(const std::string& subject, int priority, const std::string& owner = kAna) {
    Cls_CRM b;
    b.Crmf_Assunto = subject;
    b.Crmf_Prioridade = priority;
    b.Crmf_Valor = *vb::Currency::parse("99");
    return b.AddEvent("", owner);
  }
  // Customers are added after Load and before VoqLoad, and the form is shown last; the tests rely
  // on this order to get a form that already has its models listed.
  std::unique_ptr<frmCRM_Recorrente> open(std::vector<std::string> customers) {
    auto f = std::make_unique<frmCRM_Recorrente>();
    f->Load();
    for (const std::string& c : customers) f->Add_Customer(c);
    f->VoqLoad();
    f->Show();
    return f;
  }
  // Item 0 of each record holds the tick that selects the model for generation.
  static void tick_all(frmCRM_Recorrente& f) {
    for (int i = 0; i < f.rptEventos.Records().Count(); ++i)
      f.rptEventos.Records().Record(i).Item(0).SetChecked(true);
  }
};

TEST_F(RecurringTest, ModelsDatesAndCustomersMultiplyIntoNewEventsOfTheUser) {
  conn().execute("INSERT INTO Customer (cust_pkey, cust_code) VALUES ('01000043', '000043')");
  // This model belongs to kBruno while the generated events must belong to kAna, so an owner
  // copied from the model would be caught below.
  model("Visita mensal", 1, kBruno);
  model("Ligação", 0);
  auto f = open({"01000042", "01000043"});
  ASSERT_EQ(f->rptEventos.Records().Count(), 2);
  tick_all(*f);
  f->optPeriodo_NaoPossui.SetValue(true);
  // Seven days from 01/01 to 15/01 give three dates: 01/01, 08/01 and 15/01. With two models and
  // two customers that makes 2 x 3 x 2 = 12 events.
  f->txtDias.SetValue(7);
  f->dtpDateStart.SetValue(d(2024, 1, 1));
  f->dtpDateEnd.SetValue(d(2024, 1, 15));
  // The answers are queued before the click because cmdOk_Click asks for them while it runs.
  host.answer("Confirma geração dos eventos?", ui::vbYes);
  host.answer("Eventos recorrentes gerados com sucesso!", ui::vbOK);
  f->cmdOk_Click();
  EXPECT_EQ(count("CRM_Follow_Up WHERE crmf_data_inicio IS NOT NULL"), 12);
  // Counts the events that break a rule, so zero means that all twelve have kAna as owner, a value
  // of 0 and an end equal to their start.
  EXPECT_EQ(count("CRM_Follow_Up WHERE crmf_data_inicio IS NOT NULL AND (crmf_owner_cuse_fkey <>"
                  " $1 OR crmf_valor <> 0 OR crmf_data_termino <> crmf_data_inicio)",
                  {db::Value(kAna)}),
            0);
  // Picks one combination out of the twelve, the middle date for the second customer, to show that
  // the subject and the priority come from the model. Priority 1 is stored as 'A'.
  EXPECT_EQ(count("CRM_Follow_Up WHERE crmf_assunto = 'Visita mensal' AND crmf_prioridade = 'A'"
                  " AND crmf_data_inicio = '2024-01-08' AND crmf_cust_fkey = '01000043'"),
            1);
  // Generating events creates no reminder rows.
  EXPECT_EQ(count("CRM_Follow_Up_Alert"), 0);
}

// Each case fills in what the earlier checks ask for, so the message it expects comes from the one
// choice still missing or wrong. The order is model, periodicity, dates, number of days, customer.
// No confirmation is queued, as the refusal comes before that question.
TEST_F(RecurringTest, NothingIsWrittenUntilEveryChoiceHolds) {
  model("Modelo", 0);
  struct Case {
    const char* name;
    std::vector<std::string> customers;
    std::function<void(frmCRM_Recorrente&)> set;
    const char* message;
  } cases[] = {
      {"no model",
       {"01000042"},
       [](frmCRM_Recorrente&) {},
       "Selecione um evento de modelo primeiro. Se desejar, clique em Novo para gerar um novo "
       "modelo."},
      {"no periodicity",
       {"01000042"},
       [](frmCRM_Recorrente& f) { tick_all(f); },
       "Informe a periodicidade primeiro."},
      {"limit not after the first",
       {"01000042"},
       [](frmCRM_Recorrente& f) {
         tick_all(f);
         f.optPeriodo_Semanal.SetValue(true);
         f.dtpDateStart.SetValue(d(2024, 1, 1));
         // Equal dates are refused by the form, although series_dates itself accepts them and
         // returns the single date.
         f.dtpDateEnd.SetValue(d(2024, 1, 1));
       },
       "A data limite para geração dos eventos deve ser maior qua a data do primeiro evento."},
      {"zero days",
       {"01000042"},
       [](frmCRM_Recorrente& f) {
         tick_all(f);
         f.optPeriodo_NaoPossui.SetValue(true);
         // series_dates would return an empty series for zero days; the form stops earlier with a
         // message.
         f.txtDias.SetValue(0);
         f.dtpDateStart.SetValue(d(2024, 1, 1));
         f.dtpDateEnd.SetValue(d(2024, 1, 9));
       },
       "Informe um número de dias maior que zero para a periodicidade personalizada."},
      {"no customer",
       {},
       [](frmCRM_Recorrente& f) {
         tick_all(f);
         f.optPeriodo_Semanal.SetValue(true);
         f.dtpDateStart.SetValue(d(2024, 1, 1));
         f.dtpDateEnd.SetValue(d(2024, 1, 9));
       },
       "Nenhum cliente foi informado para receber os eventos recorrentes."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = open(c.customers);
    c.set(*f);
    host.answer(c.message, ui::vbOK);
    f->cmdOk_Click();
    // The cases share one database, so the count stays at the single model only if none of them
    // wrote anything.
    EXPECT_EQ(count("CRM_Follow_Up"), 1);
  }
}

TEST_F(RecurringTest, AFailedGenerationLeavesNoEventAndOnlyTheOwnerDeletesAModel) {
  model("Modelo", 0);
  model("Do Bruno", 0, kBruno);
  // The trigger rejects the second of the three weekly dates (01/01, 08/01, 15/01), so the
  // generation fails partway through and not on its first insert.
  conn().execute_script(
      "CREATE FUNCTION refuse_second() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF"
      " NEW.crmf_data_inicio = '2024-01-08' THEN RAISE EXCEPTION 'recusado'; END IF; RETURN NEW;"
      " END $$;"
      "CREATE TRIGGER refuse BEFORE INSERT ON CRM_Follow_Up FOR EACH ROW EXECUTE FUNCTION"
      " refuse_second();");
  auto f = open({"01000042"});
  tick_all(*f);
  f->optPeriodo_Semanal.SetValue(true);
  f->dtpDateStart.SetValue(d(2024, 1, 1));
  f->dtpDateEnd.SetValue(d(2024, 1, 15));
  host.answer("Confirma geração dos eventos?", ui::vbYes);
  // Only the button is given here, without the text, since the wording of the failure message
  // isn't part of what is tested.
  host.answer(ui::vbOK);
  f->cmdOk_Click();
  // Just the two models are left: the event of 01/01 doesn't survive the failure on 08/01.
  EXPECT_EQ(count("CRM_Follow_Up"), 2);
  // Bruno's model stays; Ana's own goes.
  ASSERT_EQ(f->rptEventos.Rows().Count(), 2);
  // Row 0 is kBruno's model, although it was added second; row 1 is kAna's.
  f->rptEventos.user_select(f->rptEventos.Rows().Row(0));
  host.answer("Somente o dono do evento pode excluí-lo.", ui::vbOK);
  f->cmdExcluir_Click();
  f->rptEventos.user_select(f->rptEventos.Rows().Row(1));
  // Only the refusal above has an answer queued; deleting one's own model is run without one.
  f->cmdExcluir_Click();
  EXPECT_EQ(scalar("SELECT string_agg(crmf_assunto, ',') FROM CRM_Follow_Up"), "Do Bruno");
}

}  // namespace
}  // namespace crm::test
